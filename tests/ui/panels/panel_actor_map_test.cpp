/*
 * Checks the map page of the character panel by working backwards: a sign's place on the drawn
 * picture is turned into world coordinates and compared with the player or with the save points in
 * the config table. Both tests open the page twice, so that anything left over from the first
 * visit would show.
 */
#include <gtest/gtest.h>

#include "support/app/playtest.h"

using namespace game;
using namespace test;

TEST(CharacterPanelMap, MarkerStandsWhereThePlayerDoes) {
    Playtest game = Playtest::newGame({.map = 1});
    const MapInfo& map = *GameConfig::GetMapInfo(1);
    for (int visit = 0; visit < 2; ++visit) {
        // The player walks on before each visit, so the marker has to move as well.
        game.steer({1, 0, -1}, 2);
        game.tap("btn_bag");
        game.tap("tab_map");
        game.screenshot("actor_map");

        const Area picture = Rect::of(Target("PanelActor/img_map").get()).screenArea();
        // The offset from the picture's centre as a fraction of its size, from -0.5 to 0.5. A
        // marker a quarter of the width to the right gives 0.25, which stands for x = centerx +
        // 0.25 * width.
        const Vec2 share = (Vec2(Target("PanelActor/playerimg").get().position()) - picture.center()) / picture.size();
        EXPECT_NEAR(map.centerx + share.x * map.width, game.position().x, 0.2f);
        // The picture's vertical axis is the world's z, so centery and height are measured along
        // z.
        EXPECT_NEAR(map.centery + share.y * map.height, game.position().z, 0.2f);
        game.tap("PanelActor/btn_return");
    }
}

TEST(CharacterPanelMap, ShowsEverySavePointOnceAndTheMarkerOverThem) {
    Playtest game = Playtest::newGame({.map = 1});
    const MapInfo& map = *GameConfig::GetMapInfo(1);
    std::vector<const MapObjInfo*> saves;
    for (const auto& [id, row] : GameConfig::m_mapObjInfoList) {
        if (row.mapsrc == map.id && row.type == OperationIconType::save) saves.push_back(&row);
    }
    ASSERT_FALSE(saves.empty());
    for (int visit = 0; visit < 2; ++visit) {
        game.tap("btn_bag");
        game.tap("tab_map");
        runFrames(2);
        Object& image = Target("PanelActor/img_map").get();
        const Area picture = Rect::of(image).screenArea();
        std::vector<Vec2> signs;
        for (Object* child : image.childrenView()) {
            if (!child->name().starts_with("savepoint_")) continue;
            const Vec2 share = (Vec2(child->position()) - picture.center()) / picture.size();
            signs.push_back({map.centerx + share.x * map.width, map.centery + share.y * map.height});
        }
        // The count must match on the second visit too, which fails if signs are added again
        // without removing the old ones. It also gives meaning to the search below, which alone
        // would accept surplus signs.
        ASSERT_EQ(signs.size(), saves.size()) << "visit " << visit;
        for (const MapObjInfo* save : saves) {
            EXPECT_TRUE(std::ranges::any_of(signs,
                                            [&](Vec2 at) {
                                                return glm::distance(at, {save->x, save->z}) < 0.5f;
                                            }))
                << save->x << ", " << save->z;
        }
        // Children are drawn in order, so the last one lies on top.
        EXPECT_EQ(image.childrenView().back()->name(), "playerimg") << "the marker is drawn over the signs";
        game.screenshot("actor_map_saves");
        game.tap("PanelActor/btn_return");
    }
}
