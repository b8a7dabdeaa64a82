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

struct OldPhone final : HostCalls {
    int apiLevel() const override { return 27; }
};

struct VideoPanel : PanelTest {
    VideoPanel() { VideoDevice::install(std::make_unique<AvVideoDevice>()); }

    static Ref<VideoPlayer> playForAWhile() {
        const auto player = open(UIPanelType::Video, {"convoy.mp4"})->object().getInChildren<VideoPlayer>();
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
    HostCalls::install(std::make_unique<OldPhone>());
    const LoopbackServer server(buildFolder() / "package");
    UpdatePanel::updateurl = server.url();
    EXPECT_FALSE(playForAWhile()->clip);
}

}  // namespace
