/*
 * Runs the launch, a chain of routines that brings the installed folder up to the set shipped in
 * the package and then loads its manifests. Preprocess chooses between a fresh install and an
 * update, after which the description files are copied, the start-up bundles opened and the
 * scratch folder removed. A failure does not break the chain: the steps after it test IsFailed and
 * skip their work or clean up. Bundles are put in place before the manifests that describe them,
 * so a launch cut short is not taken for a complete set.
 */
#include <algorithm>

#include "foundation/resources/asset_bundle_manager.h"
#include "foundation/resources/common.h"
#include "foundation/resources/comparison_utils.h"
#include "foundation/resources/file_helper.h"
#include "foundation/resources/package_copy.h"
#include "foundation/resources/tzab.h"

namespace game {

namespace {

constexpr const char* MainName = Common::MAIN_MANIFEST_FILE_NAME;
constexpr const char* ResourcesName = Common::RESOURCES_MANIFEST_FILE_NAME;
constexpr const char* InstalledManifestUnreadable = "Can't load ResourcesManifest file!";

}  // namespace

void AssetBundleManager::PreprocessInformation::UpdateState(emPreprocessState state) {
    State = state;
    // Each step starts at 0 of 1, or it would show the progress of the step before.
    UpdateProgress(0, 1);
}

void AssetBundleManager::PreprocessInformation::UpdateProgress(float value, float total) {
    Progress = value;
    Total = total;
}

// The number lists are compared as vectors, so "1.10" is above "1.9" because 10 > 9, and "1.2" is
// below "1.2.0" because it is the shorter list. Two empty versions give -1, not 0.
int AssetBundleManager::CompareVersion(const std::string& ver1, const std::string& ver2) {
    if (ver1.empty()) return -1;
    if (ver2.empty()) return 1;
    const auto numbersOf = [](const std::string& version) {
        std::vector<std::int64_t> numbers;
        for (const std::string& piece : split(version, '.')) numbers.push_back(parseInt64(piece).value_or(0));
        return numbers;
    };
    const auto order = numbersOf(ver1) <=> numbersOf(ver2);
    return (order > 0) - (order < 0);
}

void AssetBundleManager::Launch() {
    stopWork();
    // An error kept from the last launch would make each step of this one skip its work.
    clearError();
    version_.clear();
    ready_ = !IsPlatformSupport;
    if (IsPlatformSupport) start(Preprocess());
}

void AssetBundleManager::ShutDown() {
    // The routines stop first; one still running could save a bundle after the others were closed.
    stopWork();
    UnloadAllAssetBundle(true);
}

bool AssetBundleManager::Relaunch() {
    if (!ready_) return false;
    ShutDown();
    Launch();
    return true;
}

// A stopped routine no longer reaches its own clean-up, so its batch and its pending bundle
// requests are ended here. A name left in assetbundle_async_loading_ would keep the next load of
// that bundle waiting forever.
void AssetBundleManager::stopWork() {
    stopRoutines();
    AssetBundleBatchCopy::Destroy(batch_);
    for (const auto& [name, request] : assetbundle_async_loading_) tzab::abandon(request);
    assetbundle_async_loading_.clear();
}

Routine AssetBundleManager::Preprocess() {
    preprocess_ = std::make_shared<PreprocessInformation>();
    // Both required description files must be there; if either is missing, the launch installs
    // from scratch.
    if (fileExists(Common::GetFileFullName(MainName)) && fileExists(Common::GetFileFullName(ResourcesName))) {
        preprocess_->UpdateState(emPreprocessState::Update);
        co_await PreprocessUpdateNativeAssets();
    } else {
        preprocess_->UpdateState(emPreprocessState::Install);
        co_await PreProcessInstallNativeAssets();
    }
    co_await PreprocessUpdateAllConfig();
    preprocess_->UpdateState(emPreprocessState::Load);
    co_await PreprocessLoad();
    preprocess_->UpdateState(emPreprocessState::Dispose);
    co_await PreprocessDispose();
    preprocess_->UpdateState(IsFailed() ? emPreprocessState::Failed : emPreprocessState::Completed);
    co_await PreprocessFinished();
    preprocess_.reset();
}

// Starts from an empty folder, so nothing of an earlier set survives. A shipped manifest that was
// copied but cannot be read raises no error here; its copy in the installed folder then fails in
// PreprocessLoad.
Routine AssetBundleManager::PreProcessInstallNativeAssets() {
    FileHelper::erase(Common::PATH());
    co_await StartCopyInitialFileToCache(ResourcesName);
    if (const auto shipped = Common::LoadResourcesManifestByPath(Common::GetCacheFileFullName(ResourcesName))) {
        co_await StartBatchCopyInitialFileToNative(shipped->nativeBundles());
    }
    preprocess_->NeedCopyAllConfig = !IsFailed();
}

// A newer package replaces what differs, an equal one only repairs, and an older one changes
// nothing: with 1.3 installed and 1.2 shipped, both lists stay empty and the installed manifests
// are kept. Each error returned here leads PreprocessUpdateAllConfig to delete the description
// files, so the next launch installs afresh.
Routine AssetBundleManager::PreprocessUpdateNativeAssets() {
    const auto installed = Common::LoadResourcesManifest();
    if (!installed) co_return Error(emErrorCode::LoadResourcesManifestFailed, InstalledManifestUnreadable);

    co_await StartCopyInitialFileToCache(ResourcesName);
    if (IsFailed()) co_return;
    const auto shipped = Common::LoadResourcesManifestByPath(Common::GetCacheFileFullName(ResourcesName));
    if (!shipped) co_return Error(emErrorCode::LoadResourcesManifestFailed, "Can't load ResourcesManifest cache file!");

    Names toCopy, toDelete;
    const int order = CompareVersion(installed->Data.strVersion, shipped->Data.strVersion);
    if (order < 0) {
        co_await StartCopyInitialFileToCache(MainName);
        if (IsFailed()) co_return;
        const auto shippedMain = Common::LoadMainManifestByPath(Common::GetCacheFileFullName(MainName));
        if (!shippedMain) co_return Error(emErrorCode::LoadMainManifestFailed, "Can't load MainManifest cache file!");
        ComparisonUtils::CompareAndCalcDifferenceFiles(toCopy, toDelete, Common::LoadMainManifest().get(),
                                                       shippedMain.get(), installed.get(), shipped.get(),
                                                       ComparisonUtils::emCompareMode::OnlyInitial);
        // A new bundle that is not native need not be in the package; the hot update fetches it.
        const Names native = shipped->nativeBundles();
        std::erase_if(toCopy, [&](const std::string& name) {
            return std::ranges::count(native, name) == 0 && !fileExists(Common::GetInitialFileFullName(name));
        });
        // Only a request: the files are copied by the next step, after the bundles, and not if the
        // bundles failed.
        preprocess_->NeedCopyAllConfig = true;
    } else if (order == 0) {
        // The package's bundles are those that the installed manifests describe: a file that differs from them
        // is put back, so that a broken-off update leaves no mixed set behind whatever the server offers next.
        ComparisonUtils::CompareAndCalcRecoverFiles(toCopy, installed.get(), Common::LoadMainManifest().get());
    }
    co_await replaceBundles(toCopy, toDelete);
}

// Deleting counts against both lists: with 3 to delete and 9 to copy it ends at 3 of 12. The batch
// copy then reports its own counts. Names without an installed file are skipped and do not count.
Routine AssetBundleManager::replaceBundles(Names toCopy, Names toDelete) {
    const auto total = static_cast<float>(toCopy.size() + toDelete.size());
    float deleted = 0;
    for (const std::string& name : toDelete) {
        if (!IsExist(name)) continue;
        FileHelper::erase(GetAssetBundlePath(name));
        preprocess_->UpdateProgress(++deleted, total);
        co_await nextFrame();
    }
    co_await StartBatchCopyInitialFileToNative(toCopy);
}

Routine AssetBundleManager::PreprocessUpdateAllConfig() {
    // The optional files go first: with the required ones in place, the next start takes the set for complete.
    static constexpr std::array Rounds{false, true};
    for (const bool required : Rounds) {
        for (std::size_t i = 0; i < Common::CONFIG_NAME_ARRAY.size(); ++i) {
            if (IsFailed() || !preprocess_->NeedCopyAllConfig || Common::CONFIG_REQUIRE_CONDITION_ARRAY[i] != required)
                continue;
            co_await StartCopyInitialFileToNative(Common::CONFIG_NAME_ARRAY[i], required);
        }
    }
    // Without its description files the folder fails the test in Preprocess, so a half-replaced
    // set is installed anew at the next launch.
    if (IsFailed()) Common::deleteInstalledConfig();
}

Routine AssetBundleManager::PreprocessLoad() {
    if (IsFailed()) co_return;
    mainManifest_ = Common::LoadMainManifest();
    resManifest_ = Common::LoadResourcesManifest();
    if (!mainManifest_ || !resManifest_) {
        // Left in place, a damaged file would fail every later start as well.
        Common::deleteInstalledConfig();
        if (!mainManifest_) co_return Error(emErrorCode::LoadMainManifestFailed, "Can't load MainManifest file!");
        co_return Error(emErrorCode::LoadResourcesManifestFailed, InstalledManifestUnreadable);
    }
    resPackages_ = Common::LoadResourcesPackages();

    Names startUp;
    for (const auto& [name, bundle] : resManifest_->Data.AssetBundles) {
        // A start-up bundle that has dependencies is left out, since LoadAssetBundleAsync opens
        // just the one bundle it is given.
        if (bundle.IsStartupLoad && !HasDependencies(name)) startUp.push_back(name);
    }
    for (std::size_t i = 0; i < startUp.size(); ++i) {
        co_await LoadAssetBundleAsync(startUp[i]);
        // The index counts from 0, so 4 bundles show 0, 0.25, 0.5 and 0.75; the call after the
        // loop brings it to 1, also when there are none.
        preprocess_->UpdateProgress(static_cast<float>(i), static_cast<float>(startUp.size()));
    }
    preprocess_->UpdateProgress(1, 1);
}

Routine AssetBundleManager::PreprocessDispose() {
    if (IsFailed()) {
        // A failed launch may already have set one of the manifests, and the getters promise null
        // unless it succeeded.
        UnloadAllAssetBundle(true);
        mainManifest_.reset();
        resManifest_.reset();
        resPackages_.reset();
    }
    FileHelper::erase(Common::CACHE_PATH());
    co_await nextFrame();
}

Routine AssetBundleManager::PreprocessFinished() {
    ready_ = true;
    // Without a failure resManifest_ is set, because PreprocessLoad reports a missing one as an
    // error.
    version_ = IsFailed() ? "" : resManifest_->Data.strVersion;
    // This frame lets others see the final state before Preprocess drops preprocess_.
    co_await nextFrame();
}

// No coroutine itself: it hands on the one from copyInitialFile, which holds its own copies of the
// strings.
Routine AssetBundleManager::StartCopyInitialFileToCache(std::string local_name) {
    return copyInitialFile(local_name, Common::GetCacheFileFullName(local_name), true);
}

Routine AssetBundleManager::StartCopyInitialFileToNative(std::string local_name, bool required) {
    return copyInitialFile(local_name, Common::GetFileFullName(local_name), required);
}

Routine AssetBundleManager::copyInitialFile(std::string local_name, std::string destination, bool required) {
    StreamingAssetsCopy copy;
    co_await copy.Copy(Common::GetInitialFileFullName(local_name), destination);
    // A failed copy of an optional file is ignored and the launch goes on.
    if (required) ErrorWriteFile(copy.resultCode, copy.error.empty() ? local_name : local_name + ", " + copy.error);
}

Routine AssetBundleManager::StartBatchCopyInitialFileToNative(Names files) {
    if (files.empty()) co_return;
    // The callback holds its own reference to the progress record, so it does not depend on
    // preprocess_ staying set.
    const AssetBundleBatchCopy::Callback follow = [information = preprocess_](const AssetBundleBatchCopy& batch) {
        information->UpdateProgress(static_cast<float>(batch.progress), static_cast<float>(batch.total));
    };
    // Kept in a member, not a local, so that stopWork can destroy a batch whose routine was
    // stopped.
    batch_ = AssetBundleBatchCopy::Create();
    co_await batch_->StartBatchCopy(files, follow);
    ErrorWriteFile(batch_->resultCode);
    AssetBundleBatchCopy::Destroy(batch_);
}

}  // namespace game
