#pragma once

#include <string>

#include "foundation/prelude.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

class Updater;

/// The controller of scene "update". It starts the services, waits for the shipped bundles to be installed, updates
/// them from the resource server (trying until that succeeds), loads the tables and goes on to scene "start". A full
/// disk is told as such, and what found it full is tried again once room has been made.
/// Its texts are built in, since the string table comes last.
class UpdatePanel final : public Component {
public:
    /// The resource server's base address in this run; empty until the first update begins.
    static inline std::string updateurl;

    void started() override { start(boot()); }

    /// Begins the update, unless it is under way. The loading view must be up.
    void enterUpdateProcess();
    /// For an agreement dialog shown before the update: 1 stores the consent and goes on, anything else quits.
    void onAgreeCallBack(int ret);

private:
    Routine boot();
    static void startServices();
    Routine waitForLaunch();
    void showLoadingView();
    Routine updateAndStart();
    Routine runUpdater();
    void showUpdateProgress();
    Routine waitToRetry();
    /// Until the data folder's disk has room again after a write found it full.
    Routine waitForFreeSpace();
    Routine loadTables();
    void startGame();

    Ref<Text> m_textinit, m_textmsg;
    Ref<Slider> m_slider;
    Ref<Updater> updater_;
    Ref<Object> loadingpanel;
    RunningRoutine updating_;
};

}  // namespace game
