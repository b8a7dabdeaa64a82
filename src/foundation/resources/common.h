#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/runtime/application.h"
#include "foundation/resources/manifests.h"

namespace game {

/// The base folders of the resource store.
struct Platform {
    static std::string STREAMING_ASSETS_PATH() { return Application::folders().package; }
    static std::string PERSISTENT_DATA_PATH() { return Application::folders().data; }
    static std::string CACHE_ASSETS_PATH() { return Application::folders().data; }
};

/// Where bundles and their description files live, and how the latter are loaded.
struct Common {
    static constexpr const char* ROOT_FOLDER_NAME = "AssetBundle";
    static constexpr const char* MAIN_MANIFEST_FILE_NAME = "AssetBundle";
    static constexpr const char* RESOURCES_MANIFEST_FILE_NAME = "ResourcesManifest.cfg";
    static constexpr const char* RESOURCES_PACKAGE_FILE_NAME = "ResourcesPackage.cfg";
    static constexpr const char* PROJECT_ASSET_ROOT_NAME = "Assets";
    static constexpr const char* EXTENSION = "_ab";
    static constexpr const char* NATIVE_MANIFEST_EXTENSION = ".manifest";

    /// The description files, and whether a set must have each.
    static constexpr std::array CONFIG_NAME_ARRAY{MAIN_MANIFEST_FILE_NAME, RESOURCES_MANIFEST_FILE_NAME,
                                                  RESOURCES_PACKAGE_FILE_NAME};
    static constexpr std::array CONFIG_REQUIRE_CONDITION_ARRAY{true, true, false};

    /// The installed set: the only folder that bundles are loaded from.
    static std::string PATH() { return Platform::PERSISTENT_DATA_PATH() + "/" + ROOT_FOLDER_NAME; }
    /// The set shipped in the package.
    static std::string INITIAL_PATH() { return Platform::STREAMING_ASSETS_PATH() + "/" + ROOT_FOLDER_NAME; }
    /// The scratch folders of the launch and of the hot update.
    static std::string CACHE_PATH() { return PATH() + "/Cache"; }
    static std::string UPDATER_CACHE_PATH() { return PATH() + "/UpdaterCache"; }
    static std::string DOWNLOADCACHE_FILE_PATH() { return UPDATER_CACHE_PATH() + "/DownloadCache.cfg"; }

    static std::string GetFileFullName(const std::string& file) { return PATH() + "/" + file; }
    static std::string GetInitialFileFullName(const std::string& file) { return INITIAL_PATH() + "/" + file; }
    static std::string GetCacheFileFullName(const std::string& file) { return CACHE_PATH() + "/" + file; }
    static std::string GetUpdaterCacheFileFullName(const std::string& file) {
        return UPDATER_CACHE_PATH() + "/" + file;
    }

    /// A name that a bundle may have: one file of the installed folder that is none of the set's own files
    /// (the description files, the scratch folders, a transfer's or an unpacking's files), in any case.
    static bool IsBundleName(std::string_view name);
    /// Names that only the case tells apart are one file on some devices.
    static bool HaveCaseClash(const std::vector<std::string>& names);

    /// A manifest is null when its file is missing or damaged, or names a bundle that `IsBundleName` refuses.
    static std::shared_ptr<BundleManifest> LoadMainManifestByPath(const std::string& full_name);
    static std::shared_ptr<BundleManifest> LoadMainManifest();
    static std::shared_ptr<ResourcesManifest> LoadResourcesManifestByPath(const std::string& full_name);
    static std::shared_ptr<ResourcesManifest> LoadResourcesManifest();
    /// Never null: empty when the file is missing or damaged.
    static std::shared_ptr<ResourcesPackages> LoadResourcesPackagesByPath(const std::string& full_name);
    static std::shared_ptr<ResourcesPackages> LoadResourcesPackages();
    /// Removes the installed description files, so that the next start installs afresh.
    static void deleteInstalledConfig();

    /// The address of the bundle folder below a server's base address, with a closing slash.
    static std::string CalcAssetBundleDownloadURL(const std::string& url);
    static std::string CovertCommonPath(const std::string& path);
};

}  // namespace game
