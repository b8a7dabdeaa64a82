#include <gmock/gmock.h>

#include "support/app/playtest.h"
#include "world/map/operation_icon_control.h"
#include "world/map/registry.h"

namespace test {
namespace {

using namespace game;

constexpr int Outpost = 5, HutDoor = 5005, SeeTheRadio = 2030;

class RadioHutDoor : public testing::Test {
protected:
    /// The radio sends him to the hut on the second morning.
    void beSentToTheHut() {
        game.skipToHour(16);
        game.readGuide();
        game.skipToHour(6);
        game.readGuide();
        ASSERT_EQ(data.getLastTask()->id, SeeTheRadio);
        game.travelTo(Outpost);
        game.clearCreatures();
        game.readGuide();
    }

    bool buttonShows() const {
        return std::ranges::any_of(OperationIconControl::enterList,
                                   [](Ref<OperationIconControl> point) { return point && point->id == HutDoor; });
    }

    Vec3 door() const {
        const MapObjInfo& row = *GameConfig::getMapObjInfo(HutDoor);
        return {row.x, row.y, row.z};
    }

    Playtest game = Playtest::newGame({.map = 1, .people = false});
    GameData& data = GameData::inst();
};

// As a newcomer played it: he walks up to the hut's door and stops as soon as its button shows. Wherever he comes from,
// the radio's step to the hut is done there and then, not a step nearer.
TEST_F(RadioHutDoor, TheStepIsDoneWhereverTheDoorsButtonComes) {
    const struct {
        const char* from;
        Vec3 start;
    } cases[] = {{"straight in front", {0, 0, -4}},
                 {"from the west", {-4, 0, -3}},
                 {"from the east", {4, 0, -3}},
                 {"along the wall from the west", {-5, 0, -0.8f}},
                 {"along the wall from the east", {5, 0, -0.8f}}};
    beSentToTheHut();
    ASSERT_TRUE(data.save(door() + Vec3{0, 0, -8}));
    const int slot = data.curRecordIndex;
    for (const auto& [from, start] : cases) {
        game.quitToTitle();
        game.continueGame(slot);
        game.clearCreatures();
        ASSERT_NE(data.getTask(SeeTheRadio), nullptr) << from;
        game.teleport(door() + start);
        game.wait(0.5f);
        ASSERT_FALSE(buttonShows()) << from;
        game.steerUntil(
            flat(door() - game.position()), [&] { return buttonShows(); }, 5);
        runFrames(2);
        EXPECT_EQ(data.getTask(SeeTheRadio), nullptr) << from;
        game.readGuide();
    }
}

// He saved by the door and comes back to it: standing where its button shows, the step is done as he arrives.
TEST_F(RadioHutDoor, TheStepIsDoneForAPlayerWhoArrivesStandingAtTheDoor) {
    beSentToTheHut();
    data.save(door() + Vec3{0, 0, -1.2f});
    const int slot = data.curRecordIndex;
    game.quitToTitle();
    game.continueGame(slot);
    game.wait(1);
    ASSERT_TRUE(buttonShows());
    game.readGuide();
    EXPECT_EQ(data.getTask(SeeTheRadio), nullptr);
}

}  // namespace
}  // namespace test
