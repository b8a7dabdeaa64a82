#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/base/files.h"
#include "engine/base/hash.h"

namespace engine {

class Template;

/// Bytes that can be read in any order. Failures throw.
class InputStream {
public:
    virtual ~InputStream() = default;

    /// Null when the file cannot be opened.
    static std::shared_ptr<InputStream> openFile(const Path& path);
    static std::shared_ptr<InputStream> ofBytes(std::string bytes);

    /// Answers how many bytes it read: fewer than `count` only at the end.
    virtual std::size_t read(char* buffer, std::size_t count) = 0;
    virtual void seek(std::int64_t position) = 0;
    virtual std::int64_t position() const = 0;
    virtual std::int64_t length() const = 0;
};

/// The outcome of a load that ends at the start of a later frame.
template <class T>
struct Pending {
    bool done = false;
    std::shared_ptr<T> result;  ///< null when it failed
};

/// A file of packed assets and scenes. While it is open, its scenes can be loaded by name and the
/// documents of other bundles can refer to its assets. Main thread only.
class Bundle {
public:
    /// What an asset's name has before the path by which documents refer to it.
    static constexpr std::string_view ContentRoot = "Assets/Res/";
    static constexpr std::string_view SceneExtension = ".scene";
    /// The built-in bundle's file in the package, and the folder below the content root that it serves.
    static constexpr std::string_view BuiltInFile = "BuiltIn", BuiltInFolder = "builtin/";

    /// Null, with a line in the log, when the bytes are not a whole bundle or were altered. The stream is read
    /// from until the bundle is unloaded.
    static std::shared_ptr<Bundle> open(std::shared_ptr<InputStream> stream);
    static std::shared_ptr<const Pending<Bundle>> openAsync(std::shared_ptr<InputStream> stream);
    /// The package's bundle of what is needed before any other is installed, open for the whole run.
    /// Its assets are named by their path below `BuiltInFolder`, with or without extension.
    /// Null when the package has none.
    static std::shared_ptr<Bundle> builtIn();

    /// The scene of that name (case-sensitive) from any open bundle or the built-in one, or null.
    static std::shared_ptr<Template> loadScene(std::string_view name);
    static bool hasScene(std::string_view name);

    virtual ~Bundle() = default;

    /// Lower-case paths, such as "assets/res/ui/panelmain.prefab".
    virtual std::vector<std::string> assetNames() const = 0;
    /// Null when the bundle lacks the asset or, with a line in the log, when it is damaged. An asset that
    /// is still in use is handed out again, not decoded twice.
    virtual std::shared_ptr<Asset> loadAsset(std::string_view name) = 0;
    virtual std::shared_ptr<const Pending<Asset>> loadAssetAsync(std::string_view name) = 0;
    /// Null also when the asset is of another class.
    template <class T>
    std::shared_ptr<T> load(std::string_view name) {
        return std::dynamic_pointer_cast<T>(loadAsset(name));
    }

    /// Closes the bundle and lets go of its stream. Loaded assets stay valid for those who hold them; with
    /// `forgetLoaded` the engine drops its own hold on them and never hands them out again.
    virtual void unload(bool forgetLoaded) = 0;
};

/// Drops the assets that only the engine still holds.
void unloadUnusedAssets();

/// The list of a set's bundles: the asset "AssetBundleManifest" of its main bundle.
class BundleManifest final : public DocumentAsset {
public:
    static constexpr std::string_view AssetName = "AssetBundleManifest";

    struct Entry {
        std::string hash;  ///< `Hash128::of` the bundle's file as installed, as text
        std::vector<std::string> dependencies;

        void fields(Fields& f) { ENGINE_FIELDS(f, hash, dependencies); }
    };
    OrderedMap<std::string, Entry> bundles;

    void fields(Fields& f) override { ENGINE_FIELDS(f, bundles); }

    std::vector<std::string> allBundles() const;
    /// Direct and indirect ones, each once; empty for an unknown name.
    std::vector<std::string> allDependencies(const std::string& bundle) const;
    /// The zero hash for an unknown name.
    Hash128 hashOf(const std::string& bundle) const;
};

}  // namespace engine
