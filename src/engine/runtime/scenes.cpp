/*
 * Queues scene loads, carries them out later, and searches the tree of live objects. Each request
 * is stamped with the frame from which it is due; `runSceneLoads` takes the due ones out and
 * performs them in the order asked. A single load first clears away the roots that are not kept,
 * then the template is instantiated. The queue, the scene names and the unload signal sit in one
 * shared state.
 */
#include "engine/runtime/scenes.h"

#include "engine/assets/bundle.h"
#include "engine/assets/template.h"
#include "engine/base/log.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/world.h"

namespace engine {

namespace {

struct Request {
    std::string name;
    std::shared_ptr<Template> scene;
    LoadMode mode;
    // The first frame count at which the load is due: the current one for `load`, one more for
    // `loadAsync`.
    int frame;
    // Shared with the caller of `loadAsync`, so copies of the request still report to the same
    // object.
    std::shared_ptr<SceneLoad> status = std::make_shared<SceneLoad>();
};

struct State {
    std::string activeName;
    std::vector<std::string> loadedNames;
    std::vector<Request> requests;
    Signal<const std::string&> unloaded;
};

State& state() {
    static State& instance = *new State;
    return instance;
}

std::shared_ptr<Template> sceneNamed(std::string_view name) {
    std::shared_ptr<Template> scene = Bundle::loadScene(name);
    if (!scene) Log::error("The scene \"" + std::string(name) + "\" cannot be loaded");
    return scene;
}

void unloadAll() {
    World& world = World::get();
    // What a dying object creates belongs to the old scene too.
    auto doomRoots = [&] {
        bool any = false;
        for (Object* root : world.roots) {
            if (root->isKept()) continue;
            world.doom(root);
            any = true;
        }
        return any;
    };
    while (doomRoots()) world.destroyDoomed();
    // The list is emptied before the first handler runs. Each name is guarded by itself, so a
    // throw while one is announced does not hold back the others.
    for (const std::string& name : std::exchange(state().loadedNames, {})) guarded([&] { state().unloaded(name); });
}

void carryOut(const Request& request) {
    if (request.mode == LoadMode::Single) {
        unloadAll();
        state().activeName = request.name;
    }
    state().loadedNames.push_back(request.name);
    guarded([&] { request.scene->instantiateAsScene(); });
    *request.status = {.done = true, .progress = 1};
}

// Visits parents before children and returns false once `goOn` does, which ends the whole walk. An
// inactive object is skipped with everything below it, and the walk goes on.
template <class Visit>
bool walkActive(std::span<Object* const> objects, const Visit& goOn) {
    for (Object* object : objects) {
        if (object->isActive() && !(goOn(*object) && walkActive(object->childrenView(), goOn))) return false;
    }
    return true;
}

}  // namespace

void runSceneLoads() {
    // Due requests are taken out first, because callbacks during a load may queue more. Those
    // carry the current frame count and wait for the next call.
    std::vector<Request> due;
    std::erase_if(state().requests, [&](const Request& request) {
        if (request.frame <= Time::frameCount()) due.push_back(request);
        return request.frame <= Time::frameCount();
    });
    for (const Request& request : due) carryOut(request);
}

bool Scenes::canLoad(std::string_view name) { return Bundle::hasScene(name); }

void Scenes::load(std::string_view name, LoadMode mode) {
    if (auto scene = sceneNamed(name)) load(std::string(name), std::move(scene), mode);
}

void Scenes::load(std::string name, std::shared_ptr<Template> scene, LoadMode mode) {
    state().requests.push_back({std::move(name), std::move(scene), mode, Time::frameCount()});
}

std::shared_ptr<const SceneLoad> Scenes::loadAsync(std::string_view name, LoadMode mode) {
    auto scene = sceneNamed(name);
    if (!scene) return nullptr;
    state().requests.push_back({std::string(name), std::move(scene), mode, Time::frameCount() + 1});
    return state().requests.back().status;
}

const std::string& Scenes::activeName() { return state().activeName; }
Signal<const std::string&>& Scenes::unloaded() { return state().unloaded; }

void Scenes::keep(Ref<Object> object) { object->root()->kept_ = true; }
void Scenes::release(Ref<Object> object) { object->root()->kept_ = false; }

std::vector<Ref<Object>> Scenes::roots() { return {World::get().roots.begin(), World::get().roots.end()}; }

Ref<Object> Scenes::findObject(std::string_view name) {
    Ref<Object> found;
    walkActive(World::get().roots, [&](Object& object) {
        if (object.name() == name) found = object;
        return !found;
    });
    return found;
}

std::vector<Ref<Object>> Scenes::findTagged(std::string_view tag) {
    std::vector<Ref<Object>> found;
    walkActive(World::get().roots, [&](Object& object) {
        if (object.tag() == tag) found.push_back(object);
        return true;
    });
    return found;
}

}  // namespace engine
