/*
 * Loads assets and scenes over several frames. A public call fills a loader, starts a routine on
 * it and returns a request around the same loader, so that both share one state. The routine opens
 * the dependencies and then the bundle, one after the other, loads from it and passes the bundle
 * to releaseOrHold. Routines that want the same bundle meet in assetbundle_async_loading_, which
 * keeps them from opening it twice.
 */
#include "foundation/resources/asset_bundle_manager.h"
#include "foundation/resources/tzab.h"

namespace game {

std::shared_ptr<AssetLoadRequest> AssetBundleManager::LoadAssetAsync(const std::string& asset,
                                                                     bool unload_assetbundle) {
    if (!serves()) return nullptr;
    auto loader = std::make_shared<AssetAsyncLoader>();
    loader->AssetName = toLower(asset);
    loader->OrignalAssetName = asset;
    loader->AssetBundleName = chooseBundle(loader->AssetName);
    loader->UnloadAssetBundle = unload_assetbundle;
    if (loader->AssetBundleName.empty()) return nullptr;
    start(StartLoadAssetAsync(loader));
    return std::make_shared<AssetLoadRequest>(loader);
}

std::shared_ptr<SceneLoadRequest> AssetBundleManager::LoadSceneAsync(const std::string& scene_name, LoadMode mode,
                                                                     bool unload_assetbundle) {
    if (!serves()) return nullptr;
    auto loader = std::make_shared<SceneAsyncLoader>();
    loader->SceneName = scene_name;
    loader->LoadMode = mode;
    loader->AssetBundleName = FindAssetBundleNameByScene(scene_name);
    loader->UnloadAssetBundle = unload_assetbundle;
    if (loader->AssetBundleName.empty()) return nullptr;
    start(StartLoadSceneAsync(loader));
    return std::make_shared<SceneLoadRequest>(loader);
}

// A second routine that wants the same bundle waits for the first, then finds it open and saves it
// again. If the first load failed, the waiter tries for itself. The name is taken by value because
// the routine can outlive the caller's string.
Routine AssetBundleManager::LoadAssetBundleAsync(std::string name) {
    if (name.empty()) co_return;
    while (assetbundle_async_loading_.contains(name)) co_await nextFrame();
    if (std::shared_ptr<Bundle> open = FindLoadedAssetBundle(name)) {
        SaveAssetBundle(name, open);
        co_return;
    }

    tzab::Request request;
    try {
        request = tzab::loadBundleAsync(GetAssetBundlePath(name));
    } catch (const std::exception& failure) {
        logLoadFailure(failure);
    }
    if (!request) co_return;
    // Nothing suspends between the wait above and this line, so two routines cannot both register
    // one name.
    assetbundle_async_loading_.emplace(name, request);
    while (!request->done) co_await nextFrame();
    tzab::asyncLoadDone(request);
    if (request->result) SaveAssetBundle(name, request->result);
    assetbundle_async_loading_.erase(name);
}

// With two dependencies there are 3 names and 4 steps, so Progress goes 0.25, 0.5, 0.75; the
// caller sets the final 1.
Routine AssetBundleManager::openBundlesOf(std::shared_ptr<AsyncLoader> loader) {
    Names names = GetAllDependencies(loader->AssetBundleName);
    names.push_back(loader->AssetBundleName);
    const auto steps = static_cast<float>(names.size() + 1);  // the last is the load itself
    float done = 0;
    for (const std::string& name : names) {
        co_await LoadAssetBundleAsync(name);
        loader->Progress = ++done / steps;
    }
}

Routine AssetBundleManager::StartLoadAssetAsync(std::shared_ptr<AssetAsyncLoader> loader) {
    co_await openBundlesOf(loader);
    if (const std::shared_ptr<Bundle> bundle = FindLoadedAssetBundle(loader->AssetBundleName)) {
        const auto load = bundle->loadAssetAsync(loader->AssetName);
        while (!load->done) co_await nextFrame();
        loader->Asset = load->result;
        releaseOrHold(loader->AssetName, loader->AssetBundleName, loader->UnloadAssetBundle);
        loader->Progress = 1;
    }
    // Set even when the bundle did not open, or whoever waits for the loader would wait forever.
    loader->IsDone = true;
}

Routine AssetBundleManager::StartLoadSceneAsync(std::shared_ptr<SceneAsyncLoader> loader) {
    co_await openBundlesOf(loader);
    // A null load skips the wait, and the loader still ends as done.
    const auto load = Scenes::loadAsync(loader->SceneName, loader->LoadMode);
    while (load && !load->done) co_await nextFrame();
    releaseOrHold(loader->SceneName, loader->AssetBundleName, loader->UnloadAssetBundle);
    loader->Progress = 1;
    loader->IsDone = true;
}

}  // namespace game
