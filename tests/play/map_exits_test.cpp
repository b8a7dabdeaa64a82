#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/config/game_config.h"
#include "support/app/playtest.h"
#include "ui/framework/ui_manager.h"
#include "world/map/operation_icon_control.h"

namespace test {
namespace {

using namespace game;

const MapInfo& currentMap() { return *GameConfig::GetMapInfo(GameData::inst().playerData.map); }

/// An exit's sign on a map's picture: the name that it shows, and the world point that it stands for.
struct ExitSign {
    Ref<Object> object;
    std::string id, name;
    Vec3 place;
};

std::vector<ExitSign> exitSignsOn(const Target& picture) {
    const MapInfo& map = currentMap();
    Object& image = picture.get();
    const float metresPerUnit = map.height / Rect::of(image).height();
    std::vector<ExitSign> signs;
    for (Object* child : image.childrenView()) {
        if (!child->name().starts_with("exit_")) continue;
        const Vec2 at = Rect::of(*child).anchoredPosition() * metresPerUnit;
        signs.push_back({child, child->name(), textOf(*child), {map.centerx + at.x, 0.5f, map.centery + at.y}});
    }
    return signs;
}

std::vector<std::string> destinationsOf(int map) {
    std::vector<std::string> names;
    for (const auto& [id, row] : GameConfig::m_mapObjInfoList) {
        if (row.mapsrc == map && row.type == OperationIconType::mapGate)
            names.push_back(GameConfig::getMapName(row.paramAt(1)));
    }
    return names;
}

/// The map that the gate in reach leads to, or 0.
int gateInReach() {
    for (const Ref<OperationIconControl> point : OperationIconControl::enterList) {
        if (point->type == OperationIconType::mapGate) return point->paramAt(1);
    }
    return 0;
}

// A newcomer looks at the map for the way on: each map shows each of its exits where it is, named after the map
// that it leads to, and walking to that sign by the stick finds the gate to there, shown by the minimap under the
// player's arrow. The training farm has none, and shows none.
TEST(MapExits, AreShownAndNamedWhereTheyAreOnEveryMap) {
    Playtest game = Playtest::newGame({.map = 1});
    for (const int map : {1, 3, 4, 5, 240, 2}) {
        if (map != GameData::inst().playerData.map) game.travelTo(map);
        game.clearCreatures();
        game.tap("btn_minimap");
        game.waitForPanel(UIPanelType::Map);
        const std::vector<ExitSign> signs = exitSignsOn("PanelMap/img_map");
        std::vector<std::string> names;
        for (const ExitSign& sign : signs) {
            EXPECT_TRUE(isShown(Target(sign.object->find("sign")))) << map << " " << sign.name;
            EXPECT_TRUE(isShown(Target(sign.object->find("txt_name")))) << map << " " << sign.name;
            names.push_back(sign.name);
        }
        EXPECT_THAT(names, testing::UnorderedElementsAreArray(destinationsOf(map))) << "map " << map;
        game.screenshot(format("map_exits_{0}", map));
        game.tap("PanelMap/btn_return");

        for (const ExitSign& sign : signs) {
            game.walkTo(sign.place, 1.2f);
            EXPECT_EQ(GameConfig::getMapName(gateInReach()), sign.name) << "at the sign of map " << map;

            const Area window = Target("btn_minimap/view").get().get<Rect>()->screenArea();
            const std::vector<ExitSign> minimapSigns = exitSignsOn("btn_minimap/img_map");
            const auto onMinimap =
                std::ranges::find_if(minimapSigns, [&](const ExitSign& it) { return it.id == sign.id; });
            ASSERT_NE(onMinimap, minimapSigns.end()) << map << " " << sign.name;
            const float off =
                glm::distance(Vec2(onMinimap->object->position()), Vec2(Target("btn_minimap/map_ok").get().position()));
            EXPECT_LT(off, window.size().x / 8) << "the minimap's sign of " << sign.name << " on map " << map;
            game.screenshot(format("map_{0}_{1}", map, sign.id));
        }
    }
}

}  // namespace
}  // namespace test
