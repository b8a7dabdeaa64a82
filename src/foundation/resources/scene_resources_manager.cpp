#include "foundation/resources/scene_resources_manager.h"

#include "foundation/resources/asset_bundle_manager.h"
#include "foundation/resources/manifests.h"
#include "foundation/resources/resources_manager.h"

namespace game {

namespace {

/// Waits for a routine or a scene load on an object of its own, which survives that load.
class RoutineExecutor : public Component {
public:
    static void Create(Routine work, std::function<void()> callback) {
        Ref<Object> object = Object::create("RoutineExecutor");
        Scenes::keep(object);
        Ref<RoutineExecutor> executor = object->add<RoutineExecutor>();
        executor->DoneCallback = std::move(callback);
        executor->start(executor->waitFor(std::move(work)));
    }
    static void Create(std::shared_ptr<SceneLoadRequest> req, std::function<void()> callback) {
        Create(untilDone(std::move(req)), std::move(callback));
    }

private:
    static Routine untilDone(std::shared_ptr<SceneLoadRequest> req) {
        while (!req->IsDone()) co_await nextFrame();
    }
    Routine waitFor(Routine work) {
        co_await std::move(work);
        destroy(object());
        DoneCallback();
    }

    std::function<void()> DoneCallback;
};

}  // namespace

std::shared_ptr<SceneLoadRequest> SceneResourcesManager::LoadSceneAsync(const std::string& scene_name, LoadMode mode) {
    std::shared_ptr<SceneLoadRequest> request;
    LoadSceneAsync(request, scene_name, {}, mode);
    return request;
}

bool SceneResourcesManager::LoadSceneAsync(const std::string& scene_name, Callback callback, LoadMode mode) {
    std::shared_ptr<SceneLoadRequest> request;
    return LoadSceneAsync(request, scene_name, std::move(callback), mode);
}

bool SceneResourcesManager::LoadSceneAsync(std::shared_ptr<SceneLoadRequest>& req, const std::string& scene_name,
                                           Callback callback, LoadMode mode) {
    const emLoadPattern source = LoadPattern->SceneLoadPattern();
    req = source == emLoadPattern::Original ? nullptr : AssetBundleManager::Instance().LoadSceneAsync(scene_name, mode);
    const bool fromBundle = req != nullptr;
    if (!fromBundle && source != emLoadPattern::AssetBundle && Scenes::canLoad(scene_name)) {
        if (auto load = Scenes::loadAsync(scene_name, mode)) req = std::make_shared<SceneLoadRequest>(load);
    }
    if (!req) return false;

    RoutineExecutor::Create(req, [=] {
        if (fromBundle) GenerateSceneObject(scene_name);
        if (callback) callback(scene_name);
    });
    return true;
}

void SceneResourcesManager::GenerateSceneObject(const std::string& scene_name) {
    AssetBundleManager& manager = AssetBundleManager::Instance();
    if (!manager.IsSceneExist(scene_name)) return;
    const std::string configPath = manager.ResManifest()->FindScene(scene_name)->SceneConfigPath;
    const auto text = configPath.empty() ? nullptr : manager.LoadAsset<TextAsset>(configPath);
    SceneConfig config;
    if (!text || !config.LoadFromString(text->bytes)) return;

    for (const SceneConfigData::SceneObject& entry : config.Data.SceneObjects) {
        const auto source = ResourcesManager::Load<Template>(entry.AssetName);
        if (!source) continue;
        const Ref<Object> parent = entry.ParentName.empty() ? nullptr : Scenes::findObject(entry.ParentName);
        source->instantiate(entry.Position, entry.Rotation, parent)->setLocalScale(entry.Scale);
    }
}

}  // namespace game
