#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/bundle.h"
#include "foundation/resources/error_code.h"
#include "foundation/resources/load_requests.h"
#include "foundation/singleton.h"

namespace game {

class AssetBundleBatchCopy;
class ResourcesManifest;
struct ResourcesPackages;

/// The one place where bundles are opened and closed. Permanent bundles stay open; all others are counted.
/// It launches when it is created, by installing the shipped set, and refuses every load until that has
/// ended well. Asset paths are full ones, in any case. Main thread only.
class AssetBundleManager : public MonoSingleton<AssetBundleManager>, public ErrorState {
public:
    using Names = std::vector<std::string>;

    static constexpr bool IsPlatformSupport = true;

    enum class emPreprocessState : int { None, Install, Update, Load, Dispose, Completed, Failed };

    /// The step that a launch is in, and how far that step has come.
    struct PreprocessInformation {
        emPreprocessState State = emPreprocessState::None;
        float Progress = 0;
        float Total = 1;
        bool NeedCopyAllConfig = false;

        void UpdateState(emPreprocessState state);
        void UpdateProgress(float value, float total);
        /// From 0 to 1.
        float CurrentStateProgressPercent() const { return Total == 0 ? 0 : Progress / Total; }
    };

    AssetBundleManager() : ErrorState("AssetBundleManager") {}

    // Life cycle.

    void Launch();
    /// Stops every load and closes every bundle.
    void ShutDown();
    /// False while a launch is under way.
    bool Relaunch();
    /// The launch has ended, well or badly: see `IsFailed`.
    bool IsReady() const { return ready_; }
    bool WaitForLaunch() const { return ready_; }
    /// Null from one frame after the launch. A copy that is held keeps the final state.
    std::shared_ptr<const PreprocessInformation> preprocessInformation() const { return preprocess_; }

    // The installed set; empty or null unless a launch has succeeded.

    const std::string& strVersion() const { return version_; }
    std::shared_ptr<const BundleManifest> MainManifest() const { return mainManifest_; }
    std::shared_ptr<const ResourcesManifest> ResManifest() const { return resManifest_; }
    std::shared_ptr<const ResourcesPackages> ResPackages() const { return resPackages_; }

    /// -1, 0 or 1, by the dotted whole numbers from the left; a piece that is no number counts as 0.
    /// An empty `ver1` is always the smaller.
    static int CompareVersion(const std::string& ver1, const std::string& ver2);

    // Loading. Each answers null when it fails. With `unload_assetbundle` the bundles are released as soon
    // as the load is done; otherwise they stay open until `UnloadAsset` or `UnloadScene`.

    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& asset, bool unload_assetbundle = true) {
        return std::dynamic_pointer_cast<T>(loadAnyAsset(asset, unload_assetbundle));
    }
    std::shared_ptr<AssetLoadRequest> LoadAssetAsync(const std::string& asset, bool unload_assetbundle = true);
    std::shared_ptr<SceneLoadRequest> LoadSceneAsync(const std::string& scene_name, LoadMode mode = LoadMode::Single,
                                                     bool unload_assetbundle = true);
    /// Scenes load only over several frames, so this always refuses.
    bool LoadScene(const std::string&, LoadMode, bool, bool) { return false; }

    // Releasing.

    void UnloadAsset(const std::string& asset);
    void UnloadScene(const std::string& scene_name);
    /// Closes a bundle whatever its count.
    void UnloadAssetBundle(const std::string& assetbundleName, bool unload_all_dependencies_ab,
                           bool unload_all_loaded_objects);
    void UnloadAllAssetBundle(bool unload_all_loaded_objects);
    void UnloadAssetBundleCache(bool unload_all_loaded_objects);
    void UnloadAssetBundlePermanent(bool unload_all_loaded_objects);

    // Queries. They take asset paths exactly as the manifest has them, in lower case.

