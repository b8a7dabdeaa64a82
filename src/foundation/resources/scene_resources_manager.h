#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/resources/load_pattern.h"
#include "foundation/resources/load_requests.h"

namespace game {

/// Loads scenes by name (case-sensitive) and places the objects listed for them. Main thread only.
struct SceneResourcesManager {
    /// Gets the scene's name once the scene and its listed objects are there.
    using Callback = std::function<void(const std::string&)>;

    static inline std::shared_ptr<ILoadPattern> LoadPattern = std::make_shared<DefaultLoadPattern>();

    /// Null or false when no source has the scene.
    static std::shared_ptr<SceneLoadRequest> LoadSceneAsync(const std::string& scene_name,
                                                            LoadMode mode = LoadMode::Single);
    static bool LoadSceneAsync(const std::string& scene_name, Callback callback, LoadMode mode = LoadMode::Single);
    static bool LoadSceneAsync(std::shared_ptr<SceneLoadRequest>& req, const std::string& scene_name, Callback callback,
                               LoadMode mode = LoadMode::Single);

    static void GenerateSceneObject(const std::string& scene_name);
};

}  // namespace game
