/*
 * Plays a whole session with the game running: the player mounts the camp's motorbike, rides it
 * through a change of map, then quits to the title and continues the same record. Each stage waits
 * for the one before it, as loading and mounting take time.
 */
#include <gmock/gmock.h>

#include "foundation/game_message.h"
#include "support/app/playtest.h"
#include "world/map/operation_icon_control.h"
#include "world/player/player_control.h"

namespace test {
using namespace game;

namespace {

// Returns the first motorbike among ids 1000 to 1999, both included. Ids without a row are
// skipped, and a table with no bike throws, so that the test stops here instead of teleporting to
// a wrong id.
int campBike() {
    constexpr int FirstOfCamp = 1000, LastOfCamp = 1999;
    for (int id = FirstOfCamp; id <= LastOfCamp; ++id) {
        const MapObjInfo* row = GameConfig::getMapObjInfo(id);
        if (row && row->type == OperationIconType::motorbike) return id;
    }
    throw std::runtime_error("the camp has no motorbike");
}

}  // namespace

TEST(RideInGame, TheBikeComesAlongToAnotherMapAndIsLeftBehindWithTheGame) {
    Playtest game = Playtest::newGame({.map = 1});
    // Taken before quitting, as continueGame needs the slot of this very record.
    const int slot = GameData::inst().curRecordIndex;
    game.teleportTo(campBike());
    game.waitFor("the bike in reach", [] { return bool(OperationIconControl::FirstIcon()); });
    GameMessage::inst().dispatchEvent(GameMessage::EventMotorbikeGeton);
    game.waitFor("the saddle", [&] { return game.player().AnimState() == EPS_MOTORBIKE_IDLE; });

    GameMessage::inst().dispatchEvent(GameMessage::EventChangeMap, 3, 1);
    game.wait(0.3f);
    game.waitForMap();
    // Measured after the load, so the distance ridden is on the new map alone.
    const Vec3 gate = game.position();
    holdKeys({0, 1}, 2);
    EXPECT_TRUE(game.player().isRide());
    EXPECT_GT(glm::distance(game.position(), gate), 1);
    EXPECT_NEAR(game.position().y, gate.y, 0.1f);

    game.quitToTitle();
    game.continueGame(slot);
    EXPECT_FALSE(game.player().isRide());
    EXPECT_FALSE(GameData::inst().isRide());
}

}  // namespace test
