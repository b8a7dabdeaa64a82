#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/object.h"
#include "engine/runtime/signal.h"

namespace engine {

class Template;

enum class LoadMode { Single, Additive };

/// A scene load under way.
struct SceneLoad {
    bool done = false;
    float progress = 0;
};

/// The loaded scenes and the objects in them.
///
/// A scene is a template whose root only holds the scene's objects. A load takes effect at the end of a
/// frame, like `destroy`: in single mode every object that is not kept goes, then the new ones are
/// created, and they start in the next frame.
struct Scenes {
    /// Whether an open bundle, the built-in one included, holds the scene.
    static bool canLoad(std::string_view name);
    /// At the end of this frame. A scene that cannot be loaded is logged as an error and changes nothing.
    static void load(std::string_view name, LoadMode mode = LoadMode::Single);
    static void load(std::string name, std::shared_ptr<Template> scene, LoadMode mode = LoadMode::Single);
    /// At the end of the next frame, so that one more frame is drawn first. Null, with an error logged,
    /// when the scene cannot be loaded.
    static std::shared_ptr<const SceneLoad> loadAsync(std::string_view name, LoadMode mode = LoadMode::Single);

    /// The scene last loaded in single mode, which new root objects join.
    static const std::string& activeName();
    /// Raised with a scene's name once its objects are gone.
    static Signal<const std::string&>& unloaded();

    /// Lets the object's root, with all below it, survive scene loads.
    static void keep(Ref<Object> object);
    /// Undoes `keep`: the root goes with the active scene.
    static void release(Ref<Object> object);

    static std::vector<Ref<Object>> roots();
    /// The searches see active objects only, kept ones included, in the order of the tree.
    static Ref<Object> findObject(std::string_view name);
    static std::vector<Ref<Object>> findTagged(std::string_view tag);
    template <class T>
    static Ref<T> findComponent() {
        for (Ref<Object> root : roots()) {
            if (Ref<T> found = root->isActive() ? root->getInChildren<T>() : nullptr) return found;
        }
        return {};
    }
    template <class T>
    static std::vector<Ref<T>> findComponents() {
        std::vector<Ref<T>> all;
        for (Ref<Object> root : roots()) {
            if (!root->isActive()) continue;
            for (Ref<T> found : root->getAllInChildren<T>()) all.push_back(found);
        }
        return all;
    }
};

}  // namespace engine
