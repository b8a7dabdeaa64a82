#include "foundation/resources/common.h"

#include <algorithm>

#include "foundation/resources/file_helper.h"
#include "foundation/resources/tzab.h"

namespace game {

std::shared_ptr<BundleManifest> Common::LoadMainManifestByPath(const std::string& full_name) {
    const std::shared_ptr<InputStream> file = InputStream::openFile(full_name);
    const std::shared_ptr<Bundle> bundle = file ? Bundle::open(file) : nullptr;
    if (!bundle) return nullptr;
    std::shared_ptr<BundleManifest> manifest = bundle->load<BundleManifest>(BundleManifest::AssetName);
    tzab::unload(bundle, false);
    if (!manifest) return nullptr;

    for (const auto& [name, entry] : manifest->bundles) {
        if (isSafeRelativePath(name) && std::ranges::all_of(entry.dependencies, isSafeRelativePath)) continue;
        Log::error(format("{0}: the bundle \"{1}\" has or needs a name that is not allowed", full_name, name));
        return nullptr;
    }
    return manifest;
}

std::shared_ptr<BundleManifest> Common::LoadMainManifest() {
    return LoadMainManifestByPath(GetFileFullName(MAIN_MANIFEST_FILE_NAME));
}

std::shared_ptr<ResourcesManifest> Common::LoadResourcesManifestByPath(const std::string& full_name) {
    auto manifest = std::make_shared<ResourcesManifest>();
    return manifest->Load(full_name) ? manifest : nullptr;
}

std::shared_ptr<ResourcesManifest> Common::LoadResourcesManifest() {
    return LoadResourcesManifestByPath(GetFileFullName(RESOURCES_MANIFEST_FILE_NAME));
}

std::shared_ptr<ResourcesPackages> Common::LoadResourcesPackagesByPath(const std::string& full_name) {
    auto packages = std::make_shared<ResourcesPackages>();
    packages->Load(full_name);
    return packages;
}

std::shared_ptr<ResourcesPackages> Common::LoadResourcesPackages() {
    return LoadResourcesPackagesByPath(GetFileFullName(RESOURCES_PACKAGE_FILE_NAME));
}

void Common::deleteInstalledConfig() {
    for (const char* name : CONFIG_NAME_ARRAY) FileHelper::erase(GetFileFullName(name));
}

std::string Common::CalcAssetBundleDownloadURL(const std::string& url) {
    return url + (url.ends_with('/') ? "" : "/") + ROOT_FOLDER_NAME + "/";
}

std::string Common::CovertCommonPath(const std::string& path) { return replaceAll(path, "\\", "/"); }

}  // namespace game
