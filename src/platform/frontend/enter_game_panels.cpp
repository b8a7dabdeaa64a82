/*
 * Takes the player from the agreement to a finished sign-in. The shared base binds the toggle,
 * restores the stored login, starts analytics and handles the buttons; the panels choose the
 * channel name, whether entry may start without a tap, and what follows once the agreement is
 * accepted. On the Orbi panel, initSDK leads to states that onUpdate polls, and the panel closes
 * with SignedIn when a login has come through.
 */
#include "engine/base/preferences.h"
#include "engine/base/settings.h"
#include "engine/host/analytics.h"
#include "engine/host/crash_reports.h"
#include "platform/manager/sdk_manager.h"
#include "ui/framework/panel_confirm.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/ui_manager.h"
#include "ui/setup/web_buttons.h"

namespace game {

namespace {

constexpr const char* AgreedKey = "agree_ok";
constexpr const char* EnterButton = "btn_entergame";
constexpr int SignedIn = 1;
#ifdef NDEBUG
constexpr bool IsDebugBuild = false;
#else
constexpr bool IsDebugBuild = true;
#endif

/// What the enter-game screens share: the agreement, its pages and the start of analytics.
class EnterGameScreen : public UIPanelBase {
protected:
    // Has to run before hasAgreedBefore and onBtnEnterGame, because both dereference toggle_agree,
    // which is bound here. The SDKManager's init also refills login_userid, the other value that
    // hasAgreedBefore reads.
    void setUp(std::string_view analyticsChannel) {
        UIPanelBase::onEnter();
        toggle_agree = child<Toggle>("toggle_agree");
        toggle_agree->setOn(Preferences::getInt(AgreedKey) == 1);
        SDKManager::Instance().init();
        Analytics::current().start(Settings::text("analyticsKey"), analyticsChannel);
        Analytics::current().setLogEnabled(IsDebugBuild);
        setShown(EnterButton, true);
    }

    // With no stored login the id falls back to "dev", so it is not empty on a first run and the
    // toggle alone decides.
    bool hasAgreedBefore() const { return !SDKManager::Instance().login_userid.empty() && toggle_agree->isOn(); }

    void onBtnEnterGame() {
        if (!toggle_agree->isOn()) return PanelMessage::showMessage("s_agree_fail");
        Preferences::setInt(AgreedKey, 1);
        proceed();
    }

    virtual void proceed() {
        // Hiding the button keeps a second tap from calling initSDK again while the platform is
        // still answering.
        setShown(EnterButton, false);
        SDKManager::Instance().initSDK();
    }

    void closeSignedIn() {
        m_return = SignedIn;
        close();
    }

private:
    void onButtonClick(Object& button) override {
        if (button.name() == EnterButton) onBtnEnterGame();
        if (button.name() == "btn_16plus") PanelConfirmBig::show(tr("s_16plus"), {}, PanelConfirmBig::Buttons_ok);
        openPageOfButton(button.name());
    }

    Ref<Toggle> toggle_agree;
};

}  // namespace

/// Signs the player in through the platform; without a tap once the agreement has been accepted.
class PanelClickEnterGameOrbi final : public EnterGameScreen {
    void onEnter() override {
        setUp("diror");
        setPicture(EnterButton, "images/" + SDKManager::Instance().enterImage);
        // isSwitch stays set after an account switch, so from then on the player has to tap.
        if (hasAgreedBefore() && !SDKManager::Instance().isSwitch) onBtnEnterGame();
    }

    void onUpdate() override {
        using enum SDKManager::SDKState;
        SDKManager& sdk = SDKManager::Instance();
        // login() itself moves the state on from initok, so one successful start leads to one
        // login call.
        if (sdk.state == initok) return sdk.login();
        if (sdk.state == none || sdk.state == init || sdk.state == login) return;

        // Taking the state leaves none behind, so a result is handled in one frame only. initfail
        // and loginfail both reach the default branch, which brings the button back for another
        // try.
        switch (std::exchange(sdk.state, none)) {
            case loginok:
                sdk.log_login();
                sdk.log_selServer("0", 0, 1);
                CrashReports::current().setUserId(sdk.login_userid);
                return closeSignedIn();
            case switchLogin: return closeSignedIn();
            case logout: return setShown(EnterButton, true);
            default: PanelMessage::showMessage("s_login_fail"); return setShown(EnterButton, true);
        }
    }
};
GAME_PANEL(ClickEnterGameOrbi);

/// Starts the platform and leaves the sign-in to it.
class PanelClickEnterGameDIror final : public EnterGameScreen {
    void onEnter() override {
        setUp("diror");
        if (hasAgreedBefore()) onBtnEnterGame();
    }
};
GAME_PANEL(ClickEnterGameDIror);

/// Enters with no platform.
class PanelClickEnterGame final : public EnterGameScreen {
    void onEnter() override { setUp("lmrl"); }
    void proceed() override { closeSignedIn(); }
};
GAME_PANEL(ClickEnterGame);

}  // namespace game
