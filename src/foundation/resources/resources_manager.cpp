#include "foundation/resources/resources_manager.h"

#include "foundation/resources/asset_bundle_manager.h"
#include "foundation/resources/file_helper.h"

namespace game {

std::string ResourcesManager::RESOURCES_PATH() { return Application::folders().package + "/Resources"; }

std::shared_ptr<Asset> ResourcesManager::loadFromBundles(const std::string& asset, bool allowUnloadAssetBundle) {
    if (source() == emLoadPattern::Original) return nullptr;
    return AssetBundleManager::Instance().LoadAsset<Asset>(asset, allowUnloadAssetBundle);
}

std::shared_ptr<Asset> ResourcesManager::loadBuiltIn(const std::string& asset) {
    const std::shared_ptr<Bundle> builtIn = Bundle::builtIn();
    if (!builtIn) return nullptr;
    const std::string bare = FileHelper::GetPathWithoutExtension(asset);
    return builtIn->loadAsset(toLower(FileHelper::AbsoluteToRelativePath(RESOURCES_LOCAL_DIRECTORY, bare)));
}

void ResourcesManager::Unload(const std::string& asset) {
    // Panels unload as they are destroyed, which must not bring a manager to life.
    const Ref<AssetBundleManager> manager = AssetBundleManager::existing();
    if (manager && source() != emLoadPattern::Original) manager->UnloadAsset(asset);
}

std::optional<std::string> ResourcesManager::LoadTextFile(const std::string& file_name) {
    const std::optional<std::string> bytes = LoadByteFile(file_name);
    return bytes ? std::optional(std::string(withoutByteOrderMark(*bytes))) : std::nullopt;
}

std::optional<std::string> ResourcesManager::LoadByteFile(const std::string& file_name) {
    if (!fileExists(file_name)) return std::nullopt;
    std::optional<std::string> bytes = readFile(file_name);
    if (!bytes) Log::error("Cannot read " + file_name);
    return bytes;
}

}  // namespace game
