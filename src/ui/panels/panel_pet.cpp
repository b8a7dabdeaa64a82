/*
 * Moves items in and out of a pet's bag, shows its health and gives it orders, with a second panel
 * that asks which search to send it on. The pet's record and its creature on the map are looked up
 * separately by holderId_, and either may be missing, so they are fetched anew at each use and
 * tested for null. Items and orders go through the game state. The mission panel hands back a bare
 * index, which a callback in the pet panel turns into a task.
 */
#include <algorithm>

#include "ui/framework/panel_confirm.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/transfer_panel.h"
#include "world/creatures/pet_control.h"

namespace game {

namespace {

// The position here is also the number in the button names and the value returned, so the order
// must match that of the times listed in onOpen().
constexpr PetTaskEnum Missions[] = {PetTaskEnum::search_0, PetTaskEnum::search_1, PetTaskEnum::search_2,
                                    PetTaskEnum::search_3};
// Must lie outside the indexes of Missions, where 0 is a real choice.
constexpr int NoMission = -1;

}  // namespace

/// Answers the index of the chosen mission, or `NoMission` however else it is closed.
class PanelPetmission final : public UIPanelBase {
public:
    void onOpen() override {
        m_return = NoMission;
        int mission = 0;
        // Whole hours are shown: 150 minutes read as 2.
        for (int minutes : {GameConfig::petsTask0_Time, GameConfig::petsTask1_Time, GameConfig::petsTask2_Time,
                            GameConfig::petsTask3_Time}) {
            setText(format("txt_hours{0}", mission++), tr("s_petmission_hours", minutes / MinutesPerHour));
        }
    }

    void onEnter() override {
        UIPanelBase::onEnter();
        m_return = NoMission;
    }

    // A button that matches no mission leaves NoMission in place, and the panel closes all the
    // same.
    void onButtonClick(Object& button) override {
        for (int mission = 0; mission < std::ssize(Missions); ++mission) {
            if (button.name() == format("btn_{0}", mission)) m_return = mission;
        }
        close();
    }
};

/// A pet's bag, its health and its orders. It stays open when the pet strolls out of reach.
class PanelPet final : public TransferPanel {
public:
    PanelPet() : TransferPanel(GameMessage::EventPetItemData) {}

    void onOpen() override {
        // Kept for onExit(), which must not store a toggle that was never set from a pet.
        served_ = serve({OperationIconType::pet});
        if (!served_) return;
        openLists();
        listen({GameMessage::EventPetDeath});

        const auto pet = record();
        held_.show(pet ? pet->mItems : ItemList());
        // An ai of 1 picks toggle_1; another value, or no record, picks toggle_0. The same toggle
        // is read back by saveSet().
        child<Toggle>(pet && pet->ai == 1 ? "toggle_1" : "toggle_0").setOn(true);
        showHolder();
    }

    /// The pet fights and eats meanwhile, which raises no message.
    void onUpdateSec() override {
        showHolder();
        if (const auto pet = record()) {
            for (const ItemPtr& item : pet->mItems) held_.refresh(item);
        }
    }

    void onExit() override {
        // The flag is cleared as it is read, so this runs once for each successful opening. The
        // mission panel and the question go too, as both answer to this panel.
        if (std::exchange(served_, false)) {
            saveSet();
            UIManager::inst().popPanelWithType(UIPanelType::Petmission);
            if (question_) question_->close();
        }
        TransferPanel::onExit();
    }

    void onGameMessage(int id, const EventData& data) override {
        if (id != GameMessage::EventPetDeath) return TransferPanel::onGameMessage(id, data);
        // The message may be about another pet, so the id is compared before closing.
        const int dead = data[0];
        if (dead == holderId_) close();
    }

    void onButtonClick(Object& button) override {
        const std::string& name = button.name();
        if (name == "btn_sendaway") {
            askToSendAway();
        } else if (name == "btn_mission") {
            askForMission();
        } else if (name == "btn_stay") {
            order(PetTaskEnum::stay);
            close();
        } else if (name == "btn_back") {
            if (creature()) state().petTaskCancel(holderId_);
            close();
        } else {
            TransferPanel::onButtonClick(button);
        }
    }

private:
    std::shared_ptr<PetData> record() const { return state().getPetData(holderId_); }

