#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/template.h"
#include "foundation/prelude.h"
#include "foundation/resources/load_pattern.h"

namespace game {

/// Loads assets by path, whatever its case. A load never throws: it answers null, and the log says why.
/// Main thread only.
class ResourcesManager {
public:
    static constexpr const char* RESOURCES_LOCAL_DIRECTORY = "Assets/Resources/";
    static std::string RESOURCES_PATH();
    static std::string RESOURCES_DIRECTORY() { return RESOURCES_PATH() + "/"; }

    static inline std::shared_ptr<ILoadPattern> LoadPattern = std::make_shared<DefaultLoadPattern>();

    /// By the path below the content root: `LoadRes<Template>("ui/PanelMain.prefab")`.
    template <class T>
    static std::shared_ptr<T> LoadRes(const std::string& path, bool allowUnloadAssetBundle = true) {
        return Load<T>("Assets/Res/" + path, allowUnloadAssetBundle);
    }

    /// By the full path. Without `allowUnloadAssetBundle` the asset's bundle stays open until `Unload`.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& asset, bool allowUnloadAssetBundle = true) {
        if (auto found = std::dynamic_pointer_cast<T>(loadFromBundles(asset, allowUnloadAssetBundle))) return found;
        return source() == emLoadPattern::AssetBundle ? nullptr : LoadFromResources<T>(asset);
    }

    /// From the package's built-in resources, whatever the load pattern.
    template <class T>
    static std::shared_ptr<T> LoadFromResources(const std::string& asset) {
        return std::dynamic_pointer_cast<T>(loadBuiltIn(asset));
    }

    static void Unload(const std::string& asset);

    /// Plain files, not assets.
    static std::optional<std::string> LoadTextFile(const std::string& file_name);
    static std::optional<std::string> LoadByteFile(const std::string& file_name);

private:
    static emLoadPattern source() { return LoadPattern->ResourcesLoadPattern(); }
    static std::shared_ptr<Asset> loadFromBundles(const std::string& asset, bool allowUnloadAssetBundle);
    static std::shared_ptr<Asset> loadBuiltIn(const std::string& asset);
};

}  // namespace game