    static std::string GetAssetBundlePath(const std::string& assetbundlename);
    /// The bundle's file is installed.
    bool IsExist(const std::string& assetbundlename) const;
    bool IsAssetExist(const std::string& asset) const;
    bool IsSceneExist(const std::string& scene_name) const;
    Names FindAllAssetBundleNameByAsset(const std::string& asset) const;
    std::string FindAssetBundleNameByScene(const std::string& scene_name) const;
    /// Opens the bundle and keeps a reference on it.
    Names FindAllAssetNames(const std::string& assetbundlename);
    Names FindAllAssetBundleFilesNameByPackage(const std::string& package_name) const;
    /// Direct and indirect ones.
    Names GetAllDependencies(const std::string& assetbundlename) const;
    bool HasDependencies(const std::string& assetbundlename) const;
    /// Null when it is not open.
    std::shared_ptr<Bundle> FindLoadedAssetBundle(const std::string& assetbundlename) const;

    void created() override { Launch(); }
    void destroyed() override { ShutDown(); }

private:
    struct Cache {
        int RefCount = 0;
        std::shared_ptr<Bundle> RefAssetBundle;
    };
    struct AssetDependCache {
        int RefCount = 0;
        std::string RefAssetBundleName;
    };

    // Opening and counting: asset_bundle_manager.cpp.

    bool serves() const { return IsPlatformSupport && ready_ && !IsFailed(); }
    std::shared_ptr<Asset> loadAnyAsset(const std::string& asset, bool unload_assetbundle);
    static void logLoadFailure(const std::exception& failure);
    std::string chooseBundle(const std::string& asset) const;
    bool CanLoadAssetBundleAndDependencies(const std::string& name) const;
    bool LoadDependenciesAssetBundle(const std::string& name);
    std::shared_ptr<Bundle> LoadAssetBundle(const std::string& name);
    void SaveAssetBundle(const std::string& name, std::shared_ptr<Bundle> bundle);
    void SaveAssetBundleToCache(const std::string& name, std::shared_ptr<Bundle> bundle);
    void SaveAssetDependency(const std::string& asset, const std::string& bundle);
    void DisposeAssetBundleCache(const std::string& name, bool unload_all_loaded_objects);
    void DisposeAssetBundleCache(const Names& names, bool unload_all_loaded_objects);
    void releaseOrHold(const std::string& asset, const std::string& bundle, bool release);
    void releaseHeld(const std::string& asset);
    bool closeBundle(const std::string& name, bool unload_all_loaded_objects);

    // Loads over several frames: asset_bundle_manager_async.cpp.

    Routine LoadAssetBundleAsync(std::string name);
    Routine openBundlesOf(std::shared_ptr<AsyncLoader> loader);
    Routine StartLoadAssetAsync(std::shared_ptr<AssetAsyncLoader> loader);
    Routine StartLoadSceneAsync(std::shared_ptr<SceneAsyncLoader> loader);

    // The launch: asset_bundle_manager_launch.cpp.

    void stopWork();
    Routine Preprocess();
    Routine PreProcessInstallNativeAssets();
    Routine PreprocessUpdateNativeAssets();
    Routine PreprocessUpdateAllConfig();
    Routine PreprocessLoad();
    Routine PreprocessDispose();
    Routine PreprocessFinished();
    Routine replaceBundles(Names toCopy, Names toDelete);
    Routine StartCopyInitialFileToCache(std::string local_name);
    Routine StartCopyInitialFileToNative(std::string local_name, bool required);
    Routine copyInitialFile(std::string local_name, std::string destination, bool required);
    Routine StartBatchCopyInitialFileToNative(Names files);

    bool ready_ = false;
    std::string version_;
    std::shared_ptr<BundleManifest> mainManifest_;
    std::shared_ptr<ResourcesManifest> resManifest_;
    std::shared_ptr<ResourcesPackages> resPackages_;
    std::shared_ptr<PreprocessInformation> preprocess_;
    Ref<AssetBundleBatchCopy> batch_;

    std::map<std::string, std::shared_ptr<Bundle>> assetbundle_permanent_;
    std::map<std::string, Cache> assetbundle_cache_;
    std::map<std::string, AssetDependCache> asset_dependency_cache_;
    std::map<std::string, std::shared_ptr<const Pending<Bundle>>> assetbundle_async_loading_;
};

}  // namespace game
