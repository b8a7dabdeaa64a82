#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/resources/asset_bundle_manager.h"
#include "foundation/resources/updater.h"

/// Small sets of bundles written by hand, and the steps that install and update them.
namespace test {

struct TestBundle {
    std::string name;
    std::map<std::string, std::string> assets;  ///< packed bytes by their path below the content root
    std::vector<std::string> dependencies;
    bool native = true, compressed = false, permanent = false, startUp = false;
};

/// Replaces the folder "AssetBundle" of `folder` with a set. The scene "x.scene" lists its objects in
/// "x.sceneConfig.txt".
void writeSet(const engine::Path& folder, const std::string& version, const std::vector<TestBundle>& bundles);

/// Makes a folder the application's package.
void usePackage(const engine::Path& folder);
/// Writes a set to the sandbox's folder "package" and uses that.
void ship(const std::string& version, const std::vector<TestBundle>& bundles);

/// Launches the bundle manager, anew if there is one, and waits until that has ended.
game::AssetBundleManager& launch();
engine::Ref<game::Updater> startUpdate(const std::string& url);
/// Runs a whole hot update on a new updater.
game::emErrorCode update(const std::string& url);

/// The text asset at a path below the content root, or "<none>".
std::string loadText(const std::string& path);
/// The bytes of every file below a folder, by relative path.
std::map<std::string, std::string> filesIn(const engine::Path& folder);
/// Bytes that do not compress, the same for the same seed.
std::string noise(std::size_t size, unsigned seed = 1);

}  // namespace test
