#include "foundation/resources/asset_bundle_downloader.h"
#include "foundation/resources/asset_bundle_manager.h"
#include "foundation/resources/common.h"
#include "foundation/resources/comparison_utils.h"
#include "foundation/resources/download_content.h"
#include "foundation/resources/file_download.h"
#include "foundation/resources/file_helper.h"
#include "foundation/resources/updater.h"
#include "foundation/resources/url_verifier.h"

namespace game {

namespace {

constexpr std::size_t ConfigCount = Common::CONFIG_NAME_ARRAY.size();

/// Answers why it failed, or nothing.
std::optional<std::string> moveToInstalled(const std::string& file) {
    try {
        moveFile(Common::GetUpdaterCacheFileFullName(file), Common::GetFileFullName(file));
        return std::nullopt;
    } catch (const std::system_error& failure) {
        return failure.what();
    }
}

/// What broken-off transfers of earlier runs left beside the bundles, which the set no longer needs.
void removeUnfinishedTransfers() {
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator(Common::PATH(), failure)) {
        if (entry.path().filename().string().ends_with(DownloadContent::TEMP_EXTENSION_NAME)) {
            FileHelper::erase(entry.path());
        }
    }
}

}  // namespace

Routine Updater::run() {
    // Handlers may cancel the run, which then still goes on to its next wait.
    const auto enter = [this](emState state) {
        if (!done_) UpdateState(state);
        return !done_;
    };
    if (enter(emState::Initialize)) co_await initialize();
    if (enter(emState::VerifyURL) && !IsFailed()) co_await verifyUrl();
    if (enter(emState::DownloadMainConfig) && !IsFailed()) co_await downloadMainConfig();
    if (enter(emState::UpdateAssetBundle) && !IsFailed()) co_await updateAssetBundles();
    if (enter(emState::CopyCacheFile) && !IsFailed() && resUpdated) copyCacheFiles();
    if (enter(emState::Dispose)) co_await dispose();
    if (enter(emState::DisposeDone) && enter(IsFailed() ? emState::Failed : emState::Completed)) Done();
}

Routine Updater::initialize() {
    UpdateCompleteValue(0, 1);
    std::error_code failure;
    std::filesystem::create_directories(Common::UPDATER_CACHE_PATH(), failure);
    if (failure) ErrorWriteFile(emIOOperateCode::Fail, failure.message());
    UpdateCompleteValue(1, 1);
    co_await nextFrame();
}

Routine Updater::verifyUrl() {
    UpdateCompleteValue(0, 1);
    Names addresses;
    for (const std::string& url : url_group_) addresses.push_back(Common::CalcAssetBundleDownloadURL(url));
    verifier_ = std::make_unique<URLVerifier>(addresses);
    verifier_->Start();
    while (!verifier_->IsDone()) co_await nextFrame();
    current_url_ = verifier_->URL();
    verifier_.reset();
    if (current_url_.empty()) Error(emErrorCode::InvalidURL, "Can't find valid Resources URL \"\"");
    UpdateCompleteValue(1, 1);
    co_await nextFrame();
}

Routine Updater::downloadMainConfig() {
    for (std::size_t i = 0; i < ConfigCount; ++i) {
        const std::string name = Common::CONFIG_NAME_ARRAY[i];
        file_download_ = std::make_unique<FileDownload>(current_url_, Common::UPDATER_CACHE_PATH(), name);
        file_download_->Start();
        while (!file_download_->IsDone()) co_await nextFrame();
        const HttpAsyDownload::emErrorCode code = file_download_->ErrorCode();
        file_download_.reset();

        if (code != HttpAsyDownload::emErrorCode::None) {
            // A full disk is no fault of the server, and the player is told so.
            const bool diskFull = code == HttpAsyDownload::emErrorCode::DiskFull;
            if (Common::CONFIG_REQUIRE_CONDITION_ARRAY[i]) {
                co_return Error(diskFull ? emErrorCode::DiskFull : emErrorCode::DownloadMainConfigFileFailed,
                                name + " download failed!");
            }
            if (diskFull) co_return Error(emErrorCode::DiskFull);
            FileHelper::erase(Common::GetUpdaterCacheFileFullName(name));  // an earlier run's copy
        }
        UpdateCompleteValue(i, ConfigCount);
    }
    co_await nextFrame();
}

