/*
 * Fetches a batch of bundles over a fixed number of transfer slots. `Start` checks every name
 * before it fills the slots; from then on the transfers' handlers drive the batch, each finished
 * file starting the next one in the same slot. A name moves from waiting to running and then to
 * complete or failed, under one lock that the polling thread shares with the handlers. The first
 * error sets the code and marks the batch done.
 */
#include "foundation/resources/asset_bundle_downloader.h"

#include "foundation/resources/common.h"
#include "foundation/resources/compress.h"

namespace game {

using TransferCode = HttpAsyDownload::emErrorCode;

bool AssetBundleDownloader::Start(std::string root, Names names, std::shared_ptr<const ResourcesManifest> resources,
                                  std::shared_ptr<const BundleManifest> hashes) {
    // Ends an earlier batch before its state is overwritten. It must precede the lock, which
    // `stopTransfers` takes itself.
    Abort();
    const std::scoped_lock lock(lock_obj_);
    root_ = std::move(root);
    resources_manifest_ = std::move(resources);
    hashes_ = std::move(hashes);
    waiting_ = std::move(names);
    running_ = complete_ = failed_ = {};
    completedSize_ = totalSize_ = 0;
    errorCode_ = emErrorCode::None;
    // An empty list is a batch that is done at once, without an error.
    done_ = waiting_.empty();

    if (!resources_manifest_ || !hashes_ || connections_ < 1) {
        Error(emErrorCode::ParameterError);
        return false;
    }
    // All names are checked before the first transfer starts, so one bad name means that nothing
    // is fetched.
    for (const std::string& name : waiting_) {
        if (!admit(name)) return false;
    }
    // With five names and two connections, the last two names start here and three wait.
    while (std::ssize(downloads_) < connections_ && !waiting_.empty()) {
        startNext(*downloads_.emplace_back(std::make_unique<HttpAsyDownload>(url_)));
    }
    return true;
}

void AssetBundleDownloader::Abort() { stopTransfers(&HttpAsyDownload::Abort); }

void AssetBundleDownloader::Cancel() { stopTransfers(&HttpAsyDownload::Cancel); }

void AssetBundleDownloader::stopTransfers(void (HttpAsyDownload::*stop)()) {
    std::vector<std::unique_ptr<HttpAsyDownload>> transfers;
    {
        const std::scoped_lock lock(lock_obj_);
        // The transfers are taken out under the lock but stopped and destroyed without it. A
        // handler that is still running needs the lock to finish, so waiting for it with the lock
        // held would deadlock.
        transfers.swap(downloads_);
    }
    for (const auto& transfer : transfers) std::invoke(stop, *transfer);
    transfers.clear();

    // A transfer that was stopped between two files reports nothing.
    const std::scoped_lock lock(lock_obj_);
    // Stopping after the batch has ended keeps its result; only names still running or waiting
    // turn the stop into a failure.
    if (!done_ && !(running_.empty() && waiting_.empty())) Error(emErrorCode::DownloadFailed);
}

bool AssetBundleDownloader::admit(const std::string& name) {
    const auto* bundle = resources_manifest_->Find(name);
    if (!bundle || !Common::IsBundleName(name)) {
        Log::warning("AssetBundleDownloader.Download - AssetBundleName is invalid.");
        failed_.push_back(name);
        Error(emErrorCode::DownloadFailed, name);
        return false;
    }
    // Counts what travels: a bundle of 1000 bytes compressed to 400 adds 400, which keeps the
    // total comparable with `completedSize_`.
    totalSize_ = addByteCounts(totalSize_, bundle->IsCompress ? bundle->CompressSize : bundle->Size);
    return true;
}

void AssetBundleDownloader::startNext(HttpAsyDownload& slot) {
    // Copied, because the entry is removed on the next line and the handlers below need the name
    // for as long as the transfer runs.
    const std::string name = waiting_.back();
    waiting_.pop_back();
    running_.push_back(name);
    // `admit` has already found every name, so the result is used without a test.
    const auto& bundle = *resources_manifest_->Find(name);
    slot.Start(root_, bundle.IsCompress ? Compress::GetCompressFileName(name) : name,
               {.notify = [this, name](HttpAsyDownload& self, std::int64_t count) { onProgress(self, name, count); },
                .error = [this, name](HttpAsyDownload& self) { onFailure(self, name); },
                .install = [this, name](const std::string& received, auto&) { return install(name, received); },
                .longest = std::max<std::int64_t>(bundle.IsCompress ? bundle.CompressSize : bundle.Size, 0)});
}

// Runs without the lock, which is possible because it reads only the members that stay unchanged
// during transfers. The received file is unpacked onto itself, then checked, and moved to its
// final name last, so a bad download leaves the installed file untouched.
TransferCode AssetBundleDownloader::install(const std::string& name, const std::string& received) const {
    const auto& bundle = *resources_manifest_->Find(name);
    if (bundle.IsCompress) {
        // A stream that unpacks beyond the bundle's size is not the bundle, and is never unpacked further.
        const auto limit = static_cast<std::uint64_t>(std::max<std::int64_t>(bundle.Size, 0));
        const emIOOperateCode unpacked = Compress::DecompressFile(received, received, limit);
        // Kept apart from other failures so that the batch can report a full disk as such.
        if (unpacked == emIOOperateCode::DiskFull) return TransferCode::DiskFull;
        if (unpacked == emIOOperateCode::Fail) return TransferCode::DownloadError;
    }
    // The manifest's hash is that of the unpacked bundle, so this has to follow the unpacking.
    if (Hash128::ofFile(received) != hashes_->hashOf(name)) {
        Log::warning("The bundle " + name + " does not match its hash");
        return TransferCode::DownloadError;
    }
    return HttpAsyDownload::moveIntoPlace(received, root_ + "/" + name);
}

void AssetBundleDownloader::onProgress(HttpAsyDownload& slot, const std::string& name, std::int64_t count) {
    const std::scoped_lock lock(lock_obj_);
    completedSize_ += count;
    // A positive count is bytes that arrived; any other count means that this file is finished.
    if (count > 0) return;
    std::erase(running_, name);
    complete_.push_back(name);
    // After a failure elsewhere, the finished file is still recorded but no new one starts.
    if (done_) return;
    if (waiting_.empty()) {
        // Another slot may still be busy with its last file; the slot that finishes last ends the
        // batch.
        done_ = running_.empty();
    } else {
        startNext(slot);
    }
}

void AssetBundleDownloader::onFailure(const HttpAsyDownload& slot, const std::string& name) {
    const std::scoped_lock lock(lock_obj_);
    std::erase(running_, name);
    failed_.push_back(name);
    Error(slot.ErrorCode() == TransferCode::DiskFull ? emErrorCode::DiskFull : emErrorCode::DownloadFailed, name);
    // In a handler, this only asks them to stop.
    for (const auto& transfer : downloads_) transfer->Abort();
}

void AssetBundleDownloader::Error(emErrorCode code, const std::string& message) {
    Log::error(message.empty() ? enumName(code) : enumName(code) + " - " + message);
    // Transfers stopped because of the first failure may report failures of their own; these must
    // not replace its code.
    if (errorCode_ == emErrorCode::None) errorCode_ = code;
    // Polling sees the batch as done from here on, though other transfers may still be winding
    // down.
    done_ = true;
}

}  // namespace game
