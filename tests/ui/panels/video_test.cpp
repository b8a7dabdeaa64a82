/*
 * Plays one clip through the video panel on a real video device and checks where the player takes
 * it from. Each test opens the panel through `playForAWhile` and then reads the player: a set
 * `clip` means the bundles, a set `url` means a stream. The phone's API level makes the choice, so
 * `Phone` and `updateurl` have to be in place before the panel opens.
 */
#include "desktop/av_video.h"
#include "engine/host/host_calls.h"
#include "engine/media/video_player.h"
#include "engine/net/loopback_server.h"
#include "support/app/panel_test.h"
#include "support/folders.h"
#include "world/flow/update_panel.h"

using namespace game;
using namespace test;

namespace {

struct Phone final : HostCalls {
    explicit Phone(int level) : level(level) {}
    int apiLevel() const override { return level; }
    int level;
};

struct VideoPanel : PanelTest {
    VideoPanel() { VideoDevice::install(std::make_unique<AvVideoDevice>()); }

    static Ref<VideoPlayer> playForAWhile() {
        const auto player = open(UIPanelType::Video, {"convoy.mp4"})->object().getInChildren<VideoPlayer>();
        // A time past two seconds shows that the video advances, not merely that it was opened.
        EXPECT_TRUE(waitUntil([&] { return player->time() > 2; }));
        return player;
    }
};

TEST_F(VideoPanel, PlaysFromTheBundlesUntilItIsClosed) {
    const Ref<VideoPlayer> player = playForAWhile();
    EXPECT_TRUE(player->clip);
    look("video");
    tap("btn_close");
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->clip);
}

TEST_F(VideoPanel, AnOldPhoneStreamsFromTheResourceServer) {
    HostCalls::install(std::make_unique<Phone>(27));
    const LoopbackServer server(buildFolder() / "package");
    UpdatePanel::updateurl = server.url();
    const Ref<VideoPlayer> player = playForAWhile();
    EXPECT_FALSE(player->clip);
    EXPECT_EQ(player->url, server.url() + "/video/convoy.mp4");
}

TEST_F(VideoPanel, ANewerPhonePlaysFromTheBundles) {
    HostCalls::install(std::make_unique<Phone>(28));
    // The test starts no server here, so playback that gets past two seconds cannot be a stream
    // from this address.
    UpdatePanel::updateurl = "http://127.0.0.1:9";
    const Ref<VideoPlayer> player = playForAWhile();
    EXPECT_TRUE(player->clip);
    EXPECT_EQ(player->url, "");
}

}  // namespace
