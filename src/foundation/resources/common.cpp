/*
 * Loads the description files of a bundle set and decides which bundle names are allowed. The main
 * manifest is itself an asset inside a bundle, and it is handed out only after its names pass
 * IsBundleName and HaveCaseClash. Those names become file names in the installed folder, where
 * bundles are copied and deleted, so one bad name refuses the whole manifest.
 */
#include "foundation/resources/common.h"

#include <algorithm>
#include <set>

#include "foundation/resources/compress.h"
#include "foundation/resources/download_content.h"
#include "foundation/resources/file_helper.h"
#include "foundation/resources/tzab.h"

namespace game {

std::shared_ptr<BundleManifest> Common::LoadMainManifestByPath(const std::string& full_name) {
    const std::shared_ptr<InputStream> file = InputStream::openFile(full_name);
    const std::shared_ptr<Bundle> bundle = file ? Bundle::open(file) : nullptr;
    if (!bundle) return nullptr;
    std::shared_ptr<BundleManifest> manifest = bundle->load<BundleManifest>(BundleManifest::AssetName);
    // Only the bundle is closed here; the manifest taken from it is still used below and returned.
    tzab::unload(bundle, false);
    if (!manifest) return nullptr;

    std::vector<std::string> names;
    for (const auto& [name, entry] : manifest->bundles) {
        names.push_back(name);
        // Dependencies are checked too, since they are opened by name just like the bundles
        // themselves.
        if (IsBundleName(name) && std::ranges::all_of(entry.dependencies, IsBundleName)) continue;
        Log::error(format("{0}: the bundle \"{1}\" has or needs a name that is not allowed", full_name, name));
        return nullptr;
    }
    if (HaveCaseClash(names)) {
        Log::error(full_name + ": two bundles have names that differ only in case");
        return nullptr;
    }
    return manifest;
}

bool Common::IsBundleName(std::string_view name) {
    // Written in lower case because the lowered name is compared with them: "Cache" is refused,
    // "cache2" is not. They must follow the file and folder names in Common.
    static constexpr std::array Reserved{"assetbundle", "resourcesmanifest.cfg", "resourcespackage.cfg", "cache",
                                         "updatercache"};
    if (!isPlainName(name)) return false;
    const std::string lower = toLower(name);
    if (std::ranges::count(Reserved, lower) > 0) return false;
    // A transfer writes beside its target under this ending, and a compressed bundle is named with the other.
    return !lower.ends_with(DownloadContent::TEMP_EXTENSION_NAME) && !Compress::IsCompressFile(lower);
}

// "ui_ab" and "UI_ab" both become "ui_ab", so the second insert fails and the answer is true. An
// exact duplicate counts as a clash as well.
bool Common::HaveCaseClash(const std::vector<std::string>& names) {
    std::set<std::string> seen;
    return std::ranges::any_of(names, [&](const std::string& name) { return !seen.insert(toLower(name)).second; });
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
    // The result of Load is not asked for, because this file is optional in a set.
    packages->Load(full_name);
    return packages;
}

std::shared_ptr<ResourcesPackages> Common::LoadResourcesPackages() {
    return LoadResourcesPackagesByPath(GetFileFullName(RESOURCES_PACKAGE_FILE_NAME));
}

// The bundles themselves stay; Preprocess then finds no manifests and has the install step erase
// the whole folder.
void Common::deleteInstalledConfig() {
    for (const char* name : CONFIG_NAME_ARRAY) FileHelper::erase(GetFileFullName(name));
}

// Both "base" and "base/" give "base/AssetBundle/".
std::string Common::CalcAssetBundleDownloadURL(const std::string& url) {
    return url + (url.ends_with('/') ? "" : "/") + ROOT_FOLDER_NAME + "/";
}

std::string Common::CovertCommonPath(const std::string& path) { return replaceAll(path, "\\", "/"); }

}  // namespace game
