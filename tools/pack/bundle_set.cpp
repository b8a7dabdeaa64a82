/*
 * Packs the shipped items of the content into bundles, writes them with the files that describe
 * them, and then clears away what an earlier run left. SetWriter::write first sorts the items into
 * groups; writeOne then packs each group and adds its record to resources_ and manifest_, which
 * are written out only after the last group. Output goes through put, which notes each path in
 * wanted_, and removeLeftovers deletes by that list, so it has to run last.
 */
#include "pack/bundle_set.h"

#include "engine/assets/bundle_writer.h"
#include "engine/assets/scramble.h"
#include "engine/base/compression.h"
#include "engine/base/json.h"
#include "foundation/resources/common.h"
#include "pack/scene_objects.h"

namespace pack {

namespace {

using game::Common;
using Items = std::map<std::string, const Item*>;

constexpr std::string_view VideoFolder = "video/";

/// A scene has a bundle of its own; the other assets share one for each top folder.
std::string bundleFor(const std::string& key) {
    // A key such as icons/a.png falls into the group icons, and one without a slash into top.
    const std::size_t slash = key.find('/');
    const std::string group = isScene(key) ? "scene_" + stemOf(key) : slash == key.npos ? "top" : key.substr(0, slash);
    return group + Common::EXTENSION;
}

std::string bundleOf(const Items& items) {
    // The map yields its items by key, so the order inside a bundle does not depend on how they
    // were gathered.
    std::vector<PackedAsset> assets;
    for (const auto& [key, item] : items) assets.push_back({assetNameOf(item->path), item->bytes});
    return writeBundle(std::move(assets));
}

class SetWriter {
public:
    SetWriter(const Content& content, const Options& options) : content_(content), options_(options) {
        resources_.strVersion = options.version;
        resources_.IsAllNative = true;
        resources_.IsAllCompress = options.forServer;
    }

    int write() {
        std::map<std::string, Items> bundles;
        Items builtIn;
        for (const auto& [key, item] : content_.items) {
            if (!item.isShipped()) continue;
            if (isBuiltIn(key)) {
                // What a built-in asset refers to goes in with it. Such an item, if not built in
                // itself, still gets its place in an ordinary bundle when its own turn comes.
                addWithReferences(key, builtIn);
                continue;
            }
            bundles[bundleFor(key)][key] = &item;
            // Old phones stream a clip from the server and not from its bundle.
            if (key.starts_with(VideoFolder) && key.ends_with(".mp4")) put(options_.output / item.path, item.bytes);
        }
        if (!options_.forServer) put(options_.output / Bundle::BuiltInFile, bundleOf(builtIn));
        for (const auto& [name, items] : bundles) writeOne(name, items);

        put(folder() / Common::MAIN_MANIFEST_FILE_NAME, writeMainBundle(manifest_));
        put(folder() / Common::RESOURCES_MANIFEST_FILE_NAME, toJson(resources_));
        put(folder() / Common::RESOURCES_PACKAGE_FILE_NAME, toJson(game::ResourcesPackagesData{}));
        removeLeftovers(folder());
        removeLeftovers(options_.output / VideoFolder);
        return written_;
    }

private:
    Path folder() const { return options_.output / Common::ROOT_FOLDER_NAME; }

    // Adds the item and, recursively, all that it refers to. A key that is already in the map ends
    // the descent, so shared references are taken once and circular ones do not loop. A reference
    // to an unknown key throws from at.
    void addWithReferences(const std::string& key, Items& items) const {
        const Item& item = content_.items.at(key);
        if (!items.emplace(key, &item).second) return;
        for (const std::string& other : item.references) addWithReferences(other, items);
    }

    void writeOne(const std::string& name, const Items& items) {
        // Size and hash are taken from these scrambled bytes before any compression, so both forms
        // of the set describe the same content. Only CompressSize measures the file as served, and
        // it equals Size when nothing is compressed.
        const std::string bytes = scramble::bundle(bundleOf(items));
        const std::string served = options_.forServer ? lzmaCompress(bytes) : bytes;
        put(folder() / (options_.forServer ? name + ".7z" : name), served);

        // The record keeps the plain name even when the file on disk has .7z added.
        game::ResourcesManifestData::AssetBundle record{.AssetBundleName = name,
                                                        .Size = std::ssize(bytes),
                                                        .CompressSize = std::ssize(served),
                                                        .IsCompress = options_.forServer,
                                                        .IsNative = true};
        std::set<std::string> dependencies;
        for (const auto& [key, item] : items) {
            (isScene(key) ? record.Scenes : record.Assets).push_back(toLower(assetNameOf(key)));
            if (isScene(key)) describeScene(*item);
            for (const std::string& other : item->references) {
                // Built-in assets and those in this same bundle need no other bundle opened. The
                // set keeps one entry for each bundle, however many references lead there.
                if (!isBuiltIn(other) && !items.contains(other)) dependencies.insert(bundleFor(other));
            }
        }
        // The game cannot load from a bundle that it is still opening in the background. An open bundle costs
        // only its index, so the shared ones are opened early and stay open.
        record.IsPermanent = record.Scenes.empty();
        // A shared bundle that depends on another is permanent but is not marked for loading at
        // startup.
        record.IsStartupLoad = record.IsPermanent && dependencies.empty();
        resources_.AssetBundles[name] = record;
        manifest_.bundles[name] = {Hash128::of(bytes).text(), {dependencies.begin(), dependencies.end()}};
    }

    void describeScene(const Item& scene) {
        const std::string objects = objectListPath(scene.path);
        // A scene without an object list is recorded with an empty path for it.
        resources_.Scenes[stemOf(scene.path)] = {stemOf(scene.path), toLower(assetNameOf(scene.path)),
                                                 content_.hasAsset(objects) ? toLower(assetNameOf(objects)) : ""};
    }

    void put(const Path& path, const std::string& bytes) {
        // This comes before the early return because an unchanged file is wanted too; otherwise
        // removeLeftovers would delete it.
        wanted_.insert(path);
        if (readFile(path) == bytes) return;
        writeFile(path, bytes);
        ++written_;
    }

    void removeLeftovers(const Path& below) const {
        // The iterator would throw for a missing folder, which is what a set without clips may
        // have. Only regular files are removed, so emptied folders remain.
        if (!std::filesystem::is_directory(below)) return;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(below)) {
            if (entry.is_regular_file() && !wanted_.contains(entry.path())) removeFile(entry.path());
        }
    }

    const Content& content_;
    const Options& options_;
    BundleManifest manifest_;
    game::ResourcesManifestData resources_;
    std::set<Path> wanted_;
    int written_ = 0;
};

}  // namespace

int writeBundleSet(const Content& content, const Options& options) { return SetWriter(content, options).write(); }

}  // namespace pack
