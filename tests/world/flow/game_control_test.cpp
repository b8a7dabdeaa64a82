/*
 * Plays whole games on the shipped maps to test what GameControl does with messages: changing
 * maps, saving and reloading, building a map from options and records, and placing buildings. Most
 * tests start a new game in the camp, raise a message and then look at the player's position, the
 * open panels and the lists of live objects. A thing can exist in three places: as a record in
 * GameData, as an entry in the map grid and as a live object. Several tests check that these agree
 * after a change.
 */
#include "world/flow/game_control.h"

#include <fstream>

#include "core/host.h"
#include "engine/render/environment.h"
#include "support/app/playtest.h"
#include "support/scenery.h"
#include "ui/framework/ui_manager.h"
#include "world/building/building_controller.h"
#include "world/creatures/npc_control.h"
#include "world/creatures/pet_control.h"
#include "world/map/map_grid_manage.h"
#include "world/map/operation_icon_control.h"
#include "world/map/registry.h"
#include "world/player/player_control.h"

namespace game {
namespace {

using namespace test;
using M = GameMessage;

// The maps' scenes are named after these numbers, map1 and map3; the others are ids of objects on
// the camp's map.
constexpr int Camp = 1, Woods = 3, Campfire = 1001, Workbench = 1002, Merchant = 1003, Motorbike = 1004;
constexpr int Barrel = 1026, InfirmaryCabinet = 1038;
constexpr int Leader = 2, Dog = 301, ChestRow = 56;

GameData& data() { return GameData::inst(); }

void raise(int id, const EventData& payload = {}) {
    GameMessage::inst().dispatchEvent(id, payload);
    // Handlers may leave work to the following frames, so these pass before anything is checked.
    runFrames(2);
}

// Tells of an entry in the grid, which an object has even when the player is too far away for it
// to be live.
bool isOnMap(int objid) { return MapGridManage::inst().findMapObject(objid) != nullptr; }

bool isAtAStartPoint(Vec3 position) {
    // Any of the map's start points will do, as a test need not know which one was chosen.
    return std::ranges::any_of(Scenes::findTagged("StartPoint"),
                               [&](Ref<Object> point) { return glm::distance(point->position(), position) < 0.5f; });
}

TEST(MapFlow, ANewGameIsSavedAtOnceAndCanBeWalkedIn) {
    Playtest game = Playtest::newGame({.map = Camp, .options = {{GameOptionType::season, 2}}, .readTheGuide = false});
    EXPECT_TRUE(isAtAStartPoint(game.position()));
    EXPECT_TRUE(data().recordExists(1));
    EXPECT_EQ(data().getGameOption(GameOptionType::season), 2);
    EXPECT_TRUE(game.shows("s_entersafemap"));
    game.screenshot("first_frame");
    // The first frame is captured before this, and the clock is measured after it: 5 seconds of
    // play are about 5 minutes of game time.
    game.readGuide();

    const int minute = data().getGameTime();
    game.wait(5);
    EXPECT_NEAR(data().getGameTime() - minute, 5, 1);

    game.walkTo(InfirmaryCabinet);
    game.walkTo(Barrel);
    EXPECT_EQ(OperationIconControl::FirstIcon()->object().get<BoxCollider>()->size().y, 1.1f) << "its solid body";
    game.use(Campfire);
    EXPECT_TRUE(game.isOpen(UIPanelType::Save));
}

TEST(MapFlow, AGameSavedAfterAGateGoesOnWhereItWasSaved) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.passGate(Woods);
    // Nothing is left to attack or push the player while positions are compared.
    game.clearCreatures();
    EXPECT_EQ(Scenes::activeName(), "map3");
    // A gate is named after the map it leads to, so who comes from the camp arrives at the gate
    // back to the camp.
    EXPECT_THAT(game.position(), isNear(GameControl::getGatePos(Camp)->position(), 0.2f));
    EXPECT_FALSE(isOnMap(Campfire));

