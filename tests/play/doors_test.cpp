#include <gmock/gmock.h>

#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "fight_test.h"
#include "support/app/door_walk.h"
#include "support/app/playtest.h"
#include "ui/framework/ui_manager.h"
#include "world/map/door_control.h"
#include "world/map/operation_icon_control.h"
#include "world/map/registry.h"

namespace test {
namespace {

using namespace game;

// All of them are entered toward +z.
enum Door : int {
    YardGate = 5001,
    Lodge = 1030,
    Cabin = 3002,
    Hatch = 3037,
    Shop = 4060,
    Armoury = 5002,
    RadioHut = 5005,
    Barracks = 5028,
    TownHouse = 4088,
    ColdStore = 240001
};
/// The gate of the training's paddock, entered along its own z.
constexpr int PaddockGate = 2009;

class ShippedDoors : public testing::Test {
protected:
    /// Puts the player out of the door's reach, in front of it.
    void goTo(Door id) {
        const MapObjInfo& row = *GameConfig::getMapObjInfo(id);
        if (row.mapsrc != data.playerData.map) game.travelTo(row.mapsrc);
        game.clearCreatures();
        threshold = {row.x, row.y, row.z};
        game.teleport(threshold - Forward * 3.0f);
        game.wait(1);
        game.readGuide();
        door = findLive(OperationIconControl::mInstances, id)->object().get<DoorControl>();
    }

    /// Walks straight at the door, and answers whether that took him through it.
    bool getsIn() {
        for (int step = 0; step < 8 && !isInside(); ++step) {
            game.steer(Forward, 0.25f);
            game.readGuide();
        }
        return isInside();
    }

    /// Walks straight back out, and answers whether that took him through the door.
    bool getsOut() {
        game.steer(-Forward, 2);
        return game.position().z < threshold.z - 0.7f;
    }

    bool isInside() const { return game.position().z > threshold.z + 0.7f; }

