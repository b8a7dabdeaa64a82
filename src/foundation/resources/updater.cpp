#include "foundation/resources/updater.h"

#include <limits>

#include "foundation/resources/asset_bundle_downloader.h"
#include "foundation/resources/asset_bundle_manager.h"
#include "foundation/resources/common.h"
#include "foundation/resources/file_download.h"
#include "foundation/resources/url_verifier.h"

namespace game {

namespace {

/// The part of the whole progress that each state covers, by the state's number.
constexpr struct {
    float weight, offset;
} STATE_PROGRESS_RATIO[] = {{0, 0},          {0.025f, 0},      {0.025f, 0.025f}, {0.025f, 0.05f}, {0.85f, 0.1f},
                            {0.025f, 0.95f}, {0.025f, 0.975f}, {0, 1},           {0, 1},          {0, 1},
                            {0, 1}};

}  // namespace

std::span<const EnumName<Updater::emState>> enumNames(Updater::emState) {
    using enum Updater::emState;
    static constexpr EnumName<Updater::emState> names[] = {
        {"None", None},
        {"Initialize", Initialize},
        {"VerifyURL", VerifyURL},
        {"DownloadMainConfig", DownloadMainConfig},
        {"UpdateAssetBundle", UpdateAssetBundle},
        {"CopyCacheFile", CopyCacheFile},
        {"Dispose", Dispose},
        {"DisposeDone", DisposeDone},
        {"Completed", Completed},
        {"Failed", Failed},
        {"Cancel", Cancel},
        {"Abort", Abort},
        {"Max", Max},
    };
    return names;
}

Updater::Updater() : ErrorState("Updater") {}

Updater::~Updater() = default;

bool Updater::StartUpdate(const std::string& url) { return StartUpdate(std::vector{url}); }

bool Updater::StartUpdate(std::vector<std::string> url_group) {
    if (!AssetBundleManager::Instance().IsReady() || (!done_ && state_ != emState::None)) return false;
    Reset();
    url_group_ = std::move(url_group);
    if (AssetBundleManager::IsPlatformSupport) {
        stopRoutines();
        start(run());
    } else {
        done_ = true;
    }
    return true;
}

bool Updater::RestartUpdate() { return done_ && StartUpdate(url_group_); }

void Updater::Reset() {
    clearError();
    done_ = resUpdated = false;
    state_ = emState::None;
    progress_ = 0;
    current_url_.clear();
}

void Updater::CancelUpdate() {
    if (file_download_) file_download_->Cancel();
    if (ab_download_) ab_download_->Cancel();
    stop(emState::Cancel);
}

void Updater::AbortUpdate() { stop(emState::Abort); }

void Updater::stop(emState state) {
    stopRoutines();
    verifier_.reset();
    file_download_.reset();
    if (ab_download_) ab_download_->Abort();
    SaveDownloadCacheData();
    ab_download_.reset();
    UpdateState(state);
    Done();
}

std::int64_t Updater::DownloadTotalSize() const { return ab_download_ ? ab_download_->TotalSize() : 0; }

std::int64_t Updater::DownloadCompletedSize() const { return ab_download_ ? ab_download_->CompletedSize() : 0; }

void Updater::SaveDownloadCacheData() const {
    if (!ab_download_) return;
    const auto hashes =
        Common::LoadMainManifestByPath(Common::GetUpdaterCacheFileFullName(Common::MAIN_MANIFEST_FILE_NAME));
    if (!hashes) return;

    DownloadCache cache;
    cache.Load(Common::DOWNLOADCACHE_FILE_PATH());
    for (const std::string& name : ab_download_->CompleteDownloadList()) {
        const Hash128 hash = hashes->hashOf(name);
        if (hash == Hash128{} || cache.GetHash(name) == hash.text()) continue;
        Log::info(format("{0} - Cache Add:{1}", cache.Data.AssetBundles.size(), name));
        cache.Data.AssetBundles[name] = {name, hash.text()};
    }
    if (cache.HasData()) cache.Save(Common::DOWNLOADCACHE_FILE_PATH());
}

void Updater::UpdateCompleteValue(std::size_t current, std::size_t total) {
    // A handler may have aborted the run, and that state has no row.
    if (done_) return;
    const auto [weight, offset] = STATE_PROGRESS_RATIO[static_cast<int>(state_)];
    const float share = total == 0 ? std::numeric_limits<float>::quiet_NaN()
                                   : static_cast<float>(std::min(current, total)) / static_cast<float>(total);
    progress_ = share * weight + offset;
    OnUpdate(*this);
}

void Updater::UpdateState(emState state) {
    state_ = state;
    OnUpdate(*this);
}

void Updater::Done() {
    done_ = true;
    OnDone(*this);
}

}  // namespace game
