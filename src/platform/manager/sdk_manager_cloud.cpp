/*
 * Carries cloud saves up, down, into a list and out of the cloud, and keeps a state for each
 * operation that goes from `progress` to `ok` or `fail`. Upload, list and delete are passed to
 * `currentSDK`, which reports back through the matching `on...` method. A download is built from
 * the list that the last load filled and is run by the shared `DownloadManager`, whose two signals
 * can both lead to `endDownload`.
 */
#include "foundation/download/download_manager.h"
#include "platform/manager/cloud_download.h"
#include "platform/manager/sdk_manager.h"

namespace game {
namespace {

enumSDKState outcome(bool success) { return success ? enumSDKState::ok : enumSDKState::fail; }

}  // namespace

void SDKManager::CloudSaveUp(const GameRecord& rcd) {
    // Set before the call, because the SDK may answer within it; set afterwards, `progress` would
    // overwrite that result.
    cloudSaveUpState = enumSDKState::progress;
    currentSDK->CloudSaveUp(rcd);
}

void SDKManager::onCloudSaveUp(std::string saveID) {
    CloudSaveID = std::move(saveID);
    // An upload reports only an id, so an empty one or "0" stands for failure.
    cloudSaveUpState = outcome(!CloudSaveID.empty() && CloudSaveID != "0");
}

void SDKManager::CloudSaveLoad() {
    cloudSaveLoadState = enumSDKState::progress;
    // Emptied first, so that a failed load leaves no entries of an earlier one.
    cloudSaveDataList.clear();
    currentSDK->CloudSaveLoad();
}

void SDKManager::onCloudSaveLoad(int ret, const std::vector<CloudSaveData>& lst) {
    if (ret == 1) cloudSaveDataList.insert(cloudSaveDataList.end(), lst.begin(), lst.end());
    cloudSaveLoadState = outcome(ret == 1);
}

void SDKManager::cloudsaveDel(const std::string& saveid) {
    cloudSaveDelState = enumSDKState::progress;
    currentSDK->cloudsaveDel(saveid);
}

void SDKManager::onCloudSaveDel(int ret) { cloudSaveDelState = outcome(ret == 1); }

void SDKManager::cloudsaveDownload(const std::string& saveid) {
    cloudSaveDownloadState = enumSDKState::progress;
    if (Ref<DownloadManager> running = DownloadManager::existing()) running->CancelDownloads();
    download_.reset();
    try {
        download_ = std::make_shared<CloudDownload>(cloudSaveDataList, saveid);
    } catch (const std::runtime_error& failure) {
        Log::warning(format("Cloud save \"{0}\" cannot be downloaded: {1}", saveid, failure.what()));
        cloudSaveDownloadState = enumSDKState::fail;
        return;
    }

    DownloadManager& downloader = DownloadManager::Instance();
    // The listeners of an earlier download that was cut short are removed first, so that one run
    // is not reported twice.
    downloader.OnAllComplete.remove(this);
    downloader.OnError.remove(this);
    downloader.OnAllComplete.add(this, [this](const DownloadManager::Results&) { onCloudSaveDownloadAllComplete(); });
    downloader.OnError.add(this, [this](const std::string& message) { onCloudSaveDownloadError(message); });
    downloader.AddDownloads(download_->tasks());
    downloader.StartDownloads();
}

void SDKManager::onCloudSaveDownloadAllComplete() {
    // The downloader reports the end of a run after its failures too, which have ended the download.
    if (download_) endDownload(download_->install());
}

void SDKManager::onCloudSaveDownloadError(const std::string& message) {
    Log::warning(message);
    endDownload(false);
}

void SDKManager::endDownload(bool success) {
    cloudSaveDownloadState = outcome(success);
    download_.reset();
    DownloadManager::destroyInstance();
}

}  // namespace game
