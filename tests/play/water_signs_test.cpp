#include <gmock/gmock.h>

#include <optional>

#include "core/config/game_config.h"
#include "engine/ui/rect.h"
#include "support/app/playtest.h"
#include "support/ui_driver.h"
#include "world/map/operation_icon_control.h"
#include "world/map/registry.h"

namespace test {
namespace {

using namespace game;

constexpr int Camp = 1, Woods = 3, Outpost = 5;

struct Sign {
    Ref<Object> object;
    Vec3 place;
};

/// The water signs that the minimap's round window shows, with the world points that they stand for.
std::vector<Sign> waterSignsInSight() {
    const MapInfo& map = *GameConfig::GetMapInfo(GameData::inst().playerData.map);
    Object& picture = Target("btn_minimap/img_map").get();
    const float metresPerUnit = map.height / Rect::of(picture).height();
    const Area window = Target("btn_minimap/view").get().get<Rect>()->screenArea();
    const float radius = (window.max.x - window.min.x) / 2;
    std::vector<Sign> signs;
    for (Object* child : picture.childrenView()) {
        if (!child->name().starts_with("waterpoint_")) continue;
        if (glm::distance(Vec2(child->position()), (window.min + window.max) / 2.0f) > radius) continue;
        const Vec2 at = Rect::of(*child).anchoredPosition() * metresPerUnit;
        signs.push_back({child, {map.centerx + at.x, 0.5f, map.centery + at.y}});
    }
    return signs;
}

bool waterInReach() {
    return std::ranges::any_of(OperationIconControl::enterList, [](Ref<OperationIconControl> point) {
        return point && (point->type == OperationIconType::well || point->type == OperationIconType::bucket);
    });
}

// As newcomers met them: at the camp, told that the well's water is free, one never found the well in four days; at
// the outpost, another found its well only by turning the view, as the barracks hid it. From the map's first fire,
// the minimap shows where to drink, and walking to the sign by the stick finds the well's button there.
TEST(WaterSigns, TheMinimapShowsWhereToDrinkFromTheFireAndTheSignLeadsThere) {
    const struct { int map, fire; } cases[] = {{Camp, 1001}, {Woods, 3001}, {Outpost, 5007}};
    Playtest game = Playtest::newGame({.map = Camp, .people = false});
    for (const auto& [map, fire] : cases) {
        if (GameData::inst().playerData.map != map) game.travelTo(map);
        game.clearCreatures();
        game.walkTo(fire);
        game.wait(0.5f);
        const std::vector<Sign> signs = waterSignsInSight();
        ASSERT_FALSE(signs.empty()) << "no water sign in sight of the fire " << fire;
        game.screenshot(format("water_sign_{0}", map));
        const Sign& nearest = *std::ranges::min_element(
            signs, {}, [&](const Sign& sign) { return distanceOnGround(sign.place, game.position()); });
        // The well itself stands where its sign is: he walks up to it, and to whatever stands there.
        game.walkTo(nearest.place, 2.5f);
        const Ref<OperationIconControl> there =
            *std::ranges::min_element(OperationIconControl::mInstances, {}, [&](Ref<OperationIconControl> point) {
                return distanceOnGround(point->object().position(), nearest.place);
            });
        ASSERT_LT(distanceOnGround(there->object().position(), nearest.place), 1) << nearest.object->name();
        game.walkTo(there->id);
        game.wait(0.5f);
        EXPECT_TRUE(waterInReach()) << nearest.object->name() << " on map " << map;
    }
}

}  // namespace
}  // namespace test
