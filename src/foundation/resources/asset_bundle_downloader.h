#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/assets/bundle.h"
#include "foundation/resources/error_code.h"
#include "foundation/resources/http_asy_download.h"
#include "foundation/resources/manifests.h"

namespace game {

/// Downloads a list of bundles, a few at a time. A bundle replaces its installed file only once it is
/// unpacked and matches its hash. The first failure ends the batch and gives it its code.
/// One thread owns it and polls it.
class AssetBundleDownloader {
public:
    using Names = std::vector<std::string>;

    static constexpr int CONCURRENCE_DOWNLOAD_NUMBER = 2;

    /// `url` is the server's bundle folder, with a closing slash.
    explicit AssetBundleDownloader(std::string url, int concurrence_download_number = CONCURRENCE_DOWNLOAD_NUMBER)
        : url_(std::move(url)), connections_(concurrence_download_number) {}
    ~AssetBundleDownloader() { Abort(); }

    /// Fetches `names`, last first, into the folder `root`. The manifests are those of the new set. False,
    /// with nothing fetched, when one of them is missing or a name is not one of theirs.
    bool Start(std::string root, Names names, std::shared_ptr<const ResourcesManifest> resources,
               std::shared_ptr<const BundleManifest> hashes);
    /// Both wait until the transfers have stopped; these keep their partial files.
    void Abort();
    void Cancel();

    bool IsDone() const { return read(done_); }
    emErrorCode ErrorCode() const { return read(errorCode_); }
    bool IsFailed() const { return ErrorCode() != emErrorCode::None; }
    /// In bytes as they travel.
    std::int64_t CompletedSize() const { return read(completedSize_); }
    std::int64_t TotalSize() const { return read(totalSize_); }
    Names UncompleteDownloadList() const { return read(waiting_); }
    Names DownloadingList() const { return read(running_); }
    Names CompleteDownloadList() const { return read(complete_); }
    Names FailedDownloadList() const { return read(failed_); }

private:
    template <class T>
    T read(const T& member) const {
        const std::scoped_lock lock(lock_obj_);
        return member;
    }

    void stopTransfers(void (HttpAsyDownload::*stop)());
    HttpAsyDownload::emErrorCode install(const std::string& name, const std::string& received) const;
    void onProgress(HttpAsyDownload& slot, const std::string& name, std::int64_t count);
    void onFailure(const HttpAsyDownload& slot, const std::string& name);

    // With the lock held.
    bool admit(const std::string& name);
    void startNext(HttpAsyDownload& slot);
    void Error(emErrorCode code, const std::string& message = "");

    const std::string url_;
    const int connections_;
    // Unchanged while transfers run.
    std::string root_;
    std::shared_ptr<const ResourcesManifest> resources_manifest_;
    std::shared_ptr<const BundleManifest> hashes_;

    mutable std::mutex lock_obj_;  ///< guards the rest; never held while waiting for a transfer
    bool done_ = false;
    emErrorCode errorCode_ = emErrorCode::None;
    std::int64_t completedSize_ = 0, totalSize_ = 0;
    Names waiting_, running_, complete_, failed_;
    std::vector<std::unique_ptr<HttpAsyDownload>> downloads_;
};

}  // namespace game
