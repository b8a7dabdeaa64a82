#include <gtest/gtest.h>

#include "core/config/game_config.h"
#include "engine/ui/rect.h"
#include "support/app/playtest.h"
#include "support/ui_driver.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

constexpr int Bike = 1004, Camp = 1, Woods = 3;
const std::string Sign = "motorbike_1004";

GameData& data() { return GameData::inst(); }

/// Where on the ground a sign of the map's picture stands, from its place on the picture.
Vec3 groundOf(Object& sign, Object& picture, int map) {
    const MapInfo& info = *GameConfig::GetMapInfo(map);
    const Vec2 at = Rect::of(sign).anchoredPosition() * info.height / Rect::of(picture).height();
    return {info.centerx + at.x, 0, info.centery + at.y};
}

float apart(Vec3 a, Vec3 b) { return glm::distance(Vec2(a.x, a.z), Vec2(b.x, b.z)); }

/// The bike's sign on the picture shows where the bike stands, to a metre.
void expectSignAt(const Target& picture, int map, Vec3 bike, const char* where) {
    const Ref<Object> sign = picture.get().find(Sign);
    ASSERT_TRUE(sign && sign->isActive()) << "no sign of the bike on the " << where;
    EXPECT_LT(apart(groundOf(*sign, picture.get(), map), bike), 1.0f) << where;
}

Vec3 parkedAt() { return data().getOPIconData(Bike, true)->position(); }

// A newcomer's task said that the motorbike waits where he last got off it; from the edge of the forest where it stood,
// neither the map nor the minimap showed where that was. Both show the bike where it stands, and not while he rides it.
TEST(ParkedMotorbike, IsShownOnTheMapAndTheMinimapWhereItStands) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    data().getOPIconData(Bike, true)->m_param[0] = GameConfig::motorOilMax;
    const Target minimap("btn_minimap/img_map"), map("PanelMap/img_map");

    expectSignAt(minimap, Camp, parkedAt(), "minimap where the camp keeps it");
    game.use(Bike);
    game.tap("btn_geton");
    game.waitFor("the saddle", [&] { return game.player().AnimState() == EPS_MOTORBIKE_IDLE; });
    {
        const Finger throttle("btn_motor_up");
        game.wait(1.5f);
    }
    game.wait(1);
    const Ref<Object> ridden = minimap.get().find(Sign);
    EXPECT_FALSE(ridden && ridden->isActive()) << "a sign stays behind the bike he rides";
    game.tap("btn_motor_off");
    game.waitFor("both feet on the ground", [&] { return !game.player().isRide(); });
    game.wait(0.5f);
    const MapObjInfo& row = *GameConfig::getMapObjInfo(Bike);
    ASSERT_GT(apart(parkedAt(), {row.x, 0, row.z}), 3.0f) << "the bike did not move";
    expectSignAt(minimap, Camp, parkedAt(), "minimap where he got off");

    // As a save may hold it: left in the forest by a ride of an earlier day.
    const auto record = data().getOPIconData(Bike, true);
    record->map = Woods;
    record->setPosition({18, 0.5f, 20});
    game.travelTo(Woods);
    expectSignAt(minimap, Woods, {18, 0, 20}, "forest's minimap");
    game.tap("btn_minimap");
    game.waitForPanel(UIPanelType::Map);
    expectSignAt(map, Woods, {18, 0, 20}, "forest's map");
    game.screenshot("bike_on_the_forest_map");
}

}  // namespace
}  // namespace test