    // Away from the gate, or a game that wrongly went on at the gate would pass unnoticed.
    game.steer(game.player().object().forward(), 2);
    const Vec3 saved = game.position();
    game.saveAndContinue();
    EXPECT_THAT(game.position(), isNear(saved, 0.1f));

    // Again away from the saved spot, so that the reload has to bring him back there, and not to
    // where he died.
    game.steer(Right, 1);
    data().die();
    game.wait(1);
    raise(M::EventReload);
    game.waitForMap();
    EXPECT_THAT(game.position(), isNear(saved, 0.1f));
    EXPECT_FALSE(game.player().isDead());
    EXPECT_EQ(game.player().AnimState(), EPS_IDLE);
}

TEST(MapFlow, MessagesMoveThePlayerWithinAndBetweenMaps) {
    Playtest game = Playtest::newGame({.map = Camp});
    // The payload is a map and a gate. For the map he is on, no loading takes place, and he is
    // simply put at the gate.
    raise(M::EventChangeMap, {Camp, Woods});
    EXPECT_FALSE(GameControl::IsMapLoading);
    const Vec3 gate = GameControl::getGatePos(Woods)->position();
    EXPECT_THAT(game.position(), isNear(gate, 0.2f));
    raise(M::EventMoveToStart);
    EXPECT_TRUE(isAtAStartPoint(game.position()));

    constexpr int NoSuchGate = 77;
    // With a gate that does not exist the map is still changed, and a start point takes the gate's
    // place.
    raise(M::EventChangeMap, {Woods, NoSuchGate});
    EXPECT_TRUE(game.isOpen(UIPanelType::Load));
    game.screenshot("map_loading");
    game.waitForMap();
    EXPECT_TRUE(isAtAStartPoint(game.position()));

    // Here the payload is a map and a position. The gate's position was copied while the camp was
    // loaded, so it can still be used from the woods.
    raise(M::EventMapMove, {Camp, gate.x + 0.1f, gate.y, gate.z});
    game.waitForMap();
    EXPECT_EQ(Scenes::activeName(), "map1");
    EXPECT_THAT(game.position(), isNear(gate, 0.2f));
}

TEST(MapFlow, AMoveWithinTheMapTakesARiderWithHisMotorbike) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.teleportTo(Motorbike);
    game.waitFor("the bike in reach", [] { return bool(OperationIconControl::FirstIcon()); });
    raise(M::EventMotorbikeGeton);
    game.waitFor("the saddle", [&] { return game.player().AnimState() == EPS_MOTORBIKE_IDLE; });

    const Vec3 gate = GameControl::getGatePos(Woods)->position();
    // If he stood near the gate already, arriving there would prove nothing.
    ASSERT_GT(glm::distance(game.position(), gate), 2);
    raise(M::EventMapMove, {Camp, gate.x, gate.y, gate.z});
    game.wait(0.5f);
    EXPECT_TRUE(game.player().isRide());
    EXPECT_THAT(game.position(), isNear(gate, 0.3f));
}

TEST(MapFlow, AnUnknownMapOrADamagedSlotLeadsBackToTheTitle) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.expectLog("mapinfo err");
    game.expectLog("map cannot be loaded");
    raise(M::EventChangeMap, {999, 1});
    game.wait(0.5f);
    game.tap("btn_ok");
    game.waitForPanel(UIPanelType::Start);

    game.continueGame(1);
    game.expectLog("读取存档失败");
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the reload reads it.
    std::ofstream(userSaveFolder() + "/p1.dat") << "damaged";
    raise(M::EventReload);
    EXPECT_TRUE(game.shows("s_load_fail"));
    game.waitForPanel(UIPanelType::Start);
}

