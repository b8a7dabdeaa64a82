/*
 * Loads assets out of bundles and keeps count of who needs which bundle. A load picks a bundle
 * that holds the asset, opens its dependencies, then the bundle itself, and each opening adds one
 * to that bundle's count. The counts are either given back at once or held under the asset's name
 * until it is unloaded. Bundles that the manifest calls permanent live in a separate map without
 * counts. The functions that unload bundles directly pass over the counts.
 */
#include "foundation/resources/asset_bundle_manager.h"

#include <algorithm>

#include "foundation/resources/common.h"
#include "foundation/resources/tzab.h"

namespace game {

std::shared_ptr<Asset> AssetBundleManager::loadAnyAsset(const std::string& asset, bool unload_assetbundle) {
    if (!serves()) return nullptr;
    try {
        // `UnloadAsset` lowers the case in the same way, so both use the same key for the held
        // counts.
        const std::string path = toLower(asset);
        const std::string name = chooseBundle(path);
        if (name.empty()) {
            Log::warning("AssetBundle can't find. Asset name is (" + path + ")!");
            return nullptr;
        }
        // Dependencies are opened first, so that they are in place when the asset is read from its
        // bundle.
        if (!LoadDependenciesAssetBundle(name)) return nullptr;
        const std::shared_ptr<Bundle> bundle = LoadAssetBundle(name);
        if (!bundle) {
            Log::warning("AssetBundleManager.LoadAsset is falid !!!\n" + name);
            return nullptr;
        }
        std::shared_ptr<Asset> loaded = bundle->loadAsset(path);
        // Runs even when the bundle gave no asset, so the counts just taken are still given back
        // or recorded.
        releaseOrHold(path, name, unload_assetbundle);
        return loaded;
    } catch (const std::exception& failure) {
        logLoadFailure(failure);
        return nullptr;
    }
}

void AssetBundleManager::logLoadFailure(const std::exception& failure) {
    Log::error(format("AssetBundleManager.LoadAsset is falid!\n{0}", failure.what()));
}

// Takes the first bundle, in the manifest's order, that is on disk with all its dependencies; an
// incomplete one is passed over in favour of the next. Nothing is opened here.
std::string AssetBundleManager::chooseBundle(const std::string& asset) const {
    for (const std::string& name : FindAllAssetBundleNameByAsset(asset)) {
        if (CanLoadAssetBundleAndDependencies(name)) return name;
    }
    return "";
}

bool AssetBundleManager::CanLoadAssetBundleAndDependencies(const std::string& name) const {
    if (name.empty() || !mainManifest_) return false;
    if (!IsExist(name)) {
        Log::info("ab文件不存在 " + GetAssetBundlePath(name));
        return false;
    }
    for (const std::string& dependency : GetAllDependencies(name)) {
        // A dependency that is already open needs no file, whereas the bundle itself must be on
        // disk in either case.
        if (FindLoadedAssetBundle(dependency) || IsExist(dependency)) continue;
        Log::info("ab文件" + GetAssetBundlePath(name) + "\n 的ab依赖文件不存在 " + GetAssetBundlePath(dependency));
        return false;
    }
    return true;
}

bool AssetBundleManager::LoadDependenciesAssetBundle(const std::string& name) {
    for (const std::string& dependency : GetAllDependencies(name)) {
        if (LoadAssetBundle(dependency)) continue;
        Log::warning(name + "'s Dependencie AssetBundle can't find. Name is (" + dependency + ")!");
        return false;
    }
    return true;
}

// Every successful call adds one to the count of a bundle that is not permanent, even if it was
// already open, so each call needs a matching release.
std::shared_ptr<Bundle> AssetBundleManager::LoadAssetBundle(const std::string& name) {
    if (name.empty()) return nullptr;
    // A bundle that is being loaded asynchronously is refused and not opened a second time.
    if (assetbundle_async_loading_.contains(name)) {
        Log::warning("LoadAssetBundle fail !!!" + name);
        return nullptr;
    }
    std::shared_ptr<Bundle> bundle = FindLoadedAssetBundle(name);
    if (!bundle) bundle = tzab::loadBundle(GetAssetBundlePath(name));
    if (bundle) SaveAssetBundle(name, bundle);
    return bundle;
}

void AssetBundleManager::SaveAssetBundle(const std::string& name, std::shared_ptr<Bundle> bundle) {
    if (resManifest_ && resManifest_->IsPermanent(name)) {
        // Leaves an entry that is already there as it is, so repeated loads of a permanent bundle
        // change nothing.
        assetbundle_permanent_.try_emplace(name, std::move(bundle));
    } else {
        SaveAssetBundleToCache(name, std::move(bundle));
    }
}

void AssetBundleManager::SaveAssetBundleToCache(const std::string& name, std::shared_ptr<Bundle> bundle) {
    // A missing entry is created here, so the first load and later ones take the same path.
    Cache& entry = assetbundle_cache_[name];
    entry = {entry.RefCount + 1, std::move(bundle)};
}

// Remembers which bundle served the asset, so that the release goes to that one even if another
// would be chosen by then.
void AssetBundleManager::SaveAssetDependency(const std::string& asset, const std::string& bundle) {
    AssetDependCache& entry = asset_dependency_cache_[asset];
    entry = {entry.RefCount + 1, bundle};
}

// Closes the bundle when the last count goes: from 2 to 1 it stays open, from 1 to 0 it is closed.
// Permanent and unknown names are not in this map and are ignored.
void AssetBundleManager::DisposeAssetBundleCache(const std::string& name, bool unload_all_loaded_objects) {
    const auto entry = assetbundle_cache_.find(name);
    if (entry != assetbundle_cache_.end() && --entry->second.RefCount == 0) {
        closeBundle(name, unload_all_loaded_objects);
    }
}

void AssetBundleManager::DisposeAssetBundleCache(const Names& names, bool unload_all_loaded_objects) {
    for (const std::string& name : names) DisposeAssetBundleCache(name, unload_all_loaded_objects);
}

void AssetBundleManager::releaseOrHold(const std::string& asset, const std::string& bundle, bool release) {
    if (!release) return SaveAssetDependency(asset, bundle);
    // False keeps the objects already loaded, among them the asset about to be returned to the
    // caller.
    DisposeAssetBundleCache(GetAllDependencies(bundle), false);
    DisposeAssetBundleCache(bundle, false);
}

// Gives back one load. If an asset was loaded and held twice from a bundle with one dependency,
// all three counts are 2; the first call lowers each to 1, the second closes both bundles. Calls
// for an asset that is not held do nothing.
void AssetBundleManager::releaseHeld(const std::string& asset) {
    const auto entry = asset_dependency_cache_.find(asset);
    if (entry == asset_dependency_cache_.end()) return;
    // Copied, because the entry may be erased on the next line while its bundle name is still
    // needed.
    const std::string bundle = entry->second.RefAssetBundleName;
    if (--entry->second.RefCount == 0) asset_dependency_cache_.erase(entry);
    // True also unloads what was loaded from the bundle, once its count reaches zero.
    DisposeAssetBundleCache(bundle, true);
    DisposeAssetBundleCache(GetAllDependencies(bundle), true);
}

// Closes the bundle whatever its count, and looks among the permanent ones too. Returns whether it
// was open.
bool AssetBundleManager::closeBundle(const std::string& name, bool unload_all_loaded_objects) {
    // Taking the entry out of the map first means that a closed bundle cannot be found as loaded.
    if (const auto counted = assetbundle_cache_.extract(name)) {
        tzab::unload(counted.mapped().RefAssetBundle, unload_all_loaded_objects);
        return true;
    }
    const auto permanent = assetbundle_permanent_.extract(name);
    if (permanent) tzab::unload(permanent.mapped(), unload_all_loaded_objects);
    return !permanent.empty();
}

void AssetBundleManager::UnloadAsset(const std::string& asset) { releaseHeld(toLower(asset)); }

// The scene's name is used as it stands, with no change of case.
void AssetBundleManager::UnloadScene(const std::string& scene_name) { releaseHeld(scene_name); }

void AssetBundleManager::UnloadAssetBundle(const std::string& assetbundleName, bool unload_all_dependencies_ab,
                                           bool unload_all_loaded_objects) {
    // If the bundle was not open, its dependencies are left alone even when they were asked for.
    if (!closeBundle(assetbundleName, unload_all_loaded_objects) || !unload_all_dependencies_ab) return;
    // Dependencies are closed regardless of their counts, so other bundles that use them lose them
    // as well.
    for (const std::string& name : GetAllDependencies(assetbundleName)) closeBundle(name, unload_all_loaded_objects);
}

void AssetBundleManager::UnloadAllAssetBundle(bool unload_all_loaded_objects) {
    UnloadAssetBundleCache(unload_all_loaded_objects);
    UnloadAssetBundlePermanent(unload_all_loaded_objects);
}

void AssetBundleManager::UnloadAssetBundleCache(bool unload_all_loaded_objects) {
    for (const auto& [name, entry] : assetbundle_cache_) tzab::unload(entry.RefAssetBundle, unload_all_loaded_objects);
    assetbundle_cache_.clear();
}

void AssetBundleManager::UnloadAssetBundlePermanent(bool unload_all_loaded_objects) {
    for (const auto& [name, bundle] : assetbundle_permanent_) tzab::unload(bundle, unload_all_loaded_objects);
    assetbundle_permanent_.clear();
}

std::string AssetBundleManager::GetAssetBundlePath(const std::string& assetbundlename) {
    return Common::GetFileFullName(assetbundlename);
}

// Asks for the file on disk, not whether the bundle is open.
bool AssetBundleManager::IsExist(const std::string& assetbundlename) const {
    return !assetbundlename.empty() && fileExists(GetAssetBundlePath(assetbundlename));
}

// One bundle file that holds the asset is enough; dependencies are not checked, so a load can
// still fail.
bool AssetBundleManager::IsAssetExist(const std::string& asset) const {
    return std::ranges::any_of(FindAllAssetBundleNameByAsset(asset),
                               [&](const std::string& name) { return IsExist(name); });
}

// Consults the manifest only; the bundle's file may be absent.
bool AssetBundleManager::IsSceneExist(const std::string& scene_name) const {
    return !FindAssetBundleNameByScene(scene_name).empty();
}

AssetBundleManager::Names AssetBundleManager::FindAllAssetBundleNameByAsset(const std::string& asset) const {
    return resManifest_ ? resManifest_->GetAllAssetBundleName(asset) : Names{};
}

std::string AssetBundleManager::FindAssetBundleNameByScene(const std::string& scene_name) const {
    return resManifest_ ? resManifest_->GetAssetBundleNameBySceneLevelName(scene_name) : "";
}

AssetBundleManager::Names AssetBundleManager::FindAllAssetNames(const std::string& assetbundlename) {
    // Listing the names opens the bundle if need be and adds to its count like any other load.
    const std::shared_ptr<Bundle> bundle = LoadAssetBundle(assetbundlename);
    return bundle ? bundle->assetNames() : Names{};
}

AssetBundleManager::Names AssetBundleManager::FindAllAssetBundleFilesNameByPackage(
    const std::string& package_name) const {
    const auto* package = resPackages_ ? resPackages_->Find(package_name) : nullptr;
    if (!package) return {};
    Names names;
    for (const std::string& asset : package->AssetList) {
        const Names holders = FindAllAssetBundleNameByAsset(asset);
        // Only the first holder of each asset is taken, and each bundle is listed once. Assets
        // held by (a, b), (a) and (c) give a, c.
        if (!holders.empty() && std::ranges::count(names, holders.front()) == 0) names.push_back(holders.front());
    }
    return names;
}

// Without a main manifest the answer is the same as for a bundle with no dependencies.
AssetBundleManager::Names AssetBundleManager::GetAllDependencies(const std::string& assetbundlename) const {
    return mainManifest_ ? mainManifest_->allDependencies(assetbundlename) : Names{};
}

bool AssetBundleManager::HasDependencies(const std::string& assetbundlename) const {
    return !GetAllDependencies(assetbundlename).empty();
}

// A pure lookup that leaves the counts alone. Without a main manifest nothing is reported as
// loaded, even if bundles are open.
std::shared_ptr<Bundle> AssetBundleManager::FindLoadedAssetBundle(const std::string& assetbundlename) const {
    if (!mainManifest_) return nullptr;
    const auto permanent = assetbundle_permanent_.find(assetbundlename);
    if (permanent != assetbundle_permanent_.end()) return permanent->second;
    const auto counted = assetbundle_cache_.find(assetbundlename);
    return counted == assetbundle_cache_.end() ? nullptr : counted->second.RefAssetBundle;
}

}  // namespace game
