#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/shared_signal.h"
#include "foundation/resources/error_code.h"

namespace engine {
class BundleManifest;
}

namespace game {

class AssetBundleDownloader;
class FileDownload;
class ResourcesManifest;
class URLVerifier;

/// Brings the installed bundles up to date with a resource server, then relaunches the bundle manager on
/// them. What a failed or cancelled run has fetched is not fetched again by the next. Main thread only,
/// apart from subscribing and unsubscribing.
class Updater : public Component, public ErrorState {
public:
    /// In the order of a run. `enumName` gives the member's name.
    enum class emState : int {
        None,
        Initialize,
        VerifyURL,
        DownloadMainConfig,
        UpdateAssetBundle,
        CopyCacheFile,
        Dispose,
        DisposeDone,
        Completed,
        Failed,
        Cancel,
        Abort,
        Max,
    };

    Updater();
    ~Updater() override;

    /// On every change of state or progress.
    SharedSignal<Updater&> OnUpdate;
    SharedSignal<Updater&> OnDone;

    /// With a server's base address, or several of which the first that answers is used. False before the
    /// bundle manager is ready and during a run.
    bool StartUpdate(const std::string& url);
    bool StartUpdate(std::vector<std::string> url_group);
    /// False unless the last run is done.
    bool RestartUpdate();
    void Reset();
    void CancelUpdate();
    void AbortUpdate();
    /// Moves a file from the scratch folder into the installed one.
    void CutCacheFileToNative(const std::string& file);

    /// The run has ended, well or badly: see `IsFailed`.
    bool IsDone() const { return done_; }
    emState CurrentState() const { return state_; }
    /// From 0 to 1. Not a number while it is unknown whether there is anything to fetch.
    float CurrentProgress() const { return progress_; }
    std::int64_t DownloadTotalSize() const;
    std::int64_t DownloadCompletedSize() const;

    void destroyed() override { AbortUpdate(); }

private:
    using Names = std::vector<std::string>;

    // The steps: updater_steps.cpp.

    Routine run();
    Routine initialize();
    Routine verifyUrl();
    Routine downloadMainConfig();
    Routine updateAssetBundles();
    Routine applyDifference(Names toFetch, Names toDelete, std::shared_ptr<const ResourcesManifest> resources,
                            std::shared_ptr<const BundleManifest> hashes);
    void copyCacheFiles();
    Routine dispose();

    void stop(emState state);
    void SaveDownloadCacheData() const;
    void UpdateCompleteValue(std::size_t current, std::size_t total);
    void UpdateState(emState state);
    void Done();

    bool done_ = false;
    emState state_ = emState::None;
    float progress_ = 0;
    bool resUpdated = false;  ///< there was something to fetch or delete
    std::vector<std::string> url_group_;
    std::string current_url_;
    std::unique_ptr<URLVerifier> verifier_;
    std::unique_ptr<FileDownload> file_download_;
    std::unique_ptr<AssetBundleDownloader> ab_download_;
};

std::span<const EnumName<Updater::emState>> enumNames(Updater::emState);

}  // namespace game
