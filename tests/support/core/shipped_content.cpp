/*
 * Brings up the game's real content in steps that build on each other: link the files, launch the
 * bundle manager, read the tables. Failures of the launch or the tables end in an exception.
 */
#include "support/core/shipped_content.h"

#include "core/config/game_config.h"
#include "foundation/resources/asset_bundle_manager.h"
#include "foundation/resources/common.h"
#include "support/frames.h"

namespace test {

namespace fs = std::filesystem;
using namespace game;

// Links spare each test the copying. Installed files are replaced, never written to, so the package is safe.
void linkShippedSet() {
    // Whatever already stands at that path counts as installed and is left as it is.
    if (fs::exists(Common::PATH())) return;
    // The link targets must be absolute, since a relative one would be resolved from the link's
    // own folder.
    const fs::path shipped = fs::absolute(Common::INITIAL_PATH());
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(shipped)) {
        if (!file.is_regular_file()) continue;
        const fs::path link = Common::PATH() / file.path().lexically_relative(shipped);
        fs::create_directories(link.parent_path());
        fs::create_symlink(file.path(), link);
    }
}

void launchShippedContent() {
    linkShippedSet();
    AssetBundleManager& manager = AssetBundleManager::Instance();
    // Being ready does not mean success, so the failure flag is checked after the wait.
    if (!waitUntil([&] { return manager.IsReady(); }) || manager.IsFailed()) {
        throw std::runtime_error("the shipped bundles did not launch: " + enumName(manager.ErrorCode()));
    }
}

void loadShippedTables() {
    launchShippedContent();
    GameConfig& config = GameConfig::Instance();
    config.startLoad();
    if (!runUntil([&] { return config.isLoaded(); })) throw std::runtime_error("the shipped tables did not load");
}

}  // namespace test
