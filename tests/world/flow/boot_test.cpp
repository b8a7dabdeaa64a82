/*
 * Starts the whole game through Playtest and follows it from the splash through install and update
 * to the enter screen, also when the server is down, the package is incomplete or the disk is
 * full. Faults are set up before the launch, through settings, folders or a file hook, and some
 * are lifted while the game runs to see it carry on by itself. What the player is told is read
 * from the screen, the rest from the log and the file system.
 */
#include <gmock/gmock.h>

#include "engine/base/settings.h"
#include "engine/net/loopback_server.h"
#include "foundation/resources/common.h"
#include "foundation/resources/resource_server.h"
#include "platform/manager/sdk_manager.h"
#include "support/app/playtest.h"
#include "support/folders.h"
#include "support/sandbox.h"
#include "world/flow/fps_display.h"

namespace game {
namespace {

using namespace test;

// Can be called while the game runs: a later attempt then goes to the new port.
void useResourcePort(int port) { Settings::setText("resourceHost", format("127.0.0.1:{0}", port)); }

TEST(Boot, TheFirstLaunchInstallsAndComesToTheEnterScreen) {
    Playtest game = Playtest::firstLaunch();
    game.wait(1);
    const Ref<Image> picture = Target("bg").get().get<Image>();
    EXPECT_EQ(picture->color().a, 1);
    game.screenshot("splash");
    game.wait(1.9f);
    // After 2.9 seconds in all the picture has faded out, and the install has not yet made its
    // folder.
    EXPECT_EQ(picture->color().a, 0);
    EXPECT_FALSE(std::filesystem::exists(Common::PATH()));

    game.waitForBoot();
    EXPECT_TRUE(std::filesystem::exists(Common::PATH()));
    EXPECT_TRUE(GameConfig::GetMapInfo(1));
    EXPECT_FALSE(Target("UpdatePanel").find());
}

TEST(Boot, WithTheResourceServerDownItRetriesUntilThatIsUp) {
    // The server is a temporary and gone at the end of this statement. Its port remains as an
    // address where nobody listens.
    useResourcePort(LoopbackServer(Sandbox::folder()).port());
    Playtest game = Playtest::launch();
    game.expectLog("InvalidURL");
    const auto saysRetry = [&] { return game.shows("加载失败，请检查网络情况，3秒后自动重试"); };
    ASSERT_TRUE(waitUntil(saysRetry));
    game.screenshot("update_retry");
    // The message promises 3 seconds: after 2.9 it still stands, and within the next half second
    // it has to give way to a new attempt.
    game.wait(2.9f);
    EXPECT_TRUE(saysRetry());
    game.waitFor("a second attempt", std::not_fn(saysRetry), 0.5f);
    ASSERT_TRUE(waitUntil(saysRetry));
    // The screen is kept on as long as the update is under way, and released after the boot.
    EXPECT_TRUE(Application::keepsScreenAwake());

    // The server listens before the setting points to it, so the next attempt cannot come too
    // early.
    const LoopbackServer server(buildFolder() / "package", ResourceServer::BasePath);
    useResourcePort(server.port());
    game.waitFor("a third attempt", std::not_fn(saysRetry));
    game.waitForBoot();
    EXPECT_FALSE(Application::keepsScreenAwake());
}

TEST(Boot, AFailedInstallSaysSoAndGoesNoFurther) {
    Application::Folders folders = Application::folders();
    folders.package = Sandbox::folder() / "package";
    std::filesystem::create_directory(folders.package);
    // The package gets nothing but this, enough for the game to start and show its message but not
    // to install.
    std::filesystem::copy(buildFolder() / "package/BuiltIn", folders.package);
    Application::setFolders(folders);

    Playtest game = Playtest::firstLaunch();
    game.expectLog("");
    ASSERT_TRUE(waitUntil([&] { return game.shows("初始化失败。"); }));
    game.wait(5);
    // The message ends in the name of the error, in letters only.
    EXPECT_THAT(textOf("txt_init"), testing::MatchesRegex("初始化失败。[A-Za-z]+"));
    EXPECT_FALSE(game.log().contains("update start"));
}

/// A disk with no room below one folder until `makeRoom`, which counts the writes there that it refused.
struct FullDisk {
    // The hook holds this object's address, so the disk must stay where it is; its atomic members
    // already rule out copying. While full, a question for free space is refused for any path, the
    // other steps only below the folder, and only those are counted.
    explicit FullDisk(std::string below) : folder(std::move(below)) {
        setFileFaultHook([this](std::string_view step, const Path& path) {
            if (!full) return std::error_code();
            if (step != "space" && !path.string().starts_with(folder)) return std::error_code();
            if (step != "space") ++refused;
            return make_error_code(std::errc::no_space_on_device);
        });
    }
    ~FullDisk() { setFileFaultHook({}); }
    void makeRoom() { full = false; }

