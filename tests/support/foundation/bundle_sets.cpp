/*
 * Writes sets of bundles to disk and drives the real launch and update code over them. ship writes
 * a set into the sandbox and makes it the package; launch and update then run frames until the
 * manager or updater has finished, and throw if that never happens. loadText and filesIn show what
 * came of it.
 */
#include "support/foundation/bundle_sets.h"

#include <random>

#include "engine/assets/bundle_writer.h"
#include "engine/assets/scramble.h"
#include "foundation/resources/common.h"
#include "foundation/resources/compress.h"
#include "foundation/resources/resources_manager.h"
#include "support/frames.h"
#include "support/sandbox.h"

namespace test {

namespace fs = std::filesystem;
using namespace game;

void writeSet(const Path& folder, const std::string& version, const std::vector<TestBundle>& bundles) {
    const Path root = folder / Common::ROOT_FOLDER_NAME;
    // The old set goes first, so that no bundle of an earlier version is left among the new ones.
    fs::remove_all(root);
    BundleManifest main;
    ResourcesManifest resources;
    resources.Data.strVersion = version;

    for (const TestBundle& bundle : bundles) {
        auto& record = resources.Data.AssetBundles[bundle.name];
        record = {.AssetBundleName = bundle.name,
                  .IsCompress = bundle.compressed,
                  .IsNative = bundle.native,
                  .IsPermanent = bundle.permanent,
                  .IsStartupLoad = bundle.startUp};
        std::vector<PackedAsset> assets;
        for (const auto& [path, bytes] : bundle.assets) {
            // "ui/a.txt" is packed as "Assets/Res/ui/a.txt" but listed in lower case, as
            // "assets/res/ui/a.txt". Scenes keep their case.
            const std::string name = "Assets/Res/" + path;
            assets.push_back({name, bytes});
            record.Assets.push_back(toLower(name));
            if (!path.ends_with(".scene")) continue;
            // Scenes are keyed by bare file name, "maps/x.scene" as "x", so two with the same name
            // in one set would overwrite each other.
            const std::string level = Path(path).stem();
            record.Scenes.push_back(name);
            resources.Data.Scenes[level] = {level, name, SceneConfig::GetSceneConfigPath(name)};
        }

        const std::string file = scramble::bundle(writeBundle(std::move(assets)));
        writeFile(root / bundle.name, file);
        // Size and the hash below both describe the scrambled bundle before compression;
        // CompressSize is measured from the compressed file, which therefore has to be written
        // first.
        record.Size = std::ssize(file);
        if (bundle.compressed) {
            Compress::CompressFile(root / bundle.name);
            record.CompressSize =
                static_cast<std::int64_t>(fs::file_size(Compress::GetCompressFileName(root / bundle.name)));
        }
        main.bundles[bundle.name] = {Hash128::of(file).text(), bundle.dependencies};
    }
    writeFile(root / Common::MAIN_MANIFEST_FILE_NAME, writeMainBundle(main));
    resources.Save(root / Common::RESOURCES_MANIFEST_FILE_NAME);
}

void usePackage(const Path& folder) {
    Application::Folders folders = Application::folders();
    folders.package = folder;
    Application::setFolders(folders);
}

void ship(const std::string& version, const std::vector<TestBundle>& bundles) {
    writeSet(Sandbox::folder() / "package", version, bundles);
    usePackage(Sandbox::folder() / "package");
}

AssetBundleManager& launch() {
    AssetBundleManager& manager = AssetBundleManager::Instance();
    manager.Relaunch();
    // The end of the wait says that the launch is over, not that it succeeded, so callers that
    // care must ask the manager for its error.
    if (!waitUntil([&] { return manager.IsReady(); })) throw std::runtime_error("the launch never ended");
    return manager;
}

Ref<Updater> startUpdate(const std::string& url) {
    const Ref<Updater> updater = Object::create("update")->add<Updater>();
    if (!updater->StartUpdate(url)) throw std::runtime_error("the update was refused");
    return updater;
}

emErrorCode update(const std::string& url) {
    const Ref<Updater> updater = startUpdate(url);
    if (!waitUntil([&] { return updater->IsDone(); })) throw std::runtime_error("the update never ended");
    // The code is read before the updater's object is destroyed, and frames run afterwards so that
    // the next update starts without it.
    const emErrorCode code = updater->ErrorCode();
    destroy(updater->object());
    runFrames();
    return code;
}

std::string loadText(const std::string& path) {
    const auto text = ResourcesManager::LoadRes<TextAsset>(path);
    return text ? text->bytes : "<none>";
}

std::map<std::string, std::string> filesIn(const Path& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files[entry.path().lexically_relative(folder)] = readFile(entry).value();
    }
    return files;
}

std::string noise(std::size_t size, unsigned seed) {
    // The standard fixes this generator's sequence, so a seed gives the same bytes on all
    // platforms. Seed 0 is replaced by 1 and gives the same bytes as 1.
    std::minstd_rand random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() >> 8);
    return bytes;
}

}  // namespace test