    Playtest game = Playtest::newGame({.map = 1, .people = false});
    GameData& data = GameData::inst();
    Vec3 threshold{};
    Ref<DoorControl> door;
};

TEST_F(ShippedDoors, AFreeDoorOpensAndShutsByItsButton) {
    goTo(Lodge);
    EXPECT_FALSE(getsIn());
    game.use(Lodge);
    EXPECT_TRUE(getsIn());
    // Out of the way of its leaf, which shuts only where it would swing through nobody.
    game.walkTo(threshold + Forward * 1.4f + Right * 0.5f, 0.1f);
    game.use(Lodge);
    game.wait(0.2f);
    game.steer(-Forward, 1);
    EXPECT_GT(game.position().z, threshold.z);
}

// As a newcomer met them at the outpost: in by an open door, he stands against the wall beside its opening, on either
// side, the leaf's or the other, and shuts the door by its button from there, and opens it again.
TEST_F(ShippedDoors, AreShutAndOpenedByTheirButtonsFromBesideTheirOpenings) {
    constexpr float Beside = 1.5f;  // from the middle of the opening, along the wall
    for (const Door id : {Barracks, RadioHut}) {
        for (const float side : {-1.f, 1.f}) {
            goTo(id);
            // The radio speaks at the hut's door the first time.
            game.walkTo(id);
            game.wait(0.5f);
            game.readGuide();
            if (!door->isOpened()) game.use(id);
            ASSERT_TRUE(getsIn()) << id;
            const Vec3 beside = threshold + Forward * 0.6f + Right * (side * Beside);
            for (const bool opened : {true, false}) {
                // Round the open leaf, which stands in along the wall on its hinge's side.
                if (opened) game.walkTo(beside + Forward * 1.2f, 0.15f);
                game.walkTo(beside, 0.15f);
                const Vec3 at = door->object().toLocal(game.position());
                const std::string where = format("door {0} {1}, {2} m beside the middle of its opening and {3} m in",
                                                 id, opened ? "open" : "shut", at.x, at.z);
                ASSERT_TRUE(isShown("btn_opbtn0")) << where;
                EXPECT_EQ(OperationIconControl::enterList.front()->id, id) << where;
                game.tap("btn_opbtn0");
                // Shutting, it waits for him to step off its leaf.
                if (opened) game.steer(Forward, 0.5f);
                game.wait(1);
                EXPECT_NE(door->isOpened(), opened) << where;
            }
        }
    }
}

// The hidden hatch is the one door that opens by itself: it has no button that a tap could shut it by.
TEST_F(ShippedDoors, TheHiddenHatchFollowsThePlayer) {
    goTo(Hatch);
    EXPECT_FALSE(door->isOpened());
    game.screenshot("door_hatch_shut");
    EXPECT_TRUE(getsIn());
    EXPECT_FALSE(isShown("btn_opbtn0"));
    game.wait(0.6f);
    game.screenshot("door_hatch_open");
    game.walkTo(threshold - Forward * 3.0f);
    game.wait(1.3f);
    EXPECT_FALSE(door->isOpened());
    game.teleportTo(Hatch);
    EXPECT_TRUE(door->isOpened());
}

// Each leaf of a gate is a child named after its hinge, and reaches along its own x.
TEST_F(ShippedDoors, AGateLooksAsOpenAsItIsAndLetsThePlayerThrough) {
    goTo(YardGate);
    const Object& gate = door->object();
    const auto leafEnds = [&] {
        std::vector<Vec3> ends;
        for (const char* hinge : {"hinge_left", "hinge_right"}) {
            const Object& leaf = *gate.find(hinge);
            ends.push_back(gate.toLocal(leaf.toWorld(Right * 1.8f)));
        }
        return ends;
    };
    const auto looksShut = [&] {
        for (const Vec3& end : leafEnds()) EXPECT_LT(std::abs(end.z), 0.2f) << "shut, across the opening";
    };
    const auto looksOpen = [&] {
        for (const Vec3& end : leafEnds()) {
            EXPECT_GT(std::abs(end.x), 1.5f) << "open, out of the way";
            EXPECT_GT(end.z, 1.2f) << "swung in, away from whoever comes";
        }
    };
    looksShut();
    game.walkTo(threshold - Forward * 1.5f, 0.1f);
    EXPECT_FALSE(door->isOpened());
    game.use(YardGate);
    game.wait(1);
    looksOpen();
    game.screenshot("door_gate_open");

    // Its button shuts it and opens it again while he stands at it.
    game.use(YardGate);
    game.wait(1);
    EXPECT_FALSE(door->isOpened());
    looksShut();
    EXPECT_FALSE(getsIn());
    game.use(YardGate);
    game.wait(1);
    EXPECT_TRUE(door->isOpened());
    looksOpen();
    EXPECT_TRUE(getsIn());
}

// As newcomers met them at the town's clinic and shop: a door that opened by itself as he came was shut on him by his
// tap on its button, which he took for its opener. On every map, each door that shows a button and asks for no key or
// hour stays shut as he comes, opens by his tap, and stays open behind him until it is shut by the button.
TEST_F(ShippedDoors, WithAButtonOpenByItAndStayOpenOnEveryMap) {
    int tried = 0;
    for (const int map : {1, 3, 4, 5, 240}) {
        for (const auto& [id, row] : GameConfig::m_mapObjInfoList) {
            const auto mode = DoorMode{row.param.front()};
            if (row.mapsrc != map || row.type != OperationIconType::door ||
                (mode != DoorMode::Free && mode != DoorMode::Automatic))
                continue;
            goTo(Door{id});
            expectOpenedByItsButtonAndLeftOpen(game, id);
            ++tried;
        }
    }
    EXPECT_GE(tried, 20);
}

// Shut on him in its opening, a door would hold him inside its leaf, free to leave by either side.
TEST_F(ShippedDoors, WaitForThePlayerToLeaveTheOpeningBeforeTheyShut) {
    goTo(Lodge);
    game.use(Lodge);
    game.walkTo(threshold, 0.05f);
    game.use(Lodge);
    game.wait(1);
    EXPECT_TRUE(door->isOpened()) << "shut with him in the opening";
    game.steer(Forward, 1);
    game.wait(0.5f);
    EXPECT_FALSE(door->isOpened());
    EXPECT_FALSE(getsOut());
}

TEST_F(ShippedDoors, ALockedDoorTakesItsKeyAndStaysUnlockedAfterALoad) {
    constexpr int Key = 9001;
    goTo(Armoury);
    EXPECT_FALSE(getsIn());
    game.use(Armoury);
    EXPECT_TRUE(game.shows("S_LOCKED"));
    game.screenshot("door_locked");
    EXPECT_FALSE(getsIn());
    game.give(Key);
    game.readGuide();
    game.use(Armoury);
    EXPECT_TRUE(getsIn());
    EXPECT_EQ(data.getItemCount(Key), 0);

    game.saveAndContinue();
    goTo(Armoury);
    game.use(Armoury);
    EXPECT_TRUE(getsIn());
}

// The task that sends him to the radio hut tells it from the armoury beside it; and the armoury, tried before its time,
// says where its key is and which door he came for.
TEST_F(ShippedDoors, TheLockedArmourySaysWhereItsKeyIsWhileTheTaskLeadsToTheRadioHut) {
    constexpr int SeeTheRadio = 2030;
    game.skipToHour(16);
    game.readGuide();
    game.skipToHour(6);
    game.readGuide();
    ASSERT_EQ(data.getLastTask()->id, SeeTheRadio);
    tap("btn_task");
    game.waitForPanel(UIPanelType::Actor);
    game.waitFor("the task's words", [] { return !textOf("PanelActor/txt_taskdesc").empty(); });
    EXPECT_THAT(textOf("PanelActor/txt_taskdesc"), testing::HasSubstr("天线塔西边"));
    tap(UIManager::inst().findOpen(UIPanelType::Actor)->child("btn_return"));

    goTo(Armoury);
    game.use(Armoury);
    EXPECT_TRUE(game.shows("青石镇派出所")) << "the key's place";
    EXPECT_TRUE(game.shows("电台室是天线塔西边那间"));
    game.screenshot("door_armoury_early");
    EXPECT_FALSE(getsIn());
    EXPECT_EQ(data.getLastTask()->id, SeeTheRadio);
}

// The first visit to the radio hut ends at its door, before the set inside has been seen: the task that leads there
// is named for that door, and once he stands there the list leads on to the armoury's key.
TEST_F(ShippedDoors, TheTaskToTheRadioHutIsNamedForTheDoorWhereItEnds) {
    constexpr int SeeTheRadio = 2030, FindTheKey = 2040;
    game.skipToHour(16);
    game.readGuide();
    game.skipToHour(6);
    game.readGuide();
    ASSERT_EQ(data.getLastTask()->id, SeeTheRadio);
    const std::string title = GameConfig::getTaskInfo(SeeTheRadio)->title;
    EXPECT_THAT(game.taskTitles(), testing::Contains(title));
    EXPECT_THAT(title, testing::HasSubstr("电台室门口"));
    game.screenshot("door_radio_hut_title");

    goTo(RadioHut);
    game.steerUntil(
        Forward, [&] { return !data.getTask(SeeTheRadio); }, 3);
    game.readGuide();
    const std::vector<std::string> titles = game.taskTitles();
    EXPECT_THAT(titles, testing::Not(testing::Contains(title)));
    EXPECT_THAT(titles, testing::Contains(GameConfig::getTaskInfo(FindTheKey)->title));
    game.screenshot("door_radio_hut_task");
}

TEST_F(ShippedDoors, ATimedAreaAdmitsByDayAndPutsThePlayerOutAtNightfall) {
    game.skipToHour(18);
    game.skipMinutes(30);
    goTo(ColdStore);
    EXPECT_TRUE(getsIn());
    // As far from the door as the room allows, where the map must not have unloaded it.
    game.walkTo(240021);
    game.screenshot("door_timed_inside");
    game.skipToHour(19);
    game.waitFor(
        "closing time", [&] { return !isInside(); }, 3.1f);
    game.wait(0.6f);
    EXPECT_FALSE(getsIn());
    EXPECT_TRUE(game.shows("S_LOCKED_timelimit"));
    game.screenshot("door_timed_shut");
}

/// How far the free end of a door's leaf stands out of its opening, along the way in: about 0 while it is drawn shut.
float leafSwing(const DoorControl& door) {
    const Object& leaf = *door.object().find("hinge_left");
    return std::abs(door.object().toLocal(leaf.toWorld(Right * 1.3f)).z);
}

// As a newcomer met it at a door that he had opened: in the opening he taps the door's button, walks in a step,
// two steps or to the far wall, and walks out again by the stick, tapping the button where the door has shut. Wherever
// his body passes through the opening the door is drawn open, and where it is drawn shut it stops him.
TEST_F(ShippedDoors, ArePassedOnlyWhereTheyAreDrawnOpen) {
    goTo(Shop);
    float leastSwingPassed = 10;
    const auto watch = [&] {
        if (std::abs(game.position().z - threshold.z) < 0.1f)
            leastSwingPassed = std::min(leastSwingPassed, leafSwing(*door));
    };
    const auto walk = [&](Vec3 way, float seconds) { game.steer(way, seconds, watch); };
    for (const float inside : {0.8f, 1.4f, 6.0f}) {
        game.walkTo(threshold - Forward * 1.2f, 0.1f);
        if (!door->isOpened()) game.use(Shop);
        game.wait(0.5f);
        ASSERT_TRUE(door->isOpened());
        game.walkTo(threshold, 0.05f);
        game.use(Shop);
        walk(Forward, inside / 1.6f);
        game.wait(2);
        walk(-Forward, 6);
        if (game.position().z > threshold.z) game.use(Shop);  // shut in front of him
        // Out through the middle of the opening, round the leaf where it has pushed him aside.
        const Vec3 out = threshold - Forward * 2.0f;
        for (float left = 6; left > 0 && distanceOnGround(game.position(), out) > 0.3f; left -= 0.1f)
            walk(out - game.position(), 0.1f);
        EXPECT_LT(game.position().z, threshold.z - 1) << "still inside after walking in " << inside << " m";
    }
    EXPECT_GT(leastSwingPassed, 1.0f) << "he passed a door drawn shut";
}

/// The least opacity at which a part of the door's leaves is drawn.
float leafOpacity(const DoorControl& door) {
    float least = 1;
    for (const char* name : {"hinge_left", "hinge_right"}) {
        const Ref<Object> leaf = door.object().find(name);
        if (!leaf) continue;
        for (const Ref<MeshRenderer> renderer : leaf->getAllInChildren<MeshRenderer>())
            least = std::min(least, renderer->isEnabled() ? renderer->color().a : 0.0f);
    }
    return least;
}

// As a newcomer met them in the hunter's cabin and the lodge: in by the open door, he shuts it by its button and walks
// up to it from inside. The shut leaf stays drawn between him and the camera, faded less than the walls where it would
// hide him and with its trim whole, so that the doorway never looks open while it stops him; a tap on the button opens
// it and the stick takes him out.
TEST_F(ShippedDoors, AShutDoorStaysDrawnForWhoStandsBehindIt) {
    constexpr float StillShut = 0.25f;
    for (const Door id : {Cabin, Lodge}) {
        goTo(id);
        game.use(id);
        ASSERT_TRUE(getsIn()) << id;
        game.walkTo(threshold + Forward * 1.0f + Right * 1.2f, 0.1f);
        game.use(id);
        game.wait(1);
        ASSERT_FALSE(door->isOpened()) << id;
        for (const float in : {0.5f, 1.0f, 2.0f}) {
            game.walkTo(threshold + Forward * in, 0.1f);
            game.wait(1);
            EXPECT_GT(leafOpacity(*door), StillShut) << id << ", " << in << " m inside";
            EXPECT_EQ(door->object().find("hinge_left")->find("trim")->get<MeshRenderer>()->color().a, 1)
                << id << ", " << in << " m inside";
        }
        game.screenshot(format("door_shut_behind_{0}", static_cast<int>(id)));
        EXPECT_FALSE(getsOut()) << id;
        game.use(id);
        game.wait(0.5f);
        EXPECT_TRUE(getsOut()) << id;
    }
}

// As a newcomer met it in a town house at night: from just inside the doorway, each tap on the button swings the leaf
// open into the room or shut across the opening, and either way the leaf stays drawn whole, in the near view and the
// far one. Faded like the upper walls when open, it left an empty frame that he took for a shut door.
TEST_F(ShippedDoors, EachTapShowsTheLeafOpenOrShutToWhoStandsInside) {
    constexpr float Whole = 0.99f;
    goTo(TownHouse);
    game.skipToHour(22);
    game.use(TownHouse);
    ASSERT_TRUE(getsIn());
    const Ref<Object> leaf = door->object().find("hinge_left");
    for (const char* view : {"toggle_low", "toggle_high"}) {
        game.tap("btn_setup");
        game.tap(view);
        game.tap("btn_return");
        game.walkTo(threshold + Forward * 1.2f, 0.1f);
        for (int tap = 0; tap < 2; ++tap) {
            const bool wasOpen = door->isOpened();
            game.use(TownHouse);
            game.wait(1.5f);
            const bool open = door->isOpened();
            EXPECT_NE(open, wasOpen) << view;
            EXPECT_GT(leafOpacity(*door), Whole) << view << (open ? ", open" : ", shut");
            const float across = std::abs(glm::dot(normalized(flat(leaf->right())), Forward));
            EXPECT_TRUE(open ? across > 0.7f : across < 0.2f) << view << (open ? ", open" : ", shut") << ": " << across;
            game.screenshot(format("town_house_door_{0}_{1}", view, open ? "open" : "shut"));
        }
    }
}

// Indoors the roof and the upper walls are hidden, which changes the whole picture at once; the view itself keeps its
// direction and its distance from him, in and out again. Where a leaf swinging open pushes him aside the view
// catches up a frame later: by a few centimetres, or after the one frame of a shove past the leaf's edge.
TEST_F(ShippedDoors, KeepTheViewsDirectionAndDistanceAsThePlayerPassesThem) {
    goTo(Shop);
    game.use(Shop);
    const Object& camera = Camera::main()->object();
    const Quat look = camera.rotation();
    const Vec3 offset = camera.position() - game.position();
    float mostTurn = 0, mostShift = 0;
    bool wasIndoors = false;
    Vec3 last = game.position();
    int shoved = 0;
    const auto watch = [&] {
        const float step = distanceOnGround(game.position(), std::exchange(last, game.position()));
        shoved = step > game.player().speed * Time::delta() * 1.5f ? 2 : std::max(shoved - 1, 0);
        mostTurn = std::max(mostTurn, angleBetween(look, camera.rotation()));
        if (shoved == 0) mostShift = std::max(mostShift, glm::length(camera.position() - game.position() - offset));
        wasIndoors = wasIndoors || data.indoor;
    };
    game.steer(Forward, 4, watch);
    game.wait(1);
    EXPECT_TRUE(isInside());
    game.steer(-Forward, 4, watch);
    EXPECT_TRUE(wasIndoors);
    EXPECT_LT(mostTurn, 0.01f) << "degrees";
    EXPECT_LT(mostShift, 0.05f) << "metres";
}

/// How far a body stands clear of the door's leaves, as they are drawn: below 0 where a leaf goes through it.
float clearanceOfLeaves(const DoorControl& door, const CharacterController& body) {
    float least = 10;
    for (const char* name : {"hinge_left", "hinge_right"}) {
        const Ref<Object> leaf = door.object().find(name);
        if (!leaf) continue;
        float length = 0;
        for (const Ref<MeshRenderer> renderer : leaf->getAllInChildren<MeshRenderer>()) {
            for (const auto& piece : renderer->mesh()->parts()) {
                for (const auto& vertex : piece.vertices)
                    length = std::max(length, leaf->toLocal(renderer->object().toWorld(vertex.position)).x);
            }
        }
        const Vec3 hinge = flat(leaf->position()), along = normalized(flat(leaf->right()));
        const Vec3 centre = flat(body.object().position());
        const Vec3 nearest = hinge + along * std::clamp(glm::dot(centre - hinge, along), 0.0f, length);
        least = std::min(least, glm::length(centre - nearest) - body.radius());
    }
    return least;
}

// A leaf swings open through where a walker stands behind the door, and shut through where the player stands: it
// pushes the walker aside, and waits for the player to step out of its way, and goes through neither.
// As a newcomer met it at the outpost's barracks: standing in its open doorway he tapped its button, looked a few
// seconds, and stepped out. The leaf, swung in out of his sight, had waited for him to clear its way: it shut behind
// him then, and as he came back to it, or stood in it and pushed to go in, it held him out.
TEST_F(ShippedDoors, ShutByATapInTheirWayOnlyWhileHeStepsOffTheLeaf) {
    for (const Door id : {Barracks, Lodge}) {
        SCOPED_TRACE(id);
        goTo(id);
        game.walkTo(id);
        game.readGuide();
        if (!door->isOpened()) game.use(id);
        game.walkTo(threshold, 0.05f);
        game.use(id);
        game.wait(6);  // a look between two actions
        ASSERT_TRUE(door->isOpened()) << "shut with him in the opening";
        EXPECT_TRUE(getsOut());
        game.wait(1);
        EXPECT_TRUE(door->isOpened()) << "shut behind him by a tap made in its way seconds before";
        game.walkTo(threshold - Forward * 2.0f, 0.2f);
        EXPECT_TRUE(getsIn());
    }
}

TEST_F(ShippedDoors, SwingNotThroughWhoeverStandsInTheirWay) {
    constexpr float Leeway = 0.03f;
    const struct {
        int id;
        Vec3 inTheArc;  ///< from the middle of the opening, along the door's own axes
    } cases[] = {{YardGate, {-1.1f, 0, 0.9f}}, {Lodge, {-0.2f, 0, 0.6f}}, {PaddockGate, {-1.1f, 0, 0.9f}}};
    for (const auto& [id, inTheArc] : cases) {
        SCOPED_TRACE(id);
        goTo(Door{id});
        const Object& frame = door->object();
        const Vec3 in = normalized(flat(frame.forward())), arc = threshold + frame.rotation() * inTheArc;
        game.teleport(threshold - in * 3.0f);
        game.wait(1);
        const Ref<MonsterBase> walker = Monster::create(fight::Walker, arc, {});
        walker->moveSpeed = 0;
        runFrames(3);
        float walkerClear = 10;
        const auto watchWalker = [&] {
            walkerClear = std::min(walkerClear, clearanceOfLeaves(*door, *walker->mController));
        };
        game.steer(in, 1.1f, watchWalker);
        if (!door->isOpened()) game.use(id);
        for (int frame = 0; frame < 60; ++frame) {
            runFrames(1);
            watchWalker();
        }
        EXPECT_GT(walkerClear, -Leeway) << "the opening leaf went through the walker";
        engine::destroy(Ref<Object>(walker->object()));
        game.wait(0.2f);

        game.walkTo(arc, 0.1f);
        ASSERT_TRUE(door->isOpened());
        game.use(id);
        float playerClear = 10;
        for (int frame = 0; frame < 60; ++frame) {
            runFrames(1);
            playerClear = std::min(playerClear, clearanceOfLeaves(*door, *game.player().mController));
        }
        EXPECT_TRUE(door->isOpened()) << "it shut on him";
        EXPECT_GT(playerClear, -Leeway) << "the shutting leaf went through him";
        game.walkTo(threshold - in * 2.5f, 0.2f);
        game.screenshot(format("door{0}_swung", id));
    }
}

// As a newcomer met it in a cabin whose door stood open: walking by the stick at the open leaf from either face, at its
// middle and near its free end, he stops against it as drawn, and does not end up inside it or behind it.
TEST_F(ShippedDoors, AnOpenLeafStopsWhoWalksIntoIt) {
    constexpr float Leeway = 0.03f;
    for (const Door id : {Cabin, Lodge, Shop, YardGate}) {
        SCOPED_TRACE(id);
        goTo(id);
        game.walkTo(threshold - Forward * 1.2f, 0.1f);
        if (!door->isOpened()) game.use(id);
        game.wait(1.5f);
        ASSERT_TRUE(door->isOpened());
        const Ref<Object> leaf = door->object().find("hinge_left");
        const Vec3 hinge = leaf->position(), along = normalized(flat(leaf->right()));
        const Vec3 face = normalized(flat(leaf->forward()));
        for (const float at : {0.5f, 1.0f}) {
            for (const float side : {1.0f, -1.0f}) {
                game.teleport(hinge + along * at + face * (side * 0.9f));
                game.wait(0.3f);
                float clear = 10;
                game.steer(-face * side, 1.5f,
                           [&] { clear = std::min(clear, clearanceOfLeaves(*door, *game.player().mController)); });
                EXPECT_GT(clear, -Leeway) << "walked into the leaf from its " << (side > 0 ? "front" : "back") << " at "
                                          << at << " m from its hinge";
            }
        }
    }
}

// As a newcomer met it at the clinic's west door: inside, he walked along the wall from the hinge's side into the
// corner between it and the open leaf, and there a push along the wall at a slant, as the stick pushed up the screen
// meets a wall, held him in the corner, led toward the opening that the leaf hides; and so at the outpost's armoury, on
// his way out. At every door of every map, whichever way he turns away from the leaf, he walks out of the corner.
TEST_F(ShippedDoors, AnOpenLeafHoldsNobodyInTheCornerBehindIt) {
    constexpr float Out = 0.8f;
    std::vector<const MapObjInfo*> doors;
    for (const auto& [id, row] : GameConfig::m_mapObjInfoList) {
        if (row.type == OperationIconType::door) doors.push_back(&row);
    }
    std::ranges::stable_sort(doors, {}, &MapObjInfo::mapsrc);
    ASSERT_GT(doors.size(), 20u);
    std::string closed;
    for (const MapObjInfo* each : doors) {
        const MapObjInfo& row = *each;
        const int id = row.id;
        SCOPED_TRACE(id);
        if (DoorMode{row.paramAt(0)} == DoorMode::Locked) game.give(row.paramAt(1));
        if (DoorMode{row.paramAt(0)} == DoorMode::Timed) game.skipToHour(10);
        door = standBefore(game, id);
        const Vec3 in = normalized(flat(door->object().forward()));
        // Reaching a door shows a guide the first time.
        game.walkTo(id);
        game.readGuide();
        for (const char* name : {"hinge_left", "hinge_right"}) {
            const Ref<Object> leaf = door->object().find(name);
            if (!leaf) continue;
            SCOPED_TRACE(name);
            const Vec3 wall = normalized(flat(leaf->position() - door->object().position()));
            const struct {
                const char* way;
                Vec3 direction;
            } ways[] = {{"along the wall", wall},
                        {"along the wall at a slant against it", normalized(wall - in)},
                        {"away from the wall at a slant", normalized(wall + in)},
                        {"along the leaf", in},
                        {"at the opening", Vec3{}}};
            for (auto [way, direction] : ways) {
                const std::string where = walkIntoTheCornerBehindItsLeaf(game, *door, id, 0.6f, name);
                const Vec3 corner = game.position();
                if (direction == Vec3{}) direction = normalized(flat(door->object().position() - corner));
                // Where the room's corner closes the way along the wall, that way is not his to take.
                const Volume ahead =
                    Volume::box(corner + wall * (0.35f + Out / 2) + Up, {0.25f, 0.6f, Out / 2}, lookRotation(wall));
                std::array<Ref<Collider>, 8> met;
                const auto scene = std::ranges::count_if(
                    Physics::overlapAll(ahead, met, AllLayers, Triggers::Ignore),
                    [](Ref<Collider> found) { return found->object().get<CharacterController>() == nullptr; });
                if (std::string_view(way).starts_with("along the wall") && scene > 0) {
                    closed += format("{0} {1}, {2}; ", id, name, way);
                    continue;
                }
                game.steer(direction, 1.2f);
                EXPECT_GT(distanceOnGround(game.position(), corner), Out)
                    << "held in the corner, walking " << way << " from " << where;
            }
        }
        game.screenshot(format("door{0}_corner", id));
    }
    // The police post's side door stands in the corner of its room, its back wall a step beside the hinge.
    EXPECT_EQ(closed, "4110 hinge_left, along the wall; 4110 hinge_left, along the wall at a slant against it; ");
}

// Standing inside before a shut door, he opens it by its button: wherever he stands before the opening, its leaf
// neither sweeps him round into the corner behind it nor stands in his way, so that a push out takes him through.
TEST_F(ShippedDoors, OpenedFromInsideLeaveHimBeforeTheirLeaf) {
    constexpr int ClinicWest = 4108, ClinicFront = 4001;
    constexpr float SlowFrame = 0.1f;
    for (const int id : {ClinicWest, ClinicFront, int{Shop}, int{Lodge}}) {
        SCOPED_TRACE(id);
        door = standBefore(game, id);
        game.walkTo(id);
        game.readGuide();
        const Object& frame = door->object();
        const Vec3 middle = frame.position(), in = normalized(flat(frame.forward()));
        const Vec3 hinge = frame.find("hinge_left")->position(), wall = normalized(flat(hinge - middle));
        for (const float inside : {0.35f, 0.5f, 0.7f, 1.0f, 1.3f}) {
            for (const float beside : {-0.6f, -0.4f, -0.2f, 0.f, 0.2f, 0.4f, 0.6f}) {
                if (door->isOpened()) {
                    game.use(id);
                    game.wait(1.5f);
                }
                ASSERT_FALSE(door->isOpened());
                game.teleport(middle + in * inside + wall * beside);
                game.wait(0.3f);
                game.use(id);
                // A loaded machine draws a frame in a tenth of a second, and the leaf swings further in each.
                for (float left = 1.5f; left > 0; left -= SlowFrame) engine::runFrame(SlowFrame);
                ASSERT_TRUE(door->isOpened());
                const Vec3 swept = frame.toLocal(game.position());
                game.steer(-in, 2.5f);
                EXPECT_LT(glm::dot(game.position() - middle, in), -0.5f)
                    << "held inside, opened from " << beside << " m toward the hinge and " << inside
                    << " m in; the leaf left him " << swept.x << " m beside the middle and " << swept.z << " m in";
            }
        }
    }
}

// As a newcomer met it at both doors of the town's clinic: standing inside against the wall beside the hinge, he opened
// the door by its button and pushed for the opening, at it or at a slant along the wall; the leaf swung in toward him
// and left him in the corner between it and the wall, where he stood for minutes. Wherever he opens a door from beside
// its hinge, on either side of it, a push toward the opening takes him through.
TEST_F(ShippedDoors, OpenedFromBesideTheirHingeLetHimOutThroughTheOpening) {
    constexpr int ClinicWest = 4108, ClinicFront = 4001;
    for (const int id : {ClinicWest, ClinicFront, int{Shop}, int{Lodge}, int{Armoury}, int{Cabin}}) {
        SCOPED_TRACE(id);
        if (DoorMode{GameConfig::getMapObjInfo(id)->paramAt(0)} == DoorMode::Locked)
            game.give(GameConfig::getMapObjInfo(id)->paramAt(1));
        door = standBefore(game, id);
        game.walkTo(id);
        game.readGuide();
        // By the button, where he stands: walked to, he would leave the spot.
        const auto tapTheDoor = [&] {
            const auto& near = OperationIconControl::enterList;
            const auto found = std::ranges::find(near, id, [](auto point) { return point->id; });
            ASSERT_NE(found, near.end()) << "out of its reach";
            game.tap(format("btn_opbtn{0}", found - near.begin()));
            game.wait(1.5f);
        };
        const Object& frame = door->object();
        const Vec3 middle = frame.position(), in = normalized(flat(frame.forward()));
        const Vec3 hinge = flat(frame.find("hinge_left")->position()), wall = normalized(hinge - flat(middle));
        for (const float side : {1.0f, -1.0f}) {
            for (const float pastHinge : {0.2f, 0.6f}) {
                for (const float off : {0.4f, 0.9f}) {
                    const Vec3 stand =
                        middle + in * (side * off) + wall * (glm::dot(hinge - flat(middle), wall) + pastHinge);
                    const struct {
                        const char* way;
                        Vec3 direction;
                    } ways[] = {{"at the opening", normalized(flat(middle - stand))},
                                {"at a slant along the wall", normalized(-in * side - wall)}};
                    for (const auto& [way, direction] : ways) {
                        game.teleport(stand);
                        game.wait(0.3f);
                        if (door->isOpened()) tapTheDoor();
                        ASSERT_FALSE(door->isOpened());
                        tapTheDoor();
                        ASSERT_TRUE(door->isOpened());
                        const Vec3 opened = frame.toLocal(game.position());
                        game.steer(direction, 3);
                        const Vec3 at = frame.toLocal(game.position());
                        EXPECT_LT(glm::dot(game.position() - middle, in) * side, -0.5f)
                            << "held " << (side > 0 ? "inside" : "outside") << ", walking " << way << " from "
                            << pastHinge << " m past the hinge and " << off << " m off the wall; opened at " << opened.x
                            << ", " << opened.z << ", stopped at " << at.x << ", " << at.z;
                    }
                }
            }
        }
        game.screenshot(format("door{0}_opened_beside_its_hinge", id));
    }
}

// A leaf swings away from who opens its door, so it must find room on both sides of its wall: on every map, opened
// from either side, each leaf rests clear of all that stands there but the door's own frame by its hinge.
TEST_F(ShippedDoors, TheirLeavesRestClearOfTheSceneOnBothSides) {
    constexpr float ClearOfTheFrame = 0.35f, Thickness = 0.06f;
    int leaves = 0;
    for (const auto& [id, row] : GameConfig::m_mapObjInfoList) {
        if (row.type != OperationIconType::door) continue;
        SCOPED_TRACE(id);
        if (DoorMode{row.paramAt(0)} == DoorMode::Locked) game.give(row.paramAt(1));
        if (DoorMode{row.paramAt(0)} == DoorMode::Timed) game.skipToHour(10);
        door = standBefore(game, id);
        const Object& frame = door->object();
        if (!frame.find("hinge_left")) continue;
        const Vec3 middle = frame.position(), in = normalized(flat(frame.forward()));
        for (const float side : {-1.0f, 1.0f}) {
            if (door->isOpened()) game.use(id);
            game.wait(1.5f);
            game.teleport(middle + in * side);
            game.wait(0.3f);
            game.readGuide();
            game.use(id);
            game.wait(1.5f);
            ASSERT_TRUE(door->isOpened());
            for (const char* name : {"hinge_left", "hinge_right"}) {
                const Ref<Object> leaf = frame.find(name);
                if (!leaf) continue;
                ++leaves;
                const Ref<BoxCollider> solid = leaf->find("leaf_solid")->get<BoxCollider>();
                const float length = solid->size().x, height = solid->size().y;
                const Vec3 half((length - ClearOfTheFrame) / 2, height / 2 - 0.2f, Thickness);
                const Vec3 centre = leaf->toWorld({(length + ClearOfTheFrame) / 2, height / 2, 0});
                std::array<Ref<Collider>, 8> buffer;
                for (const Ref<Collider> found : Physics::overlapAll(Volume::box(centre, half, leaf->rotation()),
                                                                     buffer, AllLayers, Triggers::Ignore)) {
                    const bool own = std::ranges::any_of(frame.getAllInChildren<Collider>(),
                                                         [&](Ref<Collider> part) { return part == found; });
                    const bool walker = found->object().get<CharacterController>() != nullptr;
                    EXPECT_TRUE(own || walker) << name << " opened from " << (side > 0 ? "inside" : "outside")
                                               << " meets " << found->object().name() << " of "
                                               << (found->object().parent() ? found->object().parent()->name() : "");
                }
            }
        }
        game.use(id);
    }
    EXPECT_GT(leaves, 40);
}

// As a newcomer met it at the town clinic's west door, which swings in: walking from the bed to the open door, he came
// into the corner between the wall and its leaf, where the door's button offers the door. Its tap shuts it, however
// far into the corner he stands: the leaf swings away from him, and counting him in its way, the door waited.
TEST_F(ShippedDoors, ShutByTheirButtonFromTheCornerBehindTheirOpenLeaf) {
    constexpr int ClinicWest = 4108;
    for (const int id : {ClinicWest, int{Shop}, int{Lodge}}) {
        SCOPED_TRACE(id);
        door = standBefore(game, id);
        for (const float along : {0.3f, 0.7f, 1.1f}) {
            const std::string where = walkIntoTheCornerBehindItsLeaf(game, *door, id, along);
            ASSERT_TRUE(isShown("btn_opbtn0")) << where;
            ASSERT_EQ(OperationIconControl::enterList.front()->id, id) << where;
            game.tap("btn_opbtn0");
            game.wait(1.5f);
            EXPECT_FALSE(door->isOpened()) << "the tap did not shut it, " << where;
        }
        game.screenshot(format("door{0}_shut_from_the_corner", id));
    }
}

// He shuts both doors of the clinic from inside, walks into each, sleeps in its bed and loads his save: the doors
// stay shut through all of it, and a walk into one neither opens it nor takes him through.
TEST(ClinicDoors, StayShutThroughASleepAndALoadAndStopWhoWalksIntoThem) {
    constexpr int Bed = 4002;
    const struct {
        int id;
        Vec3 in;  // the way into the clinic through it
    } doors[] = {{4001, Forward}, {4108, Right}};
    Playtest game = Playtest::newGame({.map = 4, .people = false});
    GameData& data = GameData::inst();
    game.clearCreatures();
    const auto doorOf = [](int id) {
        const Ref<OperationIconControl> point = findLive(OperationIconControl::mInstances, id);
        if (!point) throw std::runtime_error(format("door {0} is not loaded", id));
        return point->object().get<DoorControl>();
    };
    const auto threshold = [](int id) {
        const MapObjInfo& row = *GameConfig::getMapObjInfo(id);
        return Vec3(row.x, row.y, row.z);
    };
    const auto shut = [&](const char* when) {
        for (const auto& door : doors) EXPECT_FALSE(doorOf(door.id)->isOpened()) << door.id << " " << when;
    };
    for (const auto& door : doors) {
        game.walkTo(threshold(door.id) + door.in * 1.5f, 0.3f);
        // The way in may have opened it.
        if (!doorOf(door.id)->isOpened()) {
            game.use(door.id);
            game.wait(1.5f);
            ASSERT_TRUE(doorOf(door.id)->isOpened()) << door.id;
        }
        game.use(door.id);
        game.wait(1.5f);
        ASSERT_FALSE(doorOf(door.id)->isOpened()) << door.id;
        game.steer(-door.in, 2.5f);
        const float inside = glm::dot(game.position() - threshold(door.id), door.in);
        EXPECT_GT(inside, 0.2f) << door.id << ": he walked through it";
        EXPECT_FALSE(doorOf(door.id)->isOpened()) << door.id << ": opened by walking into it";
    }

    game.walkTo(Bed);
    game.skipToHour(20);
    data.playerData.m_stateSleepy = 200;
    GameConfig::cancelSleepProbability = 0;
    game.use(Bed);
    game.waitForPanel(UIPanelType::Save);
    game.tap("btn_sleep");
    game.waitForPanel(UIPanelType::Sleep);
    game.waitFor(
        "waking", [&] { return !game.isOpen(UIPanelType::Sleep); }, 30);
    game.wait(1);
    shut("after the sleep");

    game.saveAndContinue();
    game.clearCreatures();
    game.wait(1);
    shut("after the load");
    game.screenshot("clinic_doors_after_load");
}

// As a newcomer met it in the town's shop: he goes in, shuts the door behind him by its button and stands behind it,
// and a walker that chases him from outside comes up to the door. While the door is shut, the walker stays outside
// its leaf; standing at it, the walker may force it, as any attacker at a free door may.
TEST_F(ShippedDoors, AShutDoorHoldsAWalkerThatChasesHimOutsideUntilItForcesTheDoor) {
    constexpr float Tenth = 0.1f;
    goTo(Shop);
    game.use(Shop);
    ASSERT_TRUE(getsIn());
    game.walkTo(threshold + Forward * 1.4f, 0.2f);
    game.use(Shop);
    game.wait(1.5f);
    ASSERT_FALSE(door->isOpened());
    const Ref<MonsterBase> walker = Monster::create(fight::Walker, threshold - Forward * 3.0f, {});
    walker->disturb(PlayerControl::mainPlayer);
    const auto atTheDoor = [&] { return std::ranges::count(door->besiegers(), walker) > 0; };
    float deepest = -10, standing = 0;
    bool forcedFromAfar = false;
    for (float time = 0; time < 40 && !door->isOpened(); time += Tenth) {
        game.wait(Tenth);
        if (atTheDoor()) standing += Tenth;
        if (door->isOpened()) forcedFromAfar = !atTheDoor();
        if (!door->isOpened()) deepest = std::max(deepest, walker->object().position().z - threshold.z);
    }
    game.screenshot("shop_door_walker");
    // Before, he stood aside in the shop, and the walker, sidestepping along the wall, stood at the door for 4 s of
    // the forty before it lost him; the door stayed shut, which it does only for a walker that does not stay there.
    EXPECT_GT(standing, 2) << "the walker never stood at the door";
    EXPECT_LT(deepest, 0.3f) << "the walker came in through the shut door";
    EXPECT_FALSE(forcedFromAfar) << "the door opened with nobody at it";
}

}  // namespace
}  // namespace test
