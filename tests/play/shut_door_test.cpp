#include <gmock/gmock.h>

#include "fight_test.h"
#include "world/map/door_control.h"
#include "world/map/registry.h"

namespace test {
namespace {

using namespace game;

// As a newcomer met it at the town's clinic before dawn: he stood inside against the shut front door with a walker
// just outside. A walker at a free door may force it open; until then its blows land on the leaf, and afterwards it
// bites no more often than its two-second attack.
TEST(ShutDoorFight, AWalkerAtTheClinicsDoorBitesOnlyOnceItIsOpenAndOnceABlow) {
    constexpr int ClinicFront = 4001;
    constexpr float Tenth = 0.1f, Watch = 15;
    Playtest game = Playtest::newGame({.map = fight::Town, .people = false});
    GameData& data = GameData::inst();
    const MapObjInfo& row = *GameConfig::getMapObjInfo(ClinicFront);
    const Vec3 threshold{row.x, row.y, row.z};
    game.walkTo(threshold + Forward * 1.5f, 0.3f);
    const Ref<DoorControl> door = findLive(OperationIconControl::mInstances, ClinicFront)->object().get<DoorControl>();
    game.skipToHour(3);
    const float gap = GameConfig::getMonsterInfo(fight::Walker)->attackSpeed;
    // Where the walker comes up outside, across the door, and where he stands against it inside.
    const struct {
        float walker, player;
    } spots[] = {{0, 0}, {0.4f, 0}, {-0.4f, -0.5f}, {0.8f, 0.5f}, {1.5f, 0}, {-1.5f, 0}, {1.5f, -0.5f}};
    int opened = 0;
    for (auto [walkerSide, playerSide] : spots) {
        const std::string spot = format("walker at {0}, player at {1}", walkerSide, playerSide);
        game.clearCreatures();
        data.playerData.hp = 100;
        game.walkTo(threshold + Forward * 1.5f + Right * playerSide, 0.2f);
        if (door->isOpened()) {
            game.use(ClinicFront);
            game.wait(1.5f);
        }
        ASSERT_FALSE(door->isOpened()) << spot;
        game.steer(-Forward, 1);
        const Ref<MonsterBase> walker =
            Monster::create(fight::Walker, threshold - Forward * 1.5f + Right * walkerSide, {});
        walker->disturb(PlayerControl::mainPlayer);
        int shutBites = 0, last = data.playerData.hp;
        float sinceBite = Watch;
        for (float time = 0; time < Watch; time += Tenth) {
            game.wait(Tenth);
            sinceBite += Tenth;
            if (data.playerData.hp >= last) continue;
            last = data.playerData.hp;
            if (!door->isOpened()) ++shutBites;
            EXPECT_GT(sinceBite, gap - Tenth * 1.5f) << spot << ": two bites within one attack";
            sinceBite = 0;
        }
        if (door->isOpened()) ++opened;
        EXPECT_EQ(shutBites, 0) << spot << ": bitten through the shut door";
    }
    game.screenshot("clinic_door_walker");
    // Else the walker never stood at the door.
    EXPECT_GT(opened, 0);
}

}  // namespace
}  // namespace test