TEST(MapBuilding, OptionsAndRecordsDecideWhatAMapHolds) {
    Playtest game = Playtest::newGame({.map = Camp, .people = false, .merchants = false});
    EXPECT_TRUE(NPCControl::npcs.empty());
    EXPECT_FALSE(isOnMap(Merchant));
    EXPECT_TRUE(isOnMap(Motorbike));

    const Vec3 parked{5, 0.5f, 6};
    const auto bike = data().getOPIconData(Motorbike, true);
    // The record decides on which map the bike stands. The camp is not touched by this; the change
    // shows when a map is next built.
    bike->map = Woods;
    bike->setPosition(parked);
    game.travelTo(Woods);
    ASSERT_TRUE(isOnMap(Motorbike));
    EXPECT_EQ(MapGridManage::inst().findMapObject(Motorbike)->position, parked);

    // Options too are read when a map is built, so the people and the merchant appear on the next
    // visit.
    data().setVal("option_npc", 1);
    data().setVal("option_merchant", 1);
    game.travelTo(Camp);
    EXPECT_TRUE(findLive(NPCControl::npcs, Leader));
    EXPECT_TRUE(isOnMap(Merchant));
    EXPECT_FALSE(isOnMap(Motorbike));
}

TEST(WorldMessages, ScriptsRemoveAndBringBackPeopleAndObjects) {
    Playtest game = Playtest::newGame({.map = Camp});
    const auto people = NPCControl::npcs.size();
    // Hiding by the record works at once and needs no message. To bring someone back, the record
    // is changed first and then the message raised.
    data().getNpcData(Leader)->setShow(false);
    EXPECT_FALSE(findLive(NPCControl::npcs, Leader));
    data().getNpcData(Leader)->setShow(true);
    raise(M::EventShowNpc, {Leader});
    EXPECT_EQ(NPCControl::npcs.size(), people);

    // One that is only hidden comes back itself, and is not made a second time.
    const Ref<NPCControl> leader = findLive(NPCControl::npcs, Leader);
    ASSERT_TRUE(leader);
    leader->object().setActive(false);
    raise(M::EventShowNpc, {Leader});
    EXPECT_TRUE(leader->object().isActive());
    EXPECT_EQ(NPCControl::npcs.size(), people);

    // Far from the workbench it has an entry in the grid, but no live object.
    const auto setState = [](int state) {
        // The record is written before the message, so that an object made later, when the player
        // comes near, finds the new state as well.
        data().getOPIconData(Workbench, true)->state = state;
        raise(M::EventSetObjState, {Workbench, state});
    };
    const auto liveCount = [] {
        return std::ranges::count(OperationIconControl::mInstances, Workbench, [](auto point) { return point->id; });
    };
    game.teleportTo(GameConfig::getGateMapObjInfo(Camp, Woods)->id);
    ASSERT_EQ(liveCount(), 0);
    // Removed while it has no live object: coming near must not create one.
    setState(OPIconData::RemovedState);
    game.teleportTo(Campfire);
    EXPECT_EQ(liveCount(), 0);
    setState(1);
    // The second time finds the workbench already there and must not add another.
    setState(1);
    EXPECT_EQ(liveCount(), 1);

    leader->object().setActive(false);
    game.travelTo(Woods);
    // The search used here is not the one for live ones, so it would also find someone hidden who
    // was left over.
    EXPECT_FALSE(NPCControl::find(Leader)) << "a hidden one is cleared with its map";
}

TEST(WorldMessages, APetStaysOnItsMapAndIsAwayOnAMission) {
    Playtest game = Playtest::newGame({.map = Camp});
    data().addPet(Dog, 0);
    const int pet = data().playerData.pets.begin()->first;
    // Looked up anew at each call, because the pet's object does not outlast a change of map or a
    // mission.
    const auto live = [&] { return findLive(PetControl::pets, pet); };
    ASSERT_TRUE(live());

    const Vec3 place = live()->object().position();
    data().petTaskStart(pet, PetTaskEnum::stay, place);
    game.travelTo(Woods);
    EXPECT_FALSE(live());
    game.travelTo(Camp);
    // Next to the place where the pet was told to stay, so that it is near enough to be live.
    game.teleport(place + Right);
    ASSERT_TRUE(live());
    EXPECT_TRUE(live()->bStay);
    data().petTaskCancel(pet);
    EXPECT_FALSE(live()->bStay);

    data().petTaskStart(pet, PetTaskEnum::search_0, place);
    // No message and no frame in between: starting a mission takes the pet off the map at once,
    // and cancelling brings it back.
    EXPECT_FALSE(live());
    data().petTaskCancel(pet);
    EXPECT_TRUE(live());
}

