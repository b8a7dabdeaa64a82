#include <gmock/gmock.h>

#include <algorithm>

#include "core/config/game_config.h"
#include "core/state/game_data.h"
#include "support/app/playtest.h"
#include "world/map/operation_icon_control.h"

namespace test {
namespace {

using namespace game;

constexpr int Outpost = 5, Armoury = 5002, Toolbox = 5003, ArmouryKey = 9001, Rifle = 2022;
constexpr int FetchTheParts = 2050;
/// The look of the army's green cases.
constexpr int ArmyCase = 6;

/// The army case of the outpost nearest the armoury's toolbox.
int caseBesideTheToolbox() {
    const MapObjInfo* toolbox = GameConfig::getMapObjInfo(Toolbox);
    const auto apart = [&](const MapObjInfo& row) { return std::hypot(row.x - toolbox->x, row.z - toolbox->z); };
    const MapObjInfo* nearest = nullptr;
    for (const auto& [id, row] : GameConfig::m_mapObjInfoList) {
        if (row.mapsrc != Outpost || row.src != ArmyCase || row.type != OperationIconType::box) continue;
        if (!nearest || apart(row) < apart(*nearest)) nearest = &row;
    }
    return nearest ? nearest->id : 0;
}

// With the radio's parts in his bag, the radio tells him to take the armoury's gun as well. A newcomer walked up to
// every crate of the room and found no gun: the words now say which crate, and the gun is in it.
TEST(Armoury, HoldsTheGunWhereTheRadioSaysItLies) {
    Playtest game = Playtest::newGame({.map = 1, .people = false});
    GameData& data = GameData::inst();
    game.travelTo(Outpost);
    game.clearCreatures();
    data.setTask(FetchTheParts, 0);
    game.give(ArmouryKey);
    game.use(Armoury);
    game.readGuide();
    game.use(Toolbox);
    game.waitForPanel(UIPanelType::Pick);
    tap("btn_pickall");
    game.waitForPanel(UIPanelType::Guide);
    game.waitUntilTheGuideIsRead();
    game.screenshot("armoury_radio_gun");
    EXPECT_TRUE(game.shows("工具箱旁边那只绿弹药箱里有枪"));
    game.readGuide();

    game.use(caseBesideTheToolbox());
    game.waitForPanel(UIPanelType::Pick);
    game.screenshot("armoury_gun_case");
    tap("btn_pickall");
    EXPECT_EQ(data.getItemCount(Rifle), 1);
}

}  // namespace
}  // namespace test
