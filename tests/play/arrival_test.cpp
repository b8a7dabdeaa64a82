#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/runtime/scenes.h"
#include "engine/ui/image.h"
#include "support/app/playtest.h"
#include "support/frames.h"
#include "ui/framework/ui_manager.h"
#include "ui/setup/record_row.h"
#include "world/flow/game_control.h"
#include "world/map/operation_icon_control.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

constexpr int Camp = 1, Town = 4, ClinicBed = 4002;

/// How far the iris over a map that has just been built is open, in pixels; 0 while it is shut or gone.
float irisRadius() {
    const Ref<UIPanelBase> iris = UIManager::inst().findOpen(UIPanelType::SceneEnterHole);
    if (!iris) return 0;
    const Ref<Image> picture = iris->object().getInChildren<Image>();
    return picture && picture->material ? picture->material->getFloat("_maxval") : 0;
}

/// The usable things of the map's own that stand within that many metres of the player: its furniture, wells and
/// chests, not what creatures and plants carry.
int usableThingsNear(const Playtest& game, float metres) {
    int count = 0;
    for (const Ref<OperationIconControl> point : OperationIconControl::mInstances) {
        count += point->mapObjSN != 0 && distanceOnGround(point->object().position(), game.position()) <= metres;
    }
    return count;
}

// A save made in the town's clinic is continued from the title. From the first frame in which the iris shows the map,
// the clinic's bed and the map's other things around it are there: none of them comes in while the player looks.
TEST(Arrival, ShowsTheThingsAroundThePlayerFromTheFirstFrameOnTheMap) {
    constexpr float Around = 10;
    Playtest game = Playtest::newGame({.map = Camp});
    game.travelTo(Town);
    game.walkTo(ClinicBed);
    game.save();
    const int slot = GameData::inst().curRecordIndex;
    const int near = usableThingsNear(game, Around);
    ASSERT_GT(near, 3) << "the clinic has its things";
    game.quitToTitle();

    game.tap("btn_continuegame");
    game.waitForPanel(UIPanelType::RecordSelect);
    const Ref<UIPanelBase> slots = UIManager::inst().findOpen(UIPanelType::RecordSelect);
    for (const Ref<RecordRow> row : slots->object().getAllInChildren<RecordRow>()) {
        if (row->record().index == slot && !row->isSelected()) game.tap(row->object());
    }
    game.tap(slots->child("btn_ok"));
    int frames = 0, missing = 0, fewest = near;
    while (!(GameControl::IsMapLoading == false && Scenes::activeName().starts_with("map") &&
             !UIManager::inst().findOpen(UIPanelType::SceneEnterHole))) {
        if (++frames > 50 * 30) FAIL() << "the map never came";
        runFrames(1);
        if (irisRadius() <= 1) continue;
        const int shown = usableThingsNear(game, Around);
        if (shown < near && missing++ == 0) game.screenshot("arrival_missing");
        fewest = std::min(fewest, shown);
    }
    EXPECT_EQ(missing, 0) << "frames with the map shown and things missing, at worst " << fewest << " of " << near;
}

}  // namespace
}  // namespace test
