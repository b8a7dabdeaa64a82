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

void useResourcePort(int port) { Settings::setText("resourceHost", format("127.0.0.1:{0}", port)); }

TEST(Boot, TheFirstLaunchInstallsAndComesToTheEnterScreen) {
    Playtest game = Playtest::firstLaunch();
    game.wait(1);
    const Ref<Image> picture = Target("bg").get().get<Image>();
    EXPECT_EQ(picture->color().a, 1);
    game.screenshot("splash");
    game.wait(1.9f);
    EXPECT_EQ(picture->color().a, 0);
    EXPECT_FALSE(std::filesystem::exists(Common::PATH()));

    game.waitForBoot();
    EXPECT_TRUE(std::filesystem::exists(Common::PATH()));
    EXPECT_TRUE(GameConfig::GetMapInfo(1));
    EXPECT_FALSE(Target("UpdatePanel").find());
}

TEST(Boot, WithTheResourceServerDownItRetriesUntilThatIsUp) {
    useResourcePort(LoopbackServer(Sandbox::folder()).port());
    Playtest game = Playtest::launch();
    game.expectLog("InvalidURL");
    const auto saysRetry = [&] { return game.shows("加载失败，请检查网络情况，3秒后自动重试"); };
    ASSERT_TRUE(waitUntil(saysRetry));
    game.screenshot("update_retry");
    game.wait(2.9f);
    EXPECT_TRUE(saysRetry());
    game.waitFor("a second attempt", std::not_fn(saysRetry), 0.5f);
    ASSERT_TRUE(waitUntil(saysRetry));
    EXPECT_TRUE(Application::keepsScreenAwake());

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
    std::filesystem::copy(buildFolder() / "package/BuiltIn", folders.package);
    Application::setFolders(folders);

    Playtest game = Playtest::firstLaunch();
    game.expectLog("");
    ASSERT_TRUE(waitUntil([&] { return game.shows("初始化失败。"); }));
    game.wait(5);
    EXPECT_THAT(textOf("txt_init"), testing::MatchesRegex("初始化失败。[A-Za-z]+"));
    EXPECT_FALSE(game.log().contains("update start"));
}

TEST(Boot, OnlyALogoutLeadsFromAGameBackToTheEnterScreen) {
    Playtest game = Playtest::newGame();
    const auto panelAfter = [&](SDKManager::SDKState report) {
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
    runSeconds(3);
    EXPECT_EQ(textOf("txt_fps"), "16.7 ms (60 fps)");
}

}  // namespace
}  // namespace game
