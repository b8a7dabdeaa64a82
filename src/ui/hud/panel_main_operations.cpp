#include <algorithm>
#include "engine/render/light.h"
#include "ui/hud/panel_main.h"
#include "ui/hud/shorthands.h"
#include "world/flow/game_control.h"
#include "world/map/door_control.h"
#include "world/map/operation_icon_control.h"

namespace game {

using namespace hud;

namespace {

using Kind = OperationIconType;

/// An empty rain barrel's answer: while it rains it is filling, and is not told to wait for rain.
std::string dryBucket(const std::string& key) { return state().isRain() ? "s_bucket_raining" : key; }

// What the panels opened from here answer.
constexpr int Completed = 1;
enum ObjectMenuChoice : int { PutAway = 1, Move = 2, Use = 9 };
enum WellChoice : int { Drink = 1, FillBottles = 2 };

constexpr float GatherSeconds = 2;
constexpr float BoxSeconds = 1.5f;
constexpr float WaterSeconds = 1.5f;
constexpr float PutAwaySeconds = 1.2f;
constexpr float DoorCloseDelay = 0.1f;

Ref<OperationIconControl> first() { return OperationIconControl::FirstIcon(); }

/// The point that a timed action was for; empty when the action was broken off.
Ref<OperationIconControl> firstIfCompleted(int result) { return result == Completed ? first() : nullptr; }

bool isGate(Ref<OperationIconControl> point) { return point && point->type == Kind::mapGate; }

/// A box searched empty keeps its button, which says so when tapped, but it is drawn dimmed until the box refills.
bool isSearchedEmpty(const OperationIconControl& point) {
    return point.type == Kind::box && state().isBoxSearchedEmpty(point.id, point.paramAt(1));
}

/// Hidden for no point. `number`, from 1, is shown on the button and over the point alike; 0 shows none.
void showOnButton(Object& button, Ref<OperationIconControl> point, int number = 0) {
    button.setActive(bool(point));
    if (!point) return;
    UIHelper::child<Image>(button, "icon").setPicture(point->getIcon());
    point->showNumber(number);
    if (const Ref<Object> mark = button.find("number")) {
        if (number > 0)
            UIHelper::child<Image>(button, "number").setPicture(OperationIconControl::numberPicture(number));
        mark->setActive(number > 0);
    }
}

/// Only the points on the buttons are numbered, and only while there is more than one.
void unnumberAll() {
    for (Ref<OperationIconControl> point : OperationIconControl::enterList) point->showNumber(0);
}

void offerFinds(bool found) {
    if (!found) return say("S_1015");
    openPanel(UIPanelType::Pick);
}

std::shared_ptr<OPIconData> refreshBox(const OperationIconControl& box) {
    return state().refreshBox(box.id, box.paramAt(0), box.paramAt(2), box.paramAt(1));
}

void useDoor(const OperationIconControl& point) {
    const Ref<DoorControl> door = point.object().getInParents<DoorControl>();
    if (!door) return;
    if (door->isOpened()) return door->close(DoorCloseDelay);
    door->tryOpen();
}

void passGate(const OperationIconControl& gate, bool riding) {
    const MapInfo* destination = GameConfig::GetMapInfo(gate.paramAt(1));
    if (riding && destination && destination->motor == 1) return say("s_noallowmotorenter");
    bus().dispatchEvent(GameMessage::EventChangeMap, gate.paramAt(1), gate.paramAt(2));
}

void startFishing(const OperationIconControl& spot) {
    const FishingResult result = state().fishingStart();
    // Who lacks both is told first of the rod, which he has at hand, and then of the bait.
    if (result == NoBait && !state().holdsFishingRod()) return say("s_fishing_fail_both");
    if (result != ReadyToFish) return say(result == NoBait ? "S_fishing_fail_1" : "S_fishing_fail_2");
    openPanel(UIPanelType::Fishing);
    // A spot whose look has no float is cast to the water a few steps ahead of it.
    constexpr float CastLength = 2.6f;
    const Object& place = spot.object();
    const Ref<Object> floatOf = place.find("float");
    player().fishing(place.forward(), floatOf ? floatOf->position() : place.position() + place.forward() * CastLength);
}

void switchLight(const OperationIconControl& point) {
    const Ref<Light> light = point.object().getInChildren<Light>();
    if (!light) return;
    const bool on = !light->isEnabled();
    light->setEnabled(on);
    // By day the light is lost in the sun's, so the lamp's bulb and switch show whether it is on.
    if (const Ref<Object> lit = point.object().find("lit")) lit->setActive(on);
    AudioManage::playAudioEffect("light");
    // Even so a player standing under it does not see its head, so he is told.
    say(on ? "s_lamp_on" : "s_lamp_off");
}

void visitPet(const OperationIconControl& point) {
    const auto pet = state().getPetData(point.id);
    const bool placedByScript = pet && pet->optype > 0;
    if (!placedByScript) openPanel(UIPanelType::Pet, {point.paramAt(0)});
}

}  // namespace

bool PanelMain::givesUpItsPlace(const Ref<OperationIconControl>& point) {
    return isSearchedEmpty(*point) && std::ranges::count(emptiedInPlace_, point) == 0;
}

std::vector<std::size_t> PanelMain::entriesOnButtons(std::size_t buttons) {
    const auto& inReach = OperationIconControl::enterList;
    std::vector<std::size_t> shown;
    bool water = false;
    for (const bool spent : {false, true}) {
        for (std::size_t i = 0; i < inReach.size() && shown.size() < buttons; ++i) {
            if (inReach[i] && givesUpItsPlace(inReach[i]) != spent) continue;
            const bool isWell = inReach[i] && inReach[i]->type == Kind::well;
            if (isWell && water) continue;
            water = water || isWell;
            shown.push_back(i);
        }
    }
    return shown;
}

Ref<OperationIconControl> PanelMain::offeredOn(std::size_t button) {
    return button < onButtons_.size() ? onButtons_[button] : nullptr;
}

namespace {

/// Metres he steps from where the buttons were dealt before they are dealt afresh, in order.
constexpr float StepOff = 0.15f;

Vec3 playerAt() { return PlayerControl::mainPlayer ? player().object().position() : Vec3{}; }

}  // namespace

// A goat beside him walked out of his reach and back while his finger went for the herb's button: the herb slid to
// the first button and the goat to the second, under the finger. While he stands, a button keeps what it showed as
// long as that stays on the buttons, and what comes takes a free one; once he steps on they are dealt afresh, in order.
void PanelMain::dealButtons(bool afresh) {
    const auto& inReach = OperationIconControl::enterList;
    std::vector<Ref<OperationIconControl>> coming;
    for (const std::size_t entry : entriesOnButtons(m_btnOpBtns.size())) coming.push_back(inReach[entry]);
    const Vec3 at = playerAt();
    const bool stands = !afresh && glm::length(flat(at - dealtAt_)) < StepOff;
    std::vector<Ref<OperationIconControl>> dealt(m_btnOpBtns.size());
    // A pet at his heels holds no button against a thing that comes in reach: that is what he walked up to.
    const bool thingComes = std::ranges::any_of(coming, [](const Ref<OperationIconControl>& point) {
        return point && point->type != Kind::pet && std::ranges::count(onButtons_, point) == 0;
    });
    if (stands && onButtons_.size() == dealt.size()) {
        for (std::size_t i = 0; i < dealt.size(); ++i) {
            const Ref<OperationIconControl>& held = onButtons_[i];
            if (held && std::ranges::count(coming, held) > 0 && !(thingComes && held->type == Kind::pet))
                dealt[i] = held;
        }
    }
    for (const Ref<OperationIconControl>& point : coming) {
        if (std::ranges::count(dealt, point) > 0) continue;
        *std::ranges::find(dealt, Ref<OperationIconControl>{}) = point;
    }
    onButtons_ = std::move(dealt);
    dealtAt_ = at;
}

void PanelMain::settleButtons() {
    if (onButtons_.empty() || glm::length(flat(playerAt() - dealtAt_)) < StepOff) return;
    dealtAt_ = playerAt();
    const auto& inReach = OperationIconControl::enterList;
    const auto inOrder = entriesOnButtons(m_btnOpBtns.size());
    for (std::size_t i = 0; i < onButtons_.size(); ++i) {
        const Ref<OperationIconControl> due = i < inOrder.size() ? inReach[inOrder[i]] : nullptr;
        if (onButtons_[i] != due) return showButtons(true);
    }
}

void PanelMain::onOperationIconEnter() { showButtons(false); }

void PanelMain::showButtons(bool afresh) {
    // Things come in reach before the map takes taps: their buttons come when it does.
    if (GameControl::IsMapLoading) {
        for (Ref<Object> button : m_btnOpBtns) button->setActive(false);
        onButtons_.clear();
        return unnumberAll();
    }
    if (state().isRide()) {
        onButtons_.clear();
        offerGateToRider();
    } else {
        dealButtons(afresh);
        unnumberAll();
        const bool several = std::ranges::count_if(onButtons_, [](const auto& point) { return bool(point); }) > 1;
        for (std::size_t i = 0; i < m_btnOpBtns.size(); ++i) {
            const int number = several ? static_cast<int>(i) + 1 : 0;
            showOnButton(*m_btnOpBtns[i], onButtons_[i], number);
        }
        if (isGate(first()) && !isPaused) showGateName();
    }
    // Dimmed from the frame they show, not only from the next update.
    dimEmptiedBoxes();
}

void PanelMain::dimEmptiedBoxes() {
    // A car (1) and a body (2) in reach: he searched the car, took all, and tapped 2 for the body a few seconds
    // later, but the emptied car had moved behind the body and took the tap. A box emptied under its number keeps it
    // while it stays in reach; one that was already empty when it came gives the first button up.
    const auto& inReach = OperationIconControl::enterList;
    std::erase_if(emptiedInPlace_,
                  [&](const auto& point) { return !point || std::ranges::count(inReach, point) == 0; });
    for (const Ref<OperationIconControl>& point : numberedLive_) {
        if (point && isSearchedEmpty(*point) && std::ranges::count(emptiedInPlace_, point) == 0 &&
            std::ranges::count(onButtons_, point) > 0)
            emptiedInPlace_.push_back(point);
    }
    numberedLive_.clear();
    const bool several = std::ranges::count_if(onButtons_, [](const auto& point) { return bool(point); }) > 1;
    for (const Ref<OperationIconControl>& point : onButtons_) {
        if (several && point && !isSearchedEmpty(*point)) numberedLive_.push_back(point);
    }
    // A rider's one button is the gate's.
    // A box searched empty, as he stands at it, gives its button to what can still be used.
    if (!state().isRide() && !GameControl::IsMapLoading) {
        bool spentBefore = false;
        for (const Ref<OperationIconControl>& point : onButtons_) {
            if (!point) continue;
            const bool spent = givesUpItsPlace(point);
            if (!spent && spentBefore) return showButtons(true);
            spentBefore = spentBefore || spent;
        }
    }
    for (std::size_t i = 0; i < m_btnOpBtns.size(); ++i) {
        const Ref<OperationIconControl> point = state().isRide() ? nullptr : offeredOn(i);
        const bool empty = point && isSearchedEmpty(*point);
        if (point) point->setDimmed(empty);
        UIHelper::dim(*m_btnOpBtns[i], empty && !state().isRide());
    }
}

void PanelMain::offerGateToRider() {
    for (Ref<Object> button : m_btnOpBtns) button->setActive(false);
    unnumberAll();
    const auto& inReach = OperationIconControl::enterList;
    const auto gate = std::ranges::find_if(inReach, isGate);
    if (gate == inReach.end() || m_btnOpBtns.empty()) return;
    onButtons_.assign(m_btnOpBtns.size(), nullptr);
    onButtons_.front() = *gate;
    OperationIconControl::setIcon(static_cast<int>(gate - inReach.begin()));
    showGateName();
    showOnButton(*m_btnOpBtns.front(), first());
}

void PanelMain::showGateName() {
    const Ref<UIPanelBase> popup = panels().PushPanel(UIPanelType::MapGate);
    if (!popup || m_btnOpBtns.empty()) return;
    // Over the gate's own button, which need not be the first while he stands.
    const auto gate = std::ranges::find(onButtons_, first());
    const std::size_t button = gate == onButtons_.end() ? 0 : static_cast<std::size_t>(gate - onButtons_.begin());
    popup->object().setPosition(m_btnOpBtns[std::min(button, m_btnOpBtns.size() - 1)]->position());
}

void PanelMain::onBtnPick(int index) {
    if (index < 0 || index >= std::ssize(m_btnOpBtns)) return;
    // The point that the button showed where the finger came down, wherever it stands in the list.
    const auto& inReach = OperationIconControl::enterList;
    const Ref<OperationIconControl> shown = offeredOn(static_cast<std::size_t>(index));
    const auto entry = std::ranges::find(inReach, shown);
    if (!shown || entry == inReach.end()) return m_btnOpBtns[index]->setActive(false);

    OperationIconControl::setIcon(static_cast<int>(entry - inReach.begin()));
    bus().dispatchEvent(GameMessage::EventUICancel);
    const Ref<OperationIconControl> point = first();
    onOperationIconEnter();
    if (!point) return;
    if (point->type == Kind::farm || !(point->canPickUp || point->canMove)) return onOpBtn();
    open(UIPanelType::Tent, &PanelMain::onPanelTentReturn);
}

void PanelMain::castRod() {
    if (isRiding() || !state().holdsFishingRod()) return;
    const auto& inReach = OperationIconControl::enterList;
    const auto spot =
        std::ranges::find_if(inReach, [](const auto& point) { return point && point->type == Kind::fishing; });
    if (spot == inReach.end()) return say("s_fishing_nospot");
    OperationIconControl::setIcon(static_cast<int>(spot - inReach.begin()));
    bus().dispatchEvent(GameMessage::EventUICancel);
    onOperationIconEnter();
    onOpBtn();
}

void PanelMain::onOpBtn() {
    const Ref<OperationIconControl> point = first();
    if (!point || (isRiding() && !isGate(point))) return;
    switch (point->type) {
        case Kind::item:
        case Kind::plant: return timedSearch(GatherSeconds, &PanelMain::onPickProgressReture);
        case Kind::box: return searchBox(*point);
        case Kind::door: return useDoor(*point);
        case Kind::mapGate: return passGate(*point, isRiding());
        case Kind::fishing: return startFishing(*point);
        case Kind::lightSwitch: return switchLight(*point);
        case Kind::farm: return useFarm(*point);
        case Kind::pet: return visitPet(*point);
        case Kind::well:
        case Kind::bucket: return open(UIPanelType::Well, &PanelMain::onWellOpCallBack);
        case Kind::motorbike: return open(UIPanelType::Motorbike, &PanelMain::onMotobikeCallBack);
        case Kind::npc: return openPanel(UIPanelType::NPCTalk, {point->paramAt(0)}, true);
        case Kind::road: return openPanel(UIPanelType::Road, {point->paramAt(0), point->paramAt(1)});
        case Kind::save: return openPanel(UIPanelType::Save);
        case Kind::make: return openPanel(UIPanelType::Make);
        case Kind::storage:
        case Kind::Refrigerator: return openPanel(UIPanelType::Storage);
        case Kind::shop: return openPanel(UIPanelType::Shop);
        case Kind::build: return openPanel(UIPanelType::Build);
        case Kind::dryingTable: return openPanel(UIPanelType::Dryrack);
        case Kind::fermentationTable: return openPanel(UIPanelType::Fermentation);
        default: return;
    }
}

void PanelMain::timedSearch(float seconds, ExitCallback callback) {
    bus().dispatchEvent(GameMessage::EventPICKSTART);
    open(UIPanelType::PickProgress, callback, {state().getSearchTime(seconds)});
}

void PanelMain::onPickProgressReture(int result) {
    if (result != Completed) return;
    // What was searched may have left the reach meanwhile: the search then found nothing, and says so.
    const auto point = first();
    offerFinds(point && point->opdata && !point->opdata->empty());
}

void PanelMain::searchBox(const OperationIconControl& box) {
    const auto record = refreshBox(box);
    if (!record || (record->items().empty() && record->m_param[0] < 1)) return say("s_Emptybox");
    timedSearch(BoxSeconds, &PanelMain::onBoxPickProgressReture);
}

void PanelMain::onBoxPickProgressReture(int result) {
    if (result != Completed) return;
    const auto box = first();
    const auto record = box && box->type == Kind::box ? refreshBox(*box) : nullptr;
    offerFinds(record && !record->items().empty());
}

void PanelMain::onPanelTentReturn(int choice) {
    const Ref<OperationIconControl> point = first();
    if (!point) return;
    switch (choice) {
        case Use: return onOpBtn();
        case Move: return bus().dispatchEvent(GameMessage::EventMovingBuilding);
        case PutAway:
            if (!state().checkTentPutaway(point->id)) return say("s_putawayfail_1");
            return timedSearch(PutAwaySeconds, &PanelMain::onTentPutawayProgressReturn);
    }
}

void PanelMain::onTentPutawayProgressReturn(int result) {
    const auto tent = firstIfCompleted(result);
    if (!tent) return;
    const int outcome = state().tentPutaway(tent->id);
    if (outcome < 0) say(GameConfig::getStr(format("s_putawayfail_{0}", -outcome), "s_putawayfail"));
}

void PanelMain::useFarm(const OperationIconControl& plot) {
    const auto farm = state().getFarmData(plot.id);
    if (!farm || farm->lv() < FarmData::RipeLevel) return open(UIPanelType::Farm, &PanelMain::onPanelFarmResult);
    const int outcome = state().harvest(plot.id);
    say(outcome == FarmDone ? "s_harvest_ok" : format("s_harvest_fail{0}", std::abs(outcome)));
}

void PanelMain::onPanelFarmResult(int choice) {
    if (choice == Move) bus().dispatchEvent(GameMessage::EventMovingBuilding);
}

void PanelMain::onWellOpCallBack(int choice) {
    // An empty bucket says so at once, rather than after a progress bar that runs for nothing.
    const auto source = first();
    const auto isDryBucket = [&] {
        return source && source->type == Kind::bucket && !state().bucketHasWater(source->id);
    };
    if (choice == FillBottles) {
        if (!state().checkFillBoottle()) return say("s_fillbottle_fail");
        if (isDryBucket()) return say(dryBucket("s_fillbottleBucket_fail_e"));
        timedSearch(WaterSeconds, &PanelMain::onFillBottleProgress);
    } else if (choice == Drink) {
        if (state().checkAttrib(EIA_THIRSTY, 0)) return say("s_welldrink_fail");
        if (isDryBucket()) return say(dryBucket("s_bucketdrink_fail"));
        timedSearch(WaterSeconds, &PanelMain::onWellDrinkProgress);
    }
}

void PanelMain::onFillBottleProgress(int result) {
    const auto source = firstIfCompleted(result);
    if (!source) return;
    if (source->type != Kind::bucket) {
        const int bottles = state().bottlesToFill();
        return say(state().fillbottle() ? tr("s_fillbottle_ok", bottles) : "s_fillbottle_fail");
    }
    const int filled = state().fillbottleWithBuchet(source->id);
    if (filled > 0) return say(tr("s_fillbottleBucket_ok", filled));
    say(filled < 0 ? dryBucket("s_fillbottleBucket_fail_e") : "s_fillbottleBucket_fail");
}

void PanelMain::onWellDrinkProgress(int result) {
    const auto source = firstIfCompleted(result);
    if (!source) return;
    if (source->type == Kind::bucket) {
        return say(state().drinkOfBucket(source->id) == DrankFromBucket ? "s_bucketdrink_ok" : "s_bucketdrink_fail");
    }
    state().resetThirsty();
    say("s_welldrink_ok");
}

}  // namespace game
