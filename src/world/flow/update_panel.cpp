/*
 * Brings the program from start-up to scene "start" through a chain of coroutines. boot starts the
 * services, waits for the asset bundles and shows the loading view; updateAndStart then runs the
 * updater until it succeeds, loads the config tables and changes the scene. A full disk is waited
 * out in both stages; other failures end the launch but are retried in the update. The loading
 * view must come before the update, which writes to the slider and text found in it.
 */
#include "world/flow/update_panel.h"

#include "core/config/game_config.h"
#include "engine/base/files.h"
#include "engine/base/preferences.h"
#include "engine/base/settings.h"
#include "engine/host/crash_reports.h"
#include "foundation/log_manager.h"
#include "foundation/object_helper.h"
#include "foundation/resources/asset_bundle_manager.h"
#include "foundation/resources/resource_server.h"
#include "foundation/resources/resources_manager.h"
#include "foundation/resources/scene_resources_manager.h"
#include "foundation/resources/updater.h"
#include "ui/framework/ui_manager.h"

namespace game {

ENGINE_COMPONENT(UpdatePanel);

namespace {

constexpr const char* LaunchFailedText = "初始化失败。";
constexpr const char* RetryText = "加载失败，请检查网络情况，3秒后自动重试";
constexpr const char* LoadingTablesText = "游戏初始化中";
constexpr const char* DiskFullText = "存储空间不足，请清理出一些空间，清理后会自动继续";
constexpr float RetrySeconds = 3;
/// What must have been freed before a write that found the disk full is tried again.
constexpr std::uintmax_t FreedBytes = 1u << 20;
constexpr int Agreed = 1;

std::string launchText(const AssetBundleManager::PreprocessInformation& launch) {
    using enum AssetBundleManager::emPreprocessState;
    if (launch.State == Install || launch.State == Update) {
        return format("{0:0.0}%", launch.CurrentStateProgressPercent() * 100);
    }
    return launch.State == Failed ? LaunchFailedText : "";
}

}  // namespace

Routine UpdatePanel::boot() {
    startServices();
    m_textinit = ObjectHelper::FindEx<Text>(object(), "txt_init");
    co_await waitForLaunch();
    AssetBundleManager& bundles = AssetBundleManager::Instance();
    // Only a full disk is worth a relaunch from here. The loop covers a disk that fills up again;
    // any other error leaves its code on the screen and ends boot.
    while (bundles.IsFailed() && bundles.ErrorCode() == emErrorCode::DiskFull) {
        m_textinit->setText(LaunchFailedText + enumName(bundles.ErrorCode()) + " " + DiskFullText);
        co_await waitForFreeSpace();
        bundles.Relaunch();
        co_await waitForLaunch();
    }
    if (bundles.IsFailed()) {
        m_textinit->setText(LaunchFailedText + enumName(bundles.ErrorCode()));
        co_return;
    }

    showLoadingView();
    Application::keepScreenAwake(true);
    enterUpdateProcess();
}

void UpdatePanel::enterUpdateProcess() {
    // Both boot and onAgreeCallBack lead here, and the check keeps a second update from running
    // beside the first.
    if (!updating_.isRunning()) updating_ = start(updateAndStart());
}

void UpdatePanel::onAgreeCallBack(int ret) {
    if (ret != Agreed) return Application::quit();
    Preferences::setInt("agree_accept", Agreed);
    enterUpdateProcess();
}

Routine UpdatePanel::updateAndStart() {
    co_await runUpdater();
    // Each round of runUpdater puts a new Updater in updater_, so the condition tests the latest
    // attempt. The number of attempts has no limit, and the screen is kept awake until one
    // succeeds.
    while (updater_->IsFailed()) {
        co_await waitToRetry();
        co_await runUpdater();
    }
    Application::keepScreenAwake(false);
    Log::info("update sucess");

    co_await loadTables();
    startGame();
}

void UpdatePanel::startServices() {
    LogManager::Instance().init();
    UIManager::inst().init();
    CrashReports& reports = CrashReports::current();
    reports.setDebugMode(false);
    reports.start(Settings::text("crashReportId"));
    reports.catchUnhandledExceptions();
    // Both managers share one pattern, set before boot loads anything through them.
    ResourcesManager::LoadPattern = SceneResourcesManager::LoadPattern = std::make_shared<AssetBundleLoadPattern>();
}

Routine UpdatePanel::waitForLaunch() {
    const auto launch = AssetBundleManager::Instance().preprocessInformation();
    while (!AssetBundleManager::Instance().WaitForLaunch()) {
        if (launch) m_textinit->setText(launchText(*launch));
        co_await nextFrame();
    }
    // Cleared after a failed launch too, so boot writes its error text only once this has
    // returned.
    m_textinit->setText("");
}

void UpdatePanel::showLoadingView() {
    const auto view = ResourcesManager::LoadRes<Template>("std/loading.prefab");
    if (!view) {
        m_textinit->setText(LaunchFailedText);
        // Ends boot before the update begins, which would have no slider or text to write to.
        throw std::runtime_error("the loading view cannot be loaded");
    }
    loadingpanel = view->instantiate(object());
    m_slider = ObjectHelper::FindEx<Slider>(loadingpanel, "slider");
    m_textmsg = ObjectHelper::FindEx<Text>(loadingpanel, "text_msg");
}

Routine UpdatePanel::runUpdater() {
    updater_ = object().add<Updater>();
    updateurl = ResourceServer::baseUrl();
    Log::info("update start");
    updater_->StartUpdate(updateurl);

    Updater::emState seen = Updater::emState::None;
    while (!updater_->IsDone()) {
        co_await nextFrame();
        // The updater may finish during the frame just waited for, so it is asked again before its
        // progress is shown.
        if (updater_->IsDone()) break;
        showUpdateProgress();
        // exchange stores the current state and hands back the previous one, so a line is logged
        // once for each change seen, with the new state's name.
        if (std::exchange(seen, updater_->CurrentState()) != updater_->CurrentState()) {
            Log::info("update : " + enumName(seen));
        }
    }
}

void UpdatePanel::showUpdateProgress() {
    const float progress = updater_->CurrentProgress();
    // Rounded to a whole percent although two decimals are printed: 0.427 shows as 43.00%.
    std::string text = format("{0:F2}%", roundToInt(progress * 100));
    if (updater_->CurrentState() == Updater::emState::UpdateAssetBundle) {
        text += format(" {0}/{1}", UIHelper::formatByteSize(updater_->DownloadCompletedSize()),
                       UIHelper::formatByteSize(updater_->DownloadTotalSize()));
    }
    m_textmsg->setText(text);
    // A progress that is not a number, as 0 / 0 gives, is shown as a full bar.
    m_slider->setValue(std::isnan(progress) ? 1 : progress);
}

Routine UpdatePanel::waitToRetry() {
    // Read before CancelUpdate, so the choice of wait below does not depend on what the cancel
    // leaves in the updater.
    const bool diskFull = updater_->ErrorCode() == emErrorCode::DiskFull;
    m_textmsg->setText(diskFull ? DiskFullText : RetryText);
    Log::info("update fail " + enumName(updater_->ErrorCode()));
    updater_->CancelUpdate();
    co_await nextFrame();
    if (diskFull) {
        co_await waitForFreeSpace();
    } else {
        co_await waitSeconds(RetrySeconds);
    }
    // The frames after this give the destruction time to take effect before runUpdater adds a new
    // Updater to the same object.
    destroy(updater_);
    co_await nextFrame();
    co_await nextFrame();
}

Routine UpdatePanel::waitForFreeSpace() {
    // Trying again cannot help until the player has made room; where the room cannot be told, it is tried
    // at the usual pace.
    const Path data = Application::folders().data;
    // The space free at the time of failure is the baseline, and the wait lasts until 1 MiB more
    // is free: from 300 KiB it goes on at 1324 KiB. If the space can no longer be read, the wait
    // ends as well.
    const std::optional<std::uintmax_t> full = availableSpace(data);
    if (!full) {
        co_await waitSeconds(RetrySeconds);
        co_return;
    }
    for (;;) {
        co_await waitSeconds(1);
        const std::optional<std::uintmax_t> now = availableSpace(data);
        if (!now || *now >= *full + FreedBytes) co_return;
    }
}

Routine UpdatePanel::loadTables() {
    m_slider->setValue(1);
    m_textmsg->setText(LoadingTablesText);
    GameConfig::Instance().startLoad();
    while (!GameConfig::Instance().isLoaded()) {
        co_await nextFrame();
        m_slider->setValue(GameConfig::Instance().loadProgress());
    }
    m_slider->setValue(1);
    // Gives the full bar a frame on screen before startGame destroys the view.
    co_await nextFrame();
}

void UpdatePanel::startGame() {
    destroy(loadingpanel);
    UIManager::inst().clear();
    // StartScene::started calls init on the manager again in the next scene.
    UIManager::inst().destroy();
    Scenes::load("start");
}

}  // namespace game
