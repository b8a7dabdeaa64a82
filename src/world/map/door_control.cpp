#include "world/map/door_control.h"

#include <algorithm>

#include "core/script/game_function.h"
#include "core/state/game_data.h"
#include "engine/animation/animator.h"
#include "engine/physics/physics.h"
#include "foundation/audio/audio_manage.h"
#include "foundation/object_helper.h"
#include "ui/framework/panel_message.h"
#include "world/creatures/monster_base.h"
#include "world/map/door_exit_point.h"
#include "world/map/operation_icon_control.h"

namespace game {

namespace {

constexpr int ModeParam = 0, PeriodParam = 1;
constexpr int FirstOpenHour = 8, LastOpenHour = 18;
constexpr float AutomaticCloseDelay = 1.2f, TimedCloseDelay = 0.1f, AreaCheckInterval = 3;
constexpr float LongestFirstTry = 10, LongestRetry = 2, ForceChance = 0.4f;

bool refuse(const std::string& key) {
    AudioManage::playAudioEffect("doorlock");
    PanelMessage::showMessage(key);
    return false;
}

Ref<MonsterBase> attackerOf(const Collider& collider) {
    if (collider.object().tag() != MonsterTag) return {};
    const Ref<MonsterBase> monster = collider.object().get<MonsterBase>();
    return monster && monster->isAttacker() ? monster : nullptr;
}

}  // namespace

DoorMode DoorControl::mode() const { return octl ? DoorMode{octl->paramAt(ModeParam)} : DoorMode::Free; }

bool DoorControl::isOpened() const { return anim && anim->getBool("open"); }

void DoorControl::setOpened(bool opened) {
    if (anim) anim->setBool("open", opened);
    for (Ref<Collider> collider : object().getAllInChildren<Collider>()) {
        if (!collider->isTrigger()) collider->setEnabled(!opened);
    }
}

void DoorControl::open() {
    // Or an automatic door would shut on a player who has come back.
    closing_.stop();
    AudioManage::playHumEffect("opendoor");
    setOpened(true);
}

void DoorControl::close(float delaysec) {
    closing_.stop();
    closing_ = start(closeAfter(delaysec));
}

bool DoorControl::isInTheWay() const {
    const LayerMask walkers = Layers::mask({"player", "monster", "pets"});
    for (Ref<Collider> collider : object().getAllInChildren<Collider>()) {
        if (!collider->isTrigger() && Physics::overlapsAny(collider->volume(), walkers, Triggers::Ignore)) return true;
    }
    return false;
}

Routine DoorControl::closeAfter(float seconds) {
    co_await waitSeconds(seconds);
    // Shut on someone in the opening, it would hold him inside its leaf, free to leave by either side.
    while (isInTheWay()) co_await nextFrame();
    AudioManage::playHumEffect("opendoor");
    reset();
}

void DoorControl::reset() {
    setOpened(false);
    enterMonsterList.clear();
}

bool DoorControl::tryOpen() {
    switch (mode()) {
        case DoorMode::Free: break;
        // The button is offered only in reach, where the door would open by itself: once shut by the button, it
        // would otherwise stay shut, the button doing nothing, until he walked off and came back.
        case DoorMode::Automatic: break;
        case DoorMode::Locked:
            if (!GameData::inst().openDoor(octl->id)) return refuse("S_LOCKED");
            break;
        case DoorMode::Timed:
            if (!checkOpenTime()) return refuse("S_LOCKED_timelimit");
            if (mExit) mExit->opened = true;
            break;
        default: return false;
    }
    open();
    return true;
}

bool DoorControl::checkOpenTime() const {
    const int hour = GameData::inst().getGameTimeHour();
    int day = 0;
    GameData::inst().getDate(day);
    return hour >= FirstOpenHour && hour <= LastOpenHour && safeMod(day, octl ? octl->paramAt(PeriodParam) : 0) == 0;
}

Routine DoorControl::TimeLimitAreaUpdate() {
    while (true) {
        const bool openHours = checkOpenTime();
        if (mExit) {
            mExit->opened = openHours;
            mExit->updateLimitArea();
        }
        if (!openHours && isOpened()) close(TimedCloseDelay);
        co_await waitSeconds(AreaCheckInterval);
    }
}

void DoorControl::onRecovery() {
    reset();
    destroy(this);
}

void DoorControl::started() {
    anim = object().get<Animator>();
    octl = object().get<OperationIconControl>();
    if (const Ref<Object> exit = ObjectHelper::FindEx(object(), "exit")) {
        mExit = exit->add<DoorExitPoint>();
        areaUpdate_ = start(TimeLimitAreaUpdate());
    }
    reset();
}

void DoorControl::frame() {
    std::erase_if(enterMonsterList, [](Ref<MonsterBase> monster) { return !monster || monster->isDead(); });
    if (enterMonsterList.empty() || mode() != DoorMode::Free) return;

    if (enterMonsterTm > 0) enterMonsterTm -= Time::delta();
    if (enterMonsterTm > 0) return;
    if (Random::value() < ForceChance) {
        // The tries come every frame while they succeed: an open door must not creak at each.
        if (!isOpened()) open();
    } else {
        enterMonsterTm = LongestRetry * Random::value();
    }
}

void DoorControl::disabled() {
    mExit = {};
    areaUpdate_.stop();
}

void DoorControl::triggerEntered(Collider& other) {
    if (isPlayer(other)) return onPlayerArrived();
    if (const Ref<MonsterBase> monster = attackerOf(other)) onMonsterArrived(monster);
}

void DoorControl::onPlayerArrived() {
    if (mode() == DoorMode::Automatic) open();
    if (octl) GameFunction::inst().onEvent(TASKEVENTTYPE::ONNEARDOOR, octl->id);
    if (mode() == DoorMode::Timed && !isOpened()) tryOpen();
}

void DoorControl::onMonsterArrived(Ref<MonsterBase> monster) {
    if (monster->isDead() || std::ranges::count(enterMonsterList, monster) > 0) return;
    enterMonsterList.push_back(monster);
    if (enterMonsterList.size() == 1) enterMonsterTm = LongestFirstTry * Random::value();
}

void DoorControl::triggerExited(Collider& other) {
    if (isPlayer(other) && mode() == DoorMode::Automatic) close(AutomaticCloseDelay);
    if (const Ref<MonsterBase> monster = attackerOf(other)) {
        std::erase(enterMonsterList, monster);
        if (enterMonsterList.empty()) enterMonsterTm = 0;
    }
}

}  // namespace game
