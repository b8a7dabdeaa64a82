/*
 * Installs packed releases through the game's own launch and update steps and checks which files
 * each step touches. Each test begins with release 1.9 launched, then damages the installation,
 * swaps the package for 1.10 or fetches 1.10 from a server. A launch under a recording hook tells
 * what was written, and the loaded texts tell which release is in use.
 */
#include <gmock/gmock.h>

#include "foundation/resources/common.h"
#include "support/faulty_server.h"
#include "support/foundation/bundle_sets.h"
#include "support/pack/content_folder.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using namespace testing;
using namespace test;

/// Two releases of one game, as the packer makes them: each top folder is a bundle.
struct PackedSets : Test {
    PackedSets() {
        usePackage(packed(first, "1.9"));
        launch();
    }

    // Works on a copy of the options, so the content folder keeps its own version and layout
    // settings.
    static Path packed(const ContentFolder& content, const std::string& version, bool forServer = false) {
        pack::Options options = content.options;
        options.version = version;
        options.forServer = forServer;
        EXPECT_THAT(pack::packContent(options).problems, IsEmpty());
        return options.output;
    }
    // Asks the release that is in use now. A folder it lacks has no first entry, so "added" can be
    // looked up only after the move to 1.10.
    static std::string bundleOf(const std::string& folder) {
        return AssetBundleManager::Instance().FindAllAssetBundleNameByAsset("assets/res/" + folder + "/a.txt").at(0);
    }
    static bool installedIsShipped() { return filesIn(Common::PATH()) == filesIn(Common::INITIAL_PATH()); }
    /// The installed files that the next launch writes.
    static std::vector<std::string> writtenByALaunch() {
        std::mutex mutex;
        std::vector<std::string> names;
        // The hook refers to locals of this function, so it must be cleared before the return. It
        // reports no error, which lets the launch go on as usual.
        setFileFaultHook([&](std::string_view step, const Path& path) {
            const std::scoped_lock lock(mutex);
            if (step == "create" && path.parent_path() == Common::PATH()) names.push_back(path.filename());
            return std::error_code();
        });
        launch();
        setFileFaultHook({});
        return names;
    }
    static void expectSecondRelease() {
        EXPECT_EQ(AssetBundleManager::Instance().strVersion(), "1.10");
        EXPECT_EQ(loadText("same/a.txt") + loadText("changed/a.txt") + loadText("added/a.txt"), "samenewadded");
        EXPECT_EQ(loadText("dropped/a.txt"), "<none>");
    }

    ContentFolder first{{{"same/a.txt", "same"}, {"changed/a.txt", "old"}, {"dropped/a.txt", "dropped"}}};
    ContentFolder second{{{"same/a.txt", "same"}, {"changed/a.txt", "new"}, {"added/a.txt", "added"}}};
};

TEST_F(PackedSets, AreInstalledOnTheFirstStartAndRepairedOnLaterOnes) {
    EXPECT_TRUE(installedIsShipped());
    fs::remove(Common::GetFileFullName(bundleOf("changed")));
    const std::vector<std::string> written = writtenByALaunch();
    // An exact match: nothing besides the missing bundle may be written.
    EXPECT_THAT(written, ElementsAre(bundleOf("changed")));
    EXPECT_EQ(loadText("changed/a.txt"), "old");
}

TEST_F(PackedSets, FollowAnApplicationUpdate) {
    // 1.10 has to count as newer than 1.9, although it sorts before it as text.
    usePackage(packed(second, "1.10"));
    const std::vector<std::string> written = writtenByALaunch();
    EXPECT_THAT(written, AllOf(Contains(bundleOf("changed")), Not(Contains(bundleOf("same")))));
    EXPECT_TRUE(installedIsShipped());
    expectSecondRelease();
}

TEST_F(PackedSets, FollowAHotUpdateAndKeepItOverTheOlderPackage) {
    FaultyServer server(packed(second, "1.10", true));
    ASSERT_EQ(update(server.url()), emErrorCode::None);
    const auto address = [](const std::string& folder) { return "/AssetBundle/" + bundleOf(folder) + ".7z"; };
    EXPECT_THAT(server.paths(),
                AllOf(IsSupersetOf({address("changed"), address("added")}), Not(Contains(address("same")))));
    // The package is still 1.9 here. A launch that preferred it would write its bundles over the
    // downloaded ones.
    EXPECT_THAT(writtenByALaunch(), IsEmpty());
    expectSecondRelease();
}

}  // namespace
}  // namespace game