Routine Updater::updateAssetBundles() {
    UpdateCompleteValue(0, 0);
    const auto resources =
        Common::LoadResourcesManifestByPath(Common::GetUpdaterCacheFileFullName(Common::RESOURCES_MANIFEST_FILE_NAME));
    if (!resources) {
        co_return Error(emErrorCode::LoadNewResourcesManiFestFailed, "Can't load new verion ResourcesManifest!");
    }
    const AssetBundleManager& manager = AssetBundleManager::Instance();
    if (AssetBundleManager::CompareVersion(manager.strVersion(), resources->Data.strVersion) > 0) {
        co_return Log::info("update hahaha");
    }
    const auto hashes =
        Common::LoadMainManifestByPath(Common::GetUpdaterCacheFileFullName(Common::MAIN_MANIFEST_FILE_NAME));
    if (!hashes) co_return Error(emErrorCode::LoadNewMainManifestFailed, "Can't find new version MainManifest!");

    Names toFetch, toDelete;
    ComparisonUtils::CompareAndCalcDifferenceFiles(toFetch, toDelete, manager.MainManifest().get(), hashes.get(),
                                                   manager.ResManifest().get(), resources.get(),
                                                   ComparisonUtils::emCompareMode::All);
    // New description files alone are an update too: the bundles may have arrived in an earlier run.
    resUpdated =
        !toFetch.empty() || !toDelete.empty() || !std::ranges::all_of(Common::CONFIG_NAME_ARRAY, [](auto name) {
            return readFile(Common::GetUpdaterCacheFileFullName(name)) == readFile(Common::GetFileFullName(name));
        });
    co_await applyDifference(toFetch, toDelete, resources, hashes);
}

Routine Updater::applyDifference(Names toFetch, Names toDelete, std::shared_ptr<const ResourcesManifest> resources,
                                 std::shared_ptr<const BundleManifest> hashes) {
    const std::size_t total = toFetch.size() + toDelete.size();
    std::size_t done = 0;

    DownloadCache fetched;
    fetched.Load(Common::DOWNLOADCACHE_FILE_PATH());
    for (const auto& [name, entry] : fetched.Data.AssetBundles) {
        // The comparison has already found in place what both sets list; this spares bundles new to the set.
        const auto waiting = std::ranges::find(toFetch, name);
        if (waiting == toFetch.end()) continue;
        // The entry may be older than the file: a launch may have put the shipped one back since.
        const Hash128 hash = hashes->hashOf(name);
        if (entry.Hash != hash.text() || !ComparisonUtils::holdsBundle(name, hash)) continue;
        toFetch.erase(waiting);
        UpdateCompleteValue(++done, total);
        co_await nextFrame();
    }
    for (const std::string& name : toDelete) {
        if (!fileExists(Common::GetFileFullName(name))) continue;
        FileHelper::erase(Common::GetFileFullName(name));
        UpdateCompleteValue(++done, total);
        co_await nextFrame();
    }
    if (done_) co_return;

    ab_download_ = std::make_unique<AssetBundleDownloader>(current_url_);
    ab_download_->Start(Common::PATH(), toFetch, resources, hashes);
    while (!ab_download_->IsDone()) {
        UpdateCompleteValue(done + ab_download_->CompleteDownloadList().size(), total);
        co_await nextFrame();
    }
    ab_download_->Abort();  // after a failure, the other transfer may still be winding down
    if (ab_download_->IsFailed()) Error(ab_download_->ErrorCode());
}

void Updater::copyCacheFiles() {
    // The main manifest goes last: once its hashes agree with the server's, no later update brings the other two.
    for (std::size_t moved = 0; moved < ConfigCount && !IsFailed(); ++moved) {
        UpdateCompleteValue(moved, ConfigCount);
        const std::size_t i = ConfigCount - 1 - moved;
        const std::string name = Common::CONFIG_NAME_ARRAY[i];
        const std::optional<std::string> failure = moveToInstalled(name);
        if (!failure) continue;
        FileHelper::erase(Common::GetFileFullName(name));  // it describes the old set
        if (Common::CONFIG_REQUIRE_CONDITION_ARRAY[i]) ErrorWriteFile(emIOOperateCode::Fail, name + ", " + *failure);
    }
    if (IsFailed()) Common::deleteInstalledConfig();
}

void Updater::CutCacheFileToNative(const std::string& file) {
    if (const auto failure = moveToInstalled(file)) ErrorWriteFile(emIOOperateCode::Fail, *failure);
}

Routine Updater::dispose() {
    UpdateCompleteValue(0, 1);
    if (IsFailed()) {
        SaveDownloadCacheData();
    } else {
        FileHelper::erase(Common::UPDATER_CACHE_PATH());
        removeUnfinishedTransfers();
    }
    ab_download_.reset();

    if (!IsFailed() && resUpdated) {
        const Ref<AssetBundleManager> manager = AssetBundleManager::Instance();
        manager->Relaunch();
        while (!manager->WaitForLaunch()) co_await nextFrame();
        if (manager->IsFailed()) Error(manager->ErrorCode());
    }
    UpdateCompleteValue(1, 1);
    co_await nextFrame();
}

}  // namespace game