    Ref<PetControl> creature() const {
        // Searches the living pets by id. Without a match the order and cancel buttons start
        // nothing.
        const auto found = std::ranges::find_if(PetControl::pets, [this](auto pet) { return pet->id == holderId_; });
        return found == PetControl::pets.end() ? nullptr : *found;
    }

    ItemPtr heldItem(int serial) const override { return state().petGetItem(holderId_, serial); }

    void showHolder() override {
        const auto pet = record();
        // Null when the record is gone or its def has no monster row; name and health then go
        // blank and the bar drops to 0.
        const MonInfo* kind = pet ? GameConfig::getMonsterInfo(pet->def) : nullptr;
        setText("txt_petname", kind ? kind->name : "");
        setText("text_hp", kind ? format("{0}/{1}", pet->hp, pet->maxhp()) : "");
        // The cast keeps the fraction, so 30 of 120 gives 0.25, and the lower bound of 1 prevents
        // a division by zero.
        child<Slider>("slider_hp").setValue(kind ? static_cast<float>(pet->hp) / std::max(1, pet->maxhp()) : 0);
        const bool hungry = pet && pet->hp < pet->maxhp() && !pet->nextMeal();
        setShown("txt_feedhint", hungry);
        if (!pet) return setText("txt_space", "");
        // Whether it would eat what it is given at once or carry it until it is hurt further, by its own figures.
        if (hungry) {
            // The threshold itself counts as now: with eatsAt() at 40, a pet at 40 gets the first
            // text and one at 41 the second.
            setText("txt_feedhint",
                    pet->hp <= pet->eatsAt() ? tr("s_pet_feed_now") : tr("s_pet_feed_later", pet->eatsAt()));
        }

        showSpace(pet->getItemWeight(), pet->maxWeight);
        // A pet with a task can only be called back; it must be idle again before it is offered
        // another.
        const bool idle = pet->task == PetTaskEnum::none;
        setShown("btn_stay", idle);
        setShown("btn_mission", idle);
        setShown("btn_back", !idle);
    }

    void take(const ItemPtr& item) override {
        chooseCount(item, [this, item](int count) { state().petTakeItem(holderId_, item->id, count); });
    }

    void put(const ItemPtr& item) override {
        chooseCount(item, [this, item](int count) {
            reportRefusal(state().petPushItem(holderId_, item->id, count), "s_Petitem_fail{0}");
        });
    }

    void saveSet() {
        if (const auto pet = record()) pet->ai = child<Toggle>("toggle_1").isOn() ? 1 : 0;
    }

    void order(PetTaskEnum task) {
        // The task starts from where the creature stands, so without a creature no order is given.
        if (const Ref<PetControl> pet = creature()) state().petTaskStart(holderId_, task, pet->object().position());
    }

    void askForMission() {
        // The answer comes later, when the panel or the creature may be gone, so both are tested
        // first. Choosing no mission gives no order but still closes the pet panel.
        UIManager::inst().PushPanel(UIPanelType::Petmission)->m_exitCallback = [self = Ref(this)](int mission) {
            if (!self || !self->creature()) return;
            if (mission != NoMission) self->order(Missions[mission]);
            self->close();
        };
    }

    void askToSendAway() {
        PanelConfirm::show(tr("s_sendaway_confirm"), [self = Ref(this)](PanelConfirmResult answer) {
            if (!self) return;
            // Forgotten before close(), so that onExit() does not try to close a question that has
            // just been answered.
            self->question_ = {};
            if (answer == PanelConfirmResult::ok) state().petSendaway(self->holderId_);
            self->close();
        });
        // Looked up after show(), since the question has to be open to be found.
        question_ = UIManager::inst().findOpen(UIPanelType::Confirm);
    }

    bool served_ = false;        ///< it found a pet when it opened; that pet's point may be gone since
    Ref<UIPanelBase> question_;  ///< the send-away question, while it is open
};

GAME_PANEL(Pet);
GAME_PANEL(Petmission);

}  // namespace game
