/*
 * Drives the title menu, from which the player starts training, continues a slot, sets up a new
 * game or opens the platform's pages. onOpen resets the look and shows the buttons that the
 * channel offers; onEnter loads the records and opens follow-up panels; onUpdate polls SDKManager
 * for a logout, an account switch and the notice board's answers. startTrain and continueSlot
 * share the gamestart flag, so one opening of the menu enters the game once at most.
 */
#include "core/config/game_config.h"
#include "core/save/death_record.h"
#include "core/save/game_records.h"
#include "core/state/game_data.h"
#include "engine/base/preferences.h"
#include "engine/host/analytics.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "foundation/audio/audio_manage.h"
#include "platform/manager/sdk_manager.h"
#include "ui/framework/panel_confirm.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/ui_manager.h"
#include "ui/setup/enter_game.h"

namespace game {

/// The title menu.
class PanelStart final : public UIPanelBase {
    static constexpr int SignedOut = 2;
    static constexpr int TrainingSlot = 0;
    /// A text that the table lacks reads as its key, which is this long.
    static constexpr int LongestAbsentNotice = 8;
    static constexpr const char* LockWord = "qorv";

    void onOpen() override {
        gamestart = false;
        Time::setScale(1);
        AudioManage::Instance().playBGMusic("sound/music");
        // An absent notice reads as "s_notice", 8 characters, which is not above the limit, so no
        // panel opens. A real notice needs at least 9 characters to be shown.
        if (const std::string notice = tr("s_notice"); characterCount(notice) > LongestAbsentNotice)
            PanelConfirm::show(notice);
        if (tr("s_tz") == LockWord) {
            for (Ref<Button> button : object().getAllInChildren<Button>()) button->object().setActive(false);
        }
        // The badge stays hidden until the query started in showPanelBegin has answered.
        setBillboardNew(false);

        const SDKManager& sdk = SDKManager::Instance();
        setBtnEnable("btn_luntan", sdk.enableLuntan);
        setBtnEnable("btn_jiaqun", sdk.enableJiaqun);
        setBtnEnable("btn_yuyue", false);
        setBtnEnable("btn_pinglun", sdk.enableSupport);
        setBtnEnable("btn_fenxiang", false);
        setBtnEnable("btn_gonggao", sdk.enableBillboard);
        setBtnEnable("btn_cloudsave", sdk.enableCloudSave);
    }

    void onEnter() override {
        UIPanelBase::onEnter();
        GameRecords::inst().load();
        // Reading the flag also clears it, so the warning comes back only if the list is found
        // damaged again.
        if (std::exchange(GameRecords::inst().listWasDamaged, false)) PanelMessage::showMessage("s_recordlistdamaged");
        DeathRecordData::inst().load();
        // Has to follow the loading of the records, because it dims the continue button by whether
        // the list is empty.
        showWhatCanBeContinued();
        if (std::exchange(GameData::jumpNewGame, false)) {
            UIManager::inst().PushPanel(UIPanelType::Option);
        } else if (Preferences::getInt(GameConfig::showCommentDialog) == 1) {
            Preferences::setInt(GameConfig::showCommentDialog, 0);
        }
        showPanelBegin();
    }

    void onUpdate() override {
        SDKManager& sdk = SDKManager::Instance();
        if (sdk.state == SDKManager::SDKState::logout || sdk.state == SDKManager::SDKState::switchLogin) {
            // Cleared before closing because the Orbi sign-in screen polls the same field and
            // would take a leftover switchLogin for a finished sign-in.
            sdk.state = SDKManager::SDKState::none;
            m_return = SignedOut;
            close();
        }
        // Taking ok also puts the state back to none, without which loadBillboardState would
        // refuse the next query.
        if (takeState(sdk.state_loadBillboardState, enumSDKState::ok)) {
            setBillboardNew(sdk.billBoardUnread);
            // The user's id is part of the key, so the board opens by itself once for each account
            // on this device.
            if (isFirstTime("s_billboardOpened_" + sdk.login_uidRaw)) sdk.openBillboard();
        }
        // Once the board has been opened, the unread mark is asked for again so that the badge
        // follows it.
        if (takeState(sdk.state_openBillboard, enumSDKState::ok)) sdk.loadBillboardState();
    }

    void onButtonClick(Object& button) override {
        const std::string& name = button.name();
        SDKManager& sdk = SDKManager::Instance();
        if (name == "btn_newgame") return newGame();
        if (name == "btn_continuegame") return chooseRecord();
        if (name == "btn_newtrain") return startTrain();
        if (name == "btn_continuetrain") return continuetrain();
        if (name == "btn_luntan") return sdk.openLuntan();
        if (name == "btn_jiaqun") return sdk.openJiaqun();
        if (name == "btn_pinglun") return sdk.openSupport();
        if (name == "btn_gonggao") return sdk.openBillboard();
        // The logout sets the manager's state, and onUpdate then closes this menu.
        if (name == "btn_logout") return PanelConfirm::ask("s_logout_confirm", this, [&sdk] { sdk.logout(); });
        if (name == "btn_cloudsave") UIManager::inst().PushPanel(UIPanelType::CloudSave);
    }

