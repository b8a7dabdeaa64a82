#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/resources/json_file.h"

/// The JSON files that describe a set of bundles. The packer writes them, apart from the resume list.
namespace game {

/// A record with the file that holds it.
template <class Record>
struct JsonDocument {
    Record Data;

    /// False, changing nothing, when the file is missing or malformed.
    bool Load(const std::string& file_name) { return JsonFileReader::ReadFromFile(Data, file_name); }
    bool Save(const std::string& file_name) const { return JsonFileWriter::WriteToFile(Data, file_name); }
};

/// "ResourcesManifest.cfg"
struct ResourcesManifestData {
    struct AssetBundle {
        std::string AssetBundleName;      ///< also its file name and its key
        std::vector<std::string> Assets;  ///< in lower case, such as "assets/res/ui/panelmain.prefab"
        std::vector<std::string> Scenes;  ///< the `ScenePath` of each scene it holds
        std::int64_t Size = 0;
        std::int64_t CompressSize = 0;
        bool IsCompress = false;     ///< the server holds it as its name + ".7z"
        bool IsNative = false;       ///< shipped in the package and installed at launch
        bool IsPermanent = false;    ///< once open, it stays open
        bool IsStartupLoad = false;  ///< permanent, and opened at launch when it has no dependencies

        void fields(Fields& f) {
            ENGINE_FIELDS(f, AssetBundleName, Assets, Scenes, Size, CompressSize, IsCompress, IsNative, IsPermanent,
                          IsStartupLoad);
        }
    };

    struct Scene {
        std::string SceneLevelName;   ///< what it is loaded by, and its key; case-sensitive
        std::string ScenePath;        ///< as listed in a bundle's `Scenes`
        std::string SceneConfigPath;  ///< the asset that holds its `SceneConfigData`; may be empty

        void fields(Fields& f) { ENGINE_FIELDS(f, SceneLevelName, ScenePath, SceneConfigPath); }
    };

    int Version = 0;
    std::string strVersion;  ///< dotted whole numbers, such as "1.0.12"
    bool IsAllNative = false;
    bool IsAllCompress = false;
    OrderedMap<std::string, AssetBundle> AssetBundles;
    OrderedMap<std::string, Scene> Scenes;

    void fields(Fields& f) { ENGINE_FIELDS(f, Version, strVersion, IsAllNative, IsAllCompress, AssetBundles, Scenes); }
};

class ResourcesManifest : public JsonDocument<ResourcesManifestData> {
public:
    /// Also refuses a manifest with a bundle name that `Common::IsBundleName` refuses, a record whose name is not
    /// its key, or two names that only the case tells apart.
    bool Load(const std::string& file_name);
    /// Makes the lookups by asset and scene follow `Data`; `Load` calls it.
    void Build();

    // The lookups answer null, an empty list, an empty name or 0 for what the manifest lacks.

    const ResourcesManifestData::AssetBundle* Find(const std::string& assetbundlename) const;
    const ResourcesManifestData::Scene* FindScene(const std::string& scene_name) const;
    /// Every bundle that lists the asset, in the manifest's order.
    std::vector<std::string> GetAllAssetBundleName(const std::string& asset) const;
    std::string GetAssetBundleNameByScene(const std::string& scene_path) const;
    std::string GetAssetBundleNameBySceneLevelName(const std::string& scene_name) const;
    bool IsPermanent(const std::string& assetbundlename) const;
    std::int64_t GetAssetBundleSize(const std::string& name) const;
    std::int64_t GetAssetBundleCompressSize(const std::string& name) const;
    /// The bundles that are native by their own flag or by `IsAllNative`.
    std::vector<std::string> nativeBundles() const;

private:
    std::unordered_map<std::string, std::vector<std::string>> AssetTable;
    std::unordered_map<std::string, std::string> SceneTable;
};

/// "ResourcesPackage.cfg": named groups of assets.
struct ResourcesPackagesData {
    struct Package {
        std::string Name;
        std::vector<std::string> AssetList;

        void fields(Fields& f) { ENGINE_FIELDS(f, Name, AssetList); }
    };
    OrderedMap<std::string, Package> Packages;

    void fields(Fields& f) { ENGINE_FIELDS(f, Packages); }
};

struct ResourcesPackages : JsonDocument<ResourcesPackagesData> {
    const ResourcesPackagesData::Package* Find(const std::string& name) const;
};

/// "DownloadCache.cfg": the bundles that an unfinished hot update has already fetched.
struct DownloadCacheData {
    struct AssetBundle {
        std::string AssetBundleName;
        std::string Hash;

        void fields(Fields& f) { ENGINE_FIELDS(f, AssetBundleName, Hash); }
    };
    OrderedMap<std::string, AssetBundle> AssetBundles;

    void fields(Fields& f) { ENGINE_FIELDS(f, AssetBundles); }
};

struct DownloadCache : JsonDocument<DownloadCacheData> {
    bool HasData() const { return !Data.AssetBundles.empty(); }
    bool IsExist(const std::string& assetbundle) const { return Data.AssetBundles.contains(assetbundle); }
    std::optional<std::string> GetHash(const std::string& assetbundle) const;
};

/// The objects to place in a scene once it has loaded.
struct SceneConfigData {
    struct SceneObject {
        std::string AssetName;  ///< the full asset path of a template
        Vec3 Position;          ///< in the world
        Vec3 Scale{1};          ///< local
        Quat Rotation;          ///< in the world
        std::string ParentName;

        void fields(Fields& f) { ENGINE_FIELDS(f, AssetName, Position, Scale, Rotation, ParentName); }
    };
    std::string LevelName;
    std::vector<SceneObject> SceneObjects;

    void fields(Fields& f) { ENGINE_FIELDS(f, LevelName, SceneObjects); }
};

struct SceneConfig : JsonDocument<SceneConfigData> {
    static constexpr const char* EXTENSION_NAME = ".txt";
    static std::string GetSceneConfigPath(const std::string& scene_path) {
        return scene_path + "Config" + EXTENSION_NAME;
    }

    bool LoadFromString(std::string_view str) { return JsonFileReader::ReadFromString(Data, str); }
};

}  // namespace game
