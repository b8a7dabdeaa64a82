#include <gtest/gtest.h>

#include "support/app/playtest.h"

using namespace game;
using namespace test;

TEST(CharacterPanelMap, MarkerStandsWhereThePlayerDoes) {
    Playtest game = Playtest::newGame({.map = 1});
    const MapInfo& map = *GameConfig::GetMapInfo(1);
    for (int visit = 0; visit < 2; ++visit) {
        game.steer({1, 0, -1}, 2);
        game.tap("btn_bag");
        game.tap("tab_map");
        game.screenshot("actor_map");

        const Area picture = Rect::of(Target("PanelActor/img_map").get()).screenArea();
        const Vec2 share = (Vec2(Target("PanelActor/playerimg").get().position()) - picture.center()) / picture.size();
        EXPECT_NEAR(map.centerx + share.x * map.width, game.position().x, 0.2f);
        EXPECT_NEAR(map.centery + share.y * map.height, game.position().z, 0.2f);
        game.tap("PanelActor/btn_return");
    }
}
