#include <gtest/gtest.h>

#include "core/config/game_config.h"
#include "engine/physics/character_controller.h"
#include "support/app/playtest.h"
#include "ui/framework/ui_manager.h"
#include "world/map/operation_icon_control.h"
#include "world/map/registry.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

// A newcomer saves at a fire standing against its stones, and a game continued from there puts him back against them.
// He is loaded where he stood, not a hair into the ring, and walks off it the way he came and slantwise, on the camp's
// fire between its seats and at the forest's.
TEST(SavedAtAFire, AGameContinuedThereFindsHimAgainstItsStonesFreeToWalkOff) {
    constexpr int Camp = 1, Woods = 3;
    constexpr float Moved = 0.05f, Into = 0.03f, Walked = 0.4f;
    const struct {
        int map, fire;
        float from;  ///< the way he comes at it, in degrees from north
    } cases[] = {{Camp, 1001, 180}, {Camp, 1001, 0}, {Woods, 3001, 180}, {Woods, 3001, 90}};
    Playtest game = Playtest::newGame({.map = Camp});
    for (const auto& c : cases) {
        if (GameData::inst().playerData.map != c.map) game.travelTo(c.map);
        game.clearCreatures();
        const MapObjInfo& row = *GameConfig::getMapObjInfo(c.fire);
        const Vec3 centre(row.x, game.position().y, row.z), way = turnAbout(Up, c.from) * Forward;
        const std::string what = format("row {0} from {1}°", c.fire, c.from);
        game.teleport(centre + way * 3.5f);
        game.wait(0.5f);
        game.steer(-way, 3);
        const Vec3 stood = game.position();
        const float stop = 0.75f + game.player().mController->radius();  // the faces of the ring's octagon
        ASSERT_LT(distanceOnGround(stood, centre), stop + 0.1f) << what << ": he came to rest short of the stones";
        game.use(findLive(OperationIconControl::mInstances, c.fire)->object());
        game.waitForPanel(UIPanelType::Save);
        game.tap("btn_save");
        game.wait(0.2f);
        game.tap("PanelSave/btn_return");
        const int slot = GameData::inst().curRecordIndex;
        game.quitToTitle();
        game.continueGame(slot);
        game.clearCreatures();
        game.readGuide();

        const Vec3 loaded = game.position();
        EXPECT_LT(distanceOnGround(loaded, stood), Moved) << what;
        EXPECT_GT(distanceOnGround(loaded, centre), stop - Into) << what << ": loaded into the ring";
        const Vec3 off = normalized(flat(loaded - centre));
        for (const float slant : {0.f, -45.f, 45.f}) {
            game.player().setPosAndRotate(loaded, {});
            game.wait(0.2f);
            game.steer(turnAbout(Up, slant) * off, 1);
            EXPECT_GT(distanceOnGround(game.position(), loaded), Walked) << what << ", walking off at " << slant << "°";
        }
    }
}

}  // namespace
}  // namespace test