    const std::string folder;
    // Atomic because the game's threads call the hook while the test reads and changes these.
    std::atomic<bool> full = true;
    std::atomic<int> refused = 0;
};

/// The player is told that the disk is full, nothing is tried again in vain, and the game goes on once room is made.
void expectAFullDiskToBeToldUntilRoomIsMade(Playtest& game, FullDisk& disk, const std::string& failure) {
    // The checks that end a function early need one that returns void, and they end only this
    // helper, not the test that called it.
    const auto saysFull = [&] { return game.shows("存储空间不足，请清理出一些空间，清理后会自动继续"); };
    ASSERT_TRUE(waitUntil(saysFull));
    EXPECT_TRUE(game.shows(failure));
    game.screenshot(failure.empty() ? "update_disk_full" : "install_disk_full");
    EXPECT_FALSE(game.shows("加载失败，请检查网络情况，3秒后自动重试"));
    // Ten seconds would be time for three of the usual retries, so an unchanged count shows that
    // the game waits for room instead of trying to write.
    const int refused = disk.refused;
    EXPECT_GT(refused, 0);
    game.wait(10);
    EXPECT_TRUE(saysFull());
    EXPECT_EQ(disk.refused, refused) << "tried again with no room";

    disk.makeRoom();
    game.wait(1.5f);
    game.waitForBoot();
    EXPECT_TRUE(GameConfig::GetMapInfo(1));
}

TEST(Boot, AFullDiskAtTheFirstInstallIsToldAndTheInstallGoesOnOnceRoomIsMade) {
    FullDisk disk(Common::PATH());  // outlives the game, whose threads may still ask it
    Playtest game = Playtest::firstLaunch();
    game.expectLog("DiskFull");
    game.expectLog("No space left on device");
    expectAFullDiskToBeToldUntilRoomIsMade(game, disk, "初始化失败。DiskFull");
}

TEST(Boot, ADiskWithNoRoomForTheUpdateIsToldAndTheUpdateGoesOnOnceRoomIsMade) {
    // The game is installed already, and only the updater's cache has no room.
    FullDisk disk(Common::UPDATER_CACHE_PATH());
    Playtest game = Playtest::launch();
    game.expectLog("DiskFull");
    game.expectLog("No space left on device");
    expectAFullDiskToBeToldUntilRoomIsMade(game, disk, "");
    EXPECT_TRUE(game.log().contains("update fail DiskFull"));
}

TEST(Boot, OnlyALogoutLeadsFromAGameBackToTheEnterScreen) {
    Playtest game = Playtest::newGame();
    const auto panelAfter = [&](SDKManager::SDKState report) {
        // Stands in for a report from the SDK. Either first screen ends the wait, so neither may
        // still be open from before; the test goes back into a game between its two calls.
        SDKManager::Instance().state = report;
        game.waitFor("a first screen",
                     [&] { return game.isOpen(UIPanelType::Start) || game.isOpen(UIPanelType::ClickEnterGameOrbi); });
        return game.isOpen(UIPanelType::Start) ? UIPanelType::Start : UIPanelType::ClickEnterGameOrbi;
    };
    EXPECT_EQ(panelAfter(SDKManager::SDKState::switchLogin), UIPanelType::Start);
    EXPECT_FALSE(Scenes::findObject("player") || Scenes::findObject("mainCamera") || Scenes::findObject("GameControl"));

    runFrames();
    game.continueGame(1);
    EXPECT_EQ(panelAfter(SDKManager::SDKState::logout), UIPanelType::ClickEnterGameOrbi);
}

TEST(FPSDisplay, ShowsTheSmoothedFrameTime) {
    Object::create()->add<FPSDisplay>();
    // Time for the smoothing to settle on the steady frame time of 1000 / 60 = 16.7 ms.
    runSeconds(3);
    EXPECT_EQ(textOf("txt_fps"), "16.7 ms (60 fps)");
}

}  // namespace
}  // namespace game
