#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "engine/render/material.h"
#include "engine/runtime/scenes.h"
#include "engine/ui/image.h"
#include "support/app/playtest.h"
#include "support/frames.h"
#include "support/ui_driver.h"
#include "ui/framework/ui_manager.h"
#include "world/creatures/monster_base.h"
#include "world/flow/game_control.h"
#include "world/map/operation_icon_control.h"

namespace test {
namespace {

using namespace game;

constexpr int Camp = 1, Town = 4, ClinicBed = 4002;
/// How far round the player the things are counted.
constexpr float Around = 10;
/// What a creature may wander in the second after the arrival.
constexpr float Wander = 2;

/// How far the iris over a map that has just been built is open, in pixels; 0 while it is shut or gone.
float irisRadius() {
    const Ref<UIPanelBase> iris = UIManager::inst().findOpen(UIPanelType::SceneEnterHole);
    if (!iris) return 0;
    const Ref<Image> picture = iris->object().getInChildren<Image>();
    return picture && picture->material ? picture->material->getFloat("_maxval") : 0;
}

/// The map's usable things, such as its furniture, and the creatures, plants among them, within `metres` of the player.
std::set<std::uint64_t> thingsNear(const Playtest& game, float metres) {
    std::set<std::uint64_t> things;
    const auto near = [&](const Object& thing) {
        return distanceOnGround(thing.position(), game.position()) <= metres;
    };
    for (const Ref<OperationIconControl> point : OperationIconControl::mInstances) {
        if (point->mapObjSN != 0 && near(point->object())) things.insert(Ref<Object>(point->object()).id());
    }
    for (const Ref<MonsterBase> creature : MonsterBase::MonsterList) {
        if (near(creature->object())) things.insert(Ref<Object>(creature->object()).id());
    }
    return things;
}

/// Follows an arrival that has been set off, from the first frame in which the iris shows the map until a second after
/// the player may move. Answers what stood round him then and had not been drawn in that first frame.
std::vector<std::uint64_t> thingsThatCameLate(Playtest& game) {
    std::optional<std::set<std::uint64_t>> first;
    for (int frames = 0; !first || irisRadius() > 0 || GameControl::IsMapLoading; ++frames) {
        if (frames > 50 * 30) throw std::runtime_error("the map never came");
        runFrames(1);
        if (!first && irisRadius() > 1) first = thingsNear(game, Around + Wander);
    }
    game.wait(1);
    if (thingsNear(game, Around).size() < 3) ADD_FAILURE() << "hardly anything stands round him";
    std::vector<std::uint64_t> late;
    for (const std::uint64_t thing : thingsNear(game, Around)) {
        if (!first->contains(thing)) late.push_back(thing);
    }
    return late;
}

/// Leaves the player at the title with a save made at the town's clinic bed. Answers its slot.
int savedAtTheClinicBed(Playtest& game) {
    game.travelTo(Town);
    game.walkTo(ClinicBed);
    game.save();
    const int slot = GameData::inst().curRecordIndex;
    game.quitToTitle();
    return slot;
}

// A player arrives on a map by continuing a save made at the town's clinic bed, by a map change and by a new game. From
// the first frame in which the iris shows the map, the things around him are there: none comes in while he looks.
TEST(Arrival, ShowsTheThingsAroundThePlayerFromTheFirstFrameOnTheMap) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.startContinuing(savedAtTheClinicBed(game));
    EXPECT_EQ(thingsThatCameLate(game).size(), 0u) << "at the clinic, of " << thingsNear(game, Around).size();

    GameMessage::inst().dispatchEvent(GameMessage::EventChangeMap, Camp, 0);
    runFrames(2);
    EXPECT_EQ(thingsThatCameLate(game).size(), 0u) << "at the camp, of " << thingsNear(game, Around).size();

    game.quitToTitle();
    game.tap("btn_newgame");
    if (const Ref<UIPanelBase> offer = UIManager::inst().findOpen(UIPanelType::ConfirmEx))
        game.tap(offer->child("btn_cancel"));
    game.waitForPanel(UIPanelType::Option);
    game.tap("btn_start");
    runFrames(2);
    EXPECT_EQ(thingsThatCameLate(game).size(), 0u) << "in a new game, of " << thingsNear(game, Around).size();
}

// The bed's use button, shown through the opening iris, takes a tap from the first frame in which it is drawn.
TEST(Arrival, ShowsAUseButtonOnlyOnceItTakesTaps) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.startContinuing(savedAtTheClinicBed(game));
    int frames = 0;
    while (!isShown("btn_opbtn0")) {
        if (++frames > 50 * 30) FAIL() << "no use button came";
        runFrames(1);
    }
    EXPECT_TRUE(canTap("btn_opbtn0")) << "drawn " << frames << " frames after the load, with the iris open "
                                      << irisRadius() << " px and the map loading: " << GameControl::IsMapLoading;
    game.tap("btn_opbtn0");
    runFrames(2);
    EXPECT_TRUE(game.isOpen(UIPanelType::Save)) << "the bed offers no save";
}

}  // namespace
}  // namespace test