    /// True once for each preferences key.
    static bool isFirstTime(const std::string& key) {
        if (Preferences::getInt(key) != 0) return false;
        Preferences::setInt(key, 1);
        return true;
    }

    /// The template may hold any subset of the buttons.
    void setBtnEnable(std::string_view name, bool enable) {
        if (Ref<Object> button = findChild(name)) button->setActive(enable);
    }

    /// Dims a continue button that has nothing to continue. It still answers a tap, with the reason.
    void showWhatCanBeContinued() {
        dim("btn_continuegame", GameRecords::inst().records.empty());
        dim("btn_continuetrain", !GameData::inst().recordExists(TrainingSlot));
    }

    void dim(std::string_view name, bool dimmed) {
        if (Ref<Object> button = findChild(name)) UIHelper::dim(*button, dimmed);
    }

    void setBillboardNew(bool unread) {
        const Ref<Object> button = findChild("btn_gonggao");
        const Ref<Object> badge = button ? button->findDeep("img_new") : nullptr;
        // Covers both a template without the button and a button without a badge.
        if (!badge) return;
        badge->setActive(unread);
        if (unread) tween::shakeScale(badge, 1.5f, {.strength = Vec3(0.2f)});
    }

    void showPanelBegin() {
        SDKManager& sdk = SDKManager::Instance();
        // Only the last user is remembered. If accounts A, B and A sign in by turns, the panel
        // opens three times; if A returns with nobody in between, it stays away.
        if (sdk.enableBeginPanel && Preferences::getString("showBegin") != sdk.login_userid) {
            UIManager::inst().PushPanel(UIPanelType::Begin);
            Preferences::setString("showBegin", sdk.login_userid);
        }
        sdk.loadBillboardState();
    }

    void newGame() {
        // The answer may arrive after this panel has gone, so self is tested before it is used.
        const auto onNeedTrainResult = [self = Ref(this)](PanelConfirmResult result) {
            if (!self) return;
            if (result == PanelConfirmResult::ok) return self->startTrain();
            UIManager::inst().PushPanel(UIPanelType::Option);
        };
        // The question is put once. Later calls take the cancel path, which leads straight to the
        // Option panel.
        if (!isFirstTime("s_noneedtrain")) return onNeedTrainResult(PanelConfirmResult::cancel);
        PanelConfirmEx::show(tr("s_needtraingame"), onNeedTrainResult, PanelConfirmEx::Buttons_ok_cancel,
                             std::vector{tr("s_needtraingame_btn0"), tr("s_needtraingame_btn1")});
    }

    void chooseRecord() {
        if (GameRecords::inst().records.empty()) return PanelMessage::showMessage("s_gamerecordempty");
        UIManager::inst().PushPanel(UIPanelType::RecordSelect)->m_exitCallback = [self = Ref(this)](int slot) {
            if (!self) return;
            // The records may have been deleted there.
            self->showWhatCanBeContinued();
            // Slot 0 is the training slot and has its own button, so only positive slots count
            // here. The event is sent only when the slot has really loaded.
            if (slot > 0 && self->continueSlot(slot)) Analytics::current().event("continuegame");
        };
    }

    void startTrain() {
        Analytics::current().event("startTrain");
        // The exchange tests and sets the flag in one step, so a second tap ends here instead of
        // loading the training again.
        if (std::exchange(gamestart, true)) return;
        // Who chose the training himself is not asked later whether he would like to train first.
        Preferences::setInt("s_noneedtrain", 1);
        GameData::inst().loadTrain();
        GameData::inst().updateWeather(true);
        enterGame();
    }

    void continuetrain() {
        Analytics::current().event("continuetrain");
        // Gives a missing training record its own message instead of the general load failure. If
        // the game is already starting, the message is skipped and continueSlot returns false
        // silently.
        if (!gamestart && !GameData::inst().recordExists(TrainingSlot))
            return PanelMessage::showMessage("s_trainrecordempty");
        continueSlot(TrainingSlot);
    }

    /// Answers whether the game starts.
    bool continueSlot(int slot) {
        if (gamestart) return false;
        GameData& data = GameData::inst();
        // load is tried only for a slot that exists. Either failure leaves gamestart false, so the
        // player can still pick another slot or start the training.
        if (!data.recordExists(slot) || !data.load(slot)) {
            PanelMessage::showMessage("s_load_fail");
            return false;
        }
        data.updateWeather(false);
        // The volume belongs to the loaded save, so it can be applied only after load has
        // succeeded.
        AudioManage::Instance().setVolume(data.playerData.m_gamesetup_volume);
        gamestart = true;
        enterGame();
        return true;
    }

    bool gamestart = false;  ///< guards against starting twice
};
GAME_PANEL(Start);

}  // namespace game