TEST(WorldMessages, DuskIsAnnouncedAndTheStyleGradesTheMap) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.skipToHour(16);
    EXPECT_FALSE(game.shows("s_dagerouscoming"));
    game.skipToHour(17);
    game.wait(0.5f);
    EXPECT_TRUE(game.shows("s_dagerouscoming"));

    const float natural = PostVolume::currentProfile().saturation;
    data().playerData.m_gamesetup_style = 3;
    raise(M::EventGameSetupStyleChanged);
    EXPECT_LT(PostVolume::currentProfile().saturation, natural);
}

void answerPlacement(int result) {
    const Ref<UIPanelBase> panel = UIManager::inst().findOpen(UIPanelType::Put);
    // The answer is set before closing, since the one who waits for the panel reads it then: 1
    // confirms, 0 cancels.
    panel->m_return = result;
    panel->close();
    runFrames(2);
}

TEST(Placement, APieceIsBuiltOnlyWhenConfirmedAndPaidForAndAMoveCanBeUndone) {
    Playtest game = Playtest::newGame({.map = Camp});
    const auto pieces = [] { return Scenes::findObject("--buildings--")->childCount(); };
    const BuildInfo& chest = *GameConfig::getBuildInfo(ChestRow);
    for (int tool : chest.tool) {
        // Slots with 0 are empty, here as in the materials below.
        if (tool > 0) game.give(tool);
    }
    raise(M::EventBuild, {ChestRow});
    // The piece already stands as a preview while the panel is open. Confirming without materials
    // has to remove it again.
    EXPECT_EQ(pieces(), 1);
    answerPlacement(1);
    EXPECT_TRUE(game.shows("s_buildfail_3"));
    EXPECT_EQ(pieces(), 0);

    // Given once for both attempts that follow, so cancelling the first must not use them up.
    for (int i = 0; i < MaterialSlots; ++i) {
        if (chest.src[i] > 0) game.give(chest.src[i], chest.srcCount[i]);
    }
    raise(M::EventBuild, {ChestRow});
    answerPlacement(0);
    EXPECT_EQ(pieces(), 0);
    raise(M::EventBuild, {ChestRow});
    answerPlacement(1);
    const auto record = data().findBuildingData(ChestRow);
    ASSERT_TRUE(record);
    const Vec3 built = record->position;

    game.saveAndContinue();
    // The game was loaded again, so the live piece is searched by the record's id.
    const Ref<Object> piece = findLive(BuildingController::buildingList, record->id)->object();
    game.teleportTo(record->id);
    const auto& near = OperationIconControl::enterList;
    // Moving applies to the selected icon, which is chosen by its index among those in reach;
    // others may be nearer than the chest.
    OperationIconControl::setIcon(int(std::ranges::find(near, findLive(near, record->id)) - near.begin()));
    // Cancelled first, then confirmed. Both start from the built position: the first has to return
    // to it, the second to stay 0.2 to the right, and the record has to agree with the piece each
    // time.
    for (int confirmed : {0, 1}) {
        raise(M::EventMovingBuilding);
        piece->setPosition(built + Right * 0.2f);
        answerPlacement(confirmed);
        EXPECT_THAT(piece->position(), isNear(built + Right * (0.2f * float(confirmed))));
        EXPECT_THAT(data().getBuildingData(record->id)->position, isNear(piece->position()));
    }

    // Raised by 7, the player is above the height allowed for building, so the attempt ends with a
    // message before any panel opens.
    game.player().setPosAndRotate(game.position() + Up * 7.0f, {});
    raise(M::EventBuild, {ChestRow});
    EXPECT_FALSE(game.isOpen(UIPanelType::Put));
    EXPECT_TRUE(game.shows("s_buildingheightmax"));
}

}  // namespace
}  // namespace game
