#include <gmock/gmock.h>

#include "support/app/playtest.h"
#include "ui/framework/item_grid.h"
#include "ui/framework/ui_manager.h"
#include "world/creatures/monster_base.h"
#include "world/creatures/npc_control.h"
#include "world/map/door_control.h"
#include "world/map/operation_icon_control.h"
#include "world/map/registry.h"
#include "world/player/player_control.h"
#include "world/view/camera_control_roll.h"

namespace test {
namespace {

using namespace game;

// clang-format off
enum Item : int {
    Berries = 1101, Potato = 1110, Water = 1201, Bandage = 1302, Stick = 2011, Knife = 2012,
    Jacket = 4002, Vest = 7002, Key = 9001, Valve, Wire,
};
enum Task : int {
    MeetZhou = 1010, Search = 1020, Eat = 1030, Equip = 1040, Fight = 1050, Craft = 1060, Save = 1070,
    GatherWood = 2010, FirstNight = 2020, SeeRadio = 2030, FindKey = 2040, FetchParts = 2050, MendRadio = 2060,
    Siege = 2070, HoldOut = 2080, MeetConvoy = 2090,
};
enum Place : int {
    CampWell = 1022, LodgeBed = 1031, Supplies = 2001, Workbench = 2002, FarmFire = 2003, Paddock = 2009,
    GateFire = 2010, KeyCupboard = 4004, OutpostGate = 5001, Armoury = 5002, Toolbox = 5003, ArmsCase = 5004,
    RadioHut = 5005, OutpostFire = 5007,
};
// clang-format on
enum Creature : int { Walker = 105, Runner = 106, PenWalker = 112, BerryBush = 401, Branches = 405 };
constexpr int Camp = 1, Zhou = 1;

/// The steps that the stories share, all by taps and sticks.
class Playthrough : public testing::Test {
protected:
    explicit Playthrough(Playtest begun) : game(std::move(begun)) {}

    int task() const { return data.getLastTask() ? data.getLastTask()->id : 0; }

    /// Reads what the guide says to the last deed, which must have led to that task.
    void expectTask(Task next) {
        game.readGuide();
        if (task() != next) throw std::runtime_error(format("the task is {0}, not {1}", task(), next));
    }

    void leave(UIPanelType panel) { tap(UIManager::inst().findOpen(panel)->child("btn_return")); }

    void takeAll() {
        game.waitForPanel(UIPanelType::Pick);
        tap("btn_pickall");
        game.readGuide();
    }

    /// Uses that item from the bag for as long as it is wanted and there is any left, at least once.
    void useFromBag(Item item, const std::function<bool()>& wantsMore = {}) {
        const bool worn = GameConfig::getItemInfo(item)->canPutInEquipment(0);
        tap("btn_bag");
        do {
            game.tapSlot("grid_items", item);
            tap(worn ? "PanelItemTips/btn_useitem" : "PanelItemTips/btn_eatitem");
            game.readGuide();
        } while (wantsMore && wantsMore() && data.getItemCount(item) > 0);
        if (game.isOpen(UIPanelType::Actor)) leave(UIPanelType::Actor);
    }

    /// The nearest living one of those kinds.
    Ref<MonsterBase> nearest(std::initializer_list<int> kinds) const {
        Ref<MonsterBase> found;
        for (const Ref<MonsterBase> creature : MonsterBase::MonsterList) {
            if (creature->isDead() || std::ranges::count(kinds, creature->mInfo->id) == 0) continue;
            if (!found || distanceTo(creature) < distanceTo(found)) found = creature;
        }
        return found;
    }

    float distanceTo(Ref<MonsterBase> creature) const {
        return distanceOnGround(creature->object().position(), game.position());
    }

    /// Someone else may kill it first, and its body may be gone before the player gets there.
    void slay(Ref<MonsterBase> creature) {
        constexpr int MostMoves = 200;
        constexpr float Reach = 1.2f, Stride = 1, Ahead = 40;
        for (int moves = 0; creature && !creature->isDead(); ++moves) {
            if (moves == MostMoves)
                throw std::runtime_error(
                    format("the creature {0} at {1:F2} {2:F2} does not fall to him at {3:F2} {4:F2}",
                           creature->mInfo->id, creature->object().position().x, creature->object().position().z,
                           game.position().x, game.position().z));
            const Vec3 place = creature->object().position(), toward = flat(place - game.position());
            if (glm::length(toward) > Reach) {
                game.walkTo(place, std::max(Reach, glm::length(toward) - Stride));
                continue;
            }
            if (angleBetween(toward, game.player().object().forward()) > Ahead) game.steer(toward, 0.1f);
            tap("attackjoy");
            game.waitFor("the blow's end", [this] { return game.player().AnimState() == EPS_IDLE; });
        }
    }

    /// Searches the armoury's case, puts on the vest found there, and takes the radio's parts from the toolbox.
    void takeThePartsFromTheArmoury() {
        game.use(ArmsCase);
        takeAll();
        useFromBag(Vest);
        game.use(Toolbox);
        takeAll();
        expectTask(MendRadio);
    }

    /// The siege at the outpost's gate: as the radio says, he goes out onto the road below it, where the infected
    /// come up, and fights them there with the sentries beside him.
    void holdTheGate(const std::function<void()>& fightAtHand) {
        game.walkTo(Vec3(0, game.position().y, -4));
        for (int seconds = 0; seconds < 30 && task() == Siege; ++seconds) {
            game.wait(1);
            fightAtHand();
        }
        while (task() == Siege) {
            if (!nearest({Walker, Runner})) throw std::runtime_error("the siege has nobody left to fight");
            slay(nearest({Walker, Runner}));
            fightAtHand();
        }
        expectTask(HoldOut);
    }

    /// The convoy's arrival: what the radio says, the film and the ending's panel.
    void watchTheEnding(const char* shot) {
        game.readGuide();
        game.waitForPanel(UIPanelType::Video);
        game.wait(1);
        tap("PanelVideo/btn_close");
        game.wait(1);
        EXPECT_TRUE(game.shows("s_gameend_title"));
        game.screenshot(shot);
    }

    Playtest game;
    GameData& data = GameData::inst();
};

class Training : public Playthrough {
protected:
    Training() : Playthrough(Playtest::training()) {}

    /// Plays the training as the radio says up to the paddock's gate, and saves at the fire beside it.
    void comeToThePaddock() {
        expectTask(MeetZhou);
        game.talkTo(Zhou);
        expectTask(Search);
        game.screenshot("training_search");
        game.use(Supplies);
        takeAll();
        expectTask(Eat);
        useFromBag(Potato);
        expectTask(Equip);
        useFromBag(Stick);
        game.use(GateFire);
        tap("btn_save");
        game.waitFor("the save", [this] { return game.shows("S_1000"); });
        leave(UIPanelType::Save);
        game.walkTo(Paddock);
        expectTask(Fight);
    }

    /// Opens the gate and goes in, until the walker inside comes for him.
    Ref<MonsterBase> meetTheWalker() {
        constexpr float Noticed = 5;
        game.use(Paddock);
        game.readGuide();
        game.waitFor("the walker", [this] { return bool(nearest({PenWalker})); });
        const Ref<MonsterBase> walker = nearest({PenWalker});
        game.walkTo(walker->object(), Noticed);
        game.waitFor(
            "its coming", [&] { return bool(walker->target()); }, 5);
        return walker;
    }
};

TEST_F(Training, IsFinishedByTapsAndSticksAndLeadsToANewGame) {
    comeToThePaddock();
    game.use(Paddock);
    game.waitFor("the walker", [this] { return bool(nearest({PenWalker})); });
    game.screenshot("training_paddock");
    slay(nearest({PenWalker}));
    expectTask(Craft);
    EXPECT_GT(data.playerData.hp, 50) << "the first fight is an easy one";

    game.use(Workbench);
    game.waitForPanel(UIPanelType::Make);
    tap(Target("Makeitemlistview").get().getAllInChildren<GridComponent>().back()->object());  // the torch
    hold("btn_make", 1.1f);
    expectTask(Save);
    if (game.isOpen(UIPanelType::Make)) leave(UIPanelType::Make);

    game.use(FarmFire);
    tap("btn_save");
    game.waitFor("the save", [this] { return game.shows("S_1000"); });
    leave(UIPanelType::Save);
    game.talkTo(Zhou);
    game.waitForPanel(UIPanelType::Option);
    tap("btn_start");
    game.waitForMap();
    expectTask(GatherWood);
}

TEST_F(Training, AFightLostAfterTheRadiosSaveIsTakenUpAgainAtTheGate) {
    comeToThePaddock();
    meetTheWalker();
    game.waitFor(
        "the fall", [this] { return data.isDead(); }, 120);
    game.waitForPanel(UIPanelType::Death);
    game.waitFor("the record", [] { return canTap("btn_reload"); });
    game.screenshot("training_fallen");
    tap("btn_reload");
    game.waitForMap();
    game.readGuide();
    game.screenshot("training_reloaded");

    EXPECT_EQ(task(), Equip);
    EXPECT_EQ(data.playerData.hp, data.attrib.maxhp);
    ASSERT_TRUE(data.weaponInHand());
    EXPECT_EQ(data.weaponInHand()->def, Stick) << "still armed";
    const MapObjInfo& fire = *GameConfig::getMapObjInfo(GateFire);
    EXPECT_LT(distanceOnGround(game.position(), {fire.x, fire.y, fire.z}), 4) << "at the gate";
    EXPECT_FALSE(nearest({PenWalker})) << "in its pen";
    game.walkTo(Paddock);
    expectTask(Fight);
}

TEST_F(Training, TheFirstFightIsWonByDoingWhatTheRadioSays) {
    // Near, not pressed against it; back off and dress the wounds when they tell.
    constexpr float Near = 1.2f, BackOff = 3;
    constexpr int Weak = 40;
    comeToThePaddock();
    const Ref<MonsterBase> walker = meetTheWalker();
    game.waitFor(
        "it to come near", [&] { return distanceTo(walker) < 2 * Near; }, 30);
    for (int rounds = 0; !walker->isDead(); ++rounds) {
        if (data.isDead() || rounds == 20) FAIL() << "the walker wins, at " << walker->hp << " health";
        if (data.playerData.hp < Weak && data.getItemCount(Bandage) > 0) {
            game.steer(flat(game.position() - walker->object().position()), BackOff / 2.7f);
            useFromBag(Bandage);
            continue;
        }
        const Vec3 toward = flat(walker->object().position() - game.position());
        if (glm::length(toward) > Near) game.walkTo(walker->object().position(), Near);
        game.steer(toward, 0.1f);
        // Held for a few blows at most, or until it falls or is pushed off.
        const Finger thumb("attackjoy");
        std::ignore = runUntil([&] { return walker->isDead() || distanceTo(walker) > Near + 0.5f; }, 2);
    }
    game.screenshot("training_won");
    expectTask(Craft);

    // The radio has had its say; the body lies, with its loot, for as long as bodies do.
    const float died = walker->deadTime;
    game.wait(3);
    const Ref<Object> loot = walker->object().find("mon-opicon");
    ASSERT_TRUE(loot) << "it carried something";
    const int found = loot->get<OperationIconControl>()->opdata->front()->def, carried = data.getItemCount(found);
    game.walkTo(walker->object(), 0.8f);
    game.useNearest();
    takeAll();
    game.screenshot("training_looted");
    EXPECT_GT(data.getItemCount(found), carried);
    game.waitFor(
        "the body to go", [&] { return !walker; }, GameConfig::BodyShowTime);
    EXPECT_NEAR(Time::now() - died, GameConfig::BodyShowTime, 1);
}

// A newcomer who turns to the walker as it comes and holds the attack button down, as the radio says, wins,
// also at the slower frames of a software-drawn window.
TEST_F(Training, TheFirstFightIsWonByHoldingTheAttackButton) {
    constexpr float SlowFrame = 0.05f, Longest = 30;
    comeToThePaddock();
    const Ref<MonsterBase> walker = meetTheWalker();
    game.steer(flat(walker->object().position() - game.position()), 0.1f);
    {
        const Finger thumb("attackjoy");
        for (float held = 0; held < Longest && !walker->isDead() && !data.isDead(); held += SlowFrame) {
            engine::runFrame(SlowFrame);
        }
    }
    ASSERT_TRUE(walker->isDead()) << "the walker stands, at " << walker->hp << " health";
    EXPECT_GT(data.playerData.hp, 50) << "the first fight is an easy one";
    expectTask(Craft);
}

// Who holds the attack button at the gate while the walker comes up at his back turns on it at his next swing, each
// swing of a held attack being a new one; dragged toward the walker, as the radio says, the stick turns him too, and
// he wins.
TEST_F(Training, AHeldAttackTurnsOnTheWalkerAndDraggedTowardItToo) {
    constexpr float SlowFrame = 0.05f, Longest = 30, Close = 2, Drag = 60;
    comeToThePaddock();
    const Vec3 gate = game.position();
    const Ref<MonsterBase> walker = meetTheWalker();
    game.walkTo(gate, 0.3f);
    Finger thumb("attackjoy");
    game.waitFor(
        "it to come up", [&] { return distanceTo(walker) < Close; }, 20);
    game.wait(4);
    EXPECT_LT(walker->hp, walker->maxHp()) << "the blows went the other way";

    const Vec3 toward = normalized(flat(walker->object().position() - game.position()));
    const Object& rig = CameraControlRoll::inst()->object();
    const Vec3 ahead = normalized(flat(rig.forward())), right = normalized(flat(rig.right()));
    thumb.moveBy(Vec2(glm::dot(toward, right), glm::dot(toward, ahead)) * Drag);
    for (float held = 0; held < Longest && !walker->isDead() && !data.isDead(); held += SlowFrame) {
        engine::runFrame(SlowFrame);
    }
    thumb.lift();
    ASSERT_TRUE(walker->isDead()) << "the walker stands, at " << walker->hp << " health";
    EXPECT_GT(data.playerData.hp, 50) << "the first fight is an easy one";
    expectTask(Craft);
}

// As a newcomer met it: the walker comes up behind the shut gate while he stands before it, and he taps the door's
// button a while later. One tap opens the gate, and it stands open while he holds the attack button and kills the
// walker in the gateway, for nobody has shut it.
class GateTapped : public Training, public testing::WithParamInterface<float> {};

TEST_P(GateTapped, TheGateOpensAtOneTapAndStaysOpenThroughTheFightInItsWay) {
    constexpr float AtTheGate = 2.5f, SlowFrame = 0.05f;
    comeToThePaddock();
    const Ref<DoorControl> gate = findLive(OperationIconControl::mInstances, int(Paddock))->object().get<DoorControl>();
    ASSERT_FALSE(gate->isOpened());
    game.waitFor("the walker", [this] { return bool(nearest({PenWalker})); });
    const Ref<MonsterBase> walker = nearest({PenWalker});
    game.waitFor(
        "it to come up behind the gate",
        [&] { return distanceOnGround(walker->object().position(), gate->object().position()) < AtTheGate; }, 30);
    game.wait(GetParam());
    ASSERT_FALSE(gate->isOpened()) << "the walker forced the gate, and the tap would shut it";
    game.use(Paddock);
    game.wait(0.8f);
    EXPECT_TRUE(gate->isOpened()) << "0.8 s after one tap on the door button";

    game.readGuide();
    // As the radio says: up to it, and the attack button held.
    constexpr float Near = 1.2f;
    float shutAt = -1, fought = 0;
    for (int rounds = 0; !walker->isDead() && !data.isDead() && rounds < 15; ++rounds) {
        if (distanceTo(walker) > Near + 0.5f) game.walkTo(walker->object().position(), Near);
        game.steer(flat(walker->object().position() - game.position()), 0.1f);
        const Finger thumb("attackjoy");
        for (float held = 0; held < 2 && !walker->isDead(); held += SlowFrame, fought += SlowFrame) {
            engine::runFrame(SlowFrame);
            if (shutAt < 0 && !gate->isOpened()) shutAt = fought;
        }
    }
    ASSERT_TRUE(walker->isDead()) << "he is at " << data.playerData.hp << " health, " << distanceTo(walker)
                                  << " m from the walker at " << walker->hp;
    for (float after = 0; after < 5 && shutAt < 0; after += SlowFrame) {
        engine::runFrame(SlowFrame);
        if (!gate->isOpened()) shutAt = 100 + after;
    }
    EXPECT_LT(shutAt, 0) << "the gate shut " << shutAt << " s into the fight (100 and more: after it)";
}

INSTANTIATE_TEST_SUITE_P(Waits, GateTapped, testing::Values(0.0f, 2.0f, 7.0f));

/// How a newcomer taps through the first fight: where the walker is when it comes up, how long he takes between two
/// taps of the attack button, and the health that he must come out of it with.
struct Tapping {
    const char* name;
    bool backTurned;
    float pause;
    int leastHealth;
    bool bitten;  ///< whether he comes out of it hurt
};

void PrintTo(const Tapping& tapping, std::ostream* out) { *out << tapping.name; }

class TappedFight : public Training, public testing::WithParamInterface<Tapping> {};

// Tapping the attack button, never holding it and never aiming, wins the first fight, whether the walker comes at his
// face or at his back, and also at the pace of a slow hand, at the slower frames of a software-drawn window. At his
// back, the first tap already turns him on it and lands; and the walker bites from where a tap swings at it, not from
// so near that the tap only shoves it off.
TEST_P(TappedFight, IsWonByTapsAlone) {
    constexpr float Biting = 2, Longest = 90, SlowFrame = 0.05f;
    const auto [name, backTurned, pause, leastHealth, bitten] = GetParam();
    comeToThePaddock();
    const Ref<MonsterBase> walker = meetTheWalker();
    if (backTurned) game.steer(flat(game.position() - walker->object().position()), 0.1f);
    game.waitFor(
        "it to come up", [&] { return distanceTo(walker) < Biting; }, 20);
    game.screenshot(format("training_tapped_{0}", name));
    for (float fought = 0; fought < Longest && !walker->isDead() && !data.isDead(); fought += pause) {
        tap("attackjoy");
        for (float waited = 0; waited < pause; waited += SlowFrame) engine::runFrame(SlowFrame);
        if (fought == 0) {
            EXPECT_LT(walker->hp, walker->maxHp()) << "the first tap went the other way";
        }
    }
    ASSERT_TRUE(walker->isDead()) << "the walker stands, at " << walker->hp << " health, and he has "
                                  << data.playerData.hp;
    EXPECT_GT(data.playerData.hp, leastHealth);
    if (bitten) {
        EXPECT_LT(data.playerData.hp, data.attrib.maxhp) << "a slow hand is bitten: still a fight";
    }
    expectTask(Craft);
}

INSTANTIATE_TEST_SUITE_P(Played, TappedFight,
                         testing::Values(Tapping{"ahead", false, 1, 50, false}, Tapping{"behind", true, 1, 50, false},
                                         Tapping{"behind_slowly", true, 4, 50, true},
                                         Tapping{"behind_at_a_crawl", true, 10, 20, true}),
                         [](const auto& info) { return std::string(info.param.name); });

/// The 15-day game at the default difficulty. It skips ways and idle hours; nothing is given, and the player
/// gets hungry, thirsty, tired and hurt. The parameter says whether there are people and merchants.
/// A new game chosen on the title's panels, with the convoy's shortest wait, and with people and merchants or none.
Playtest onTheShortestWait(bool company) {
    Playtest game = Playtest::atTitle();
    tap("btn_newgame");
    tap("PanelConfirmEx/btn_cancel");
    game.waitForPanel(UIPanelType::Option);
    while (textOf("txt_day") != GameConfig::getStr("s_optionday_0")) tap("btn_day_left");
    if (!company) {
        tap("btn_npc_left");
        tap("btn_merchant_left");
    }
    tap("btn_start");
    game.waitForMap();
    return game;
}

class ShortestGame : public Playthrough, public testing::WithParamInterface<bool> {
protected:
    ShortestGame() : Playthrough(onTheShortestWait(GetParam())) {}

    /// Goes round the camp's spawn points for a plant of that kind. False when all have been picked.
    bool gather(Creature kind) {
        for (const MonGenInfo& patch : *GameConfig::getMonGenList(Camp)) {
            if (patch.monsters.front() != kind) continue;
            if (!nearest({kind}) || distanceTo(nearest({kind})) > 2 * patch.range) {
                game.teleport({patch.x, patch.y, patch.z});
                game.wait(1);
            }
            const Ref<MonsterBase> plant = nearest({kind});
            if (!plant || distanceTo(plant) > 2 * patch.range) continue;
            game.use(plant->object());
            takeAll();
            return true;
        }
        return false;
    }

    void eatAndDrink() {
        constexpr int Wanting = 35, Sated = 75;
        if (player.hunger < Wanting) {
            while (player.hunger + data.getItemCount(Berries) * GameConfig::getItemInfo(Berries)->p1() < Sated) {
                if (!gather(BerryBush)) break;
            }
            if (data.getItemCount(Berries) > 0) useFromBag(Berries, [this] { return player.hunger < Sated; });
        }
        if (player.thirsty < Wanting) {
            if (data.getItemCount(Water) == 0) {
                game.teleportTo(CampWell);
                game.use(CampWell);
                tap("btn_fill");
                game.waitFor("a full bottle", [this] { return data.getItemCount(Water) > 0; });
            }
            useFromBag(Water, [this] { return player.thirsty < Sated; });
        }
    }

    /// A tide may keep the player awake.
    bool sleep() {
        constexpr int Hours = 8;
        game.use(LodgeBed);
        while (textOf("txt_tm") != std::to_string(Hours)) tap("btn_tminc");
        tap("btn_sleep");
        if (game.isOpen(UIPanelType::Save)) {
            leave(UIPanelType::Save);
            return false;
        }
        game.waitFor(
            "the morning", [this] { return !game.isOpen(UIPanelType::Sleep); }, 2 * Hours);
        return true;
    }

    /// Forages, fetches water, and spends the nights and the idle hours in the lodge.
    void liveInCampUntil(Task next) {
        constexpr int Bedtime = 21, LastDay = 15;
        game.teleportTo(LodgeBed);
        while (task() != next) {
            if (data.isDead() || data.getGameTimeDay() > LastDay)
                throw std::runtime_error(format("day {0} at {1} health", data.getGameTimeDay(), player.hp));
            const Vec3 home = game.position();
            eatAndDrink();
            if (distanceOnGround(game.position(), home) > 1) game.teleportTo(LodgeBed);
            game.waitFor("the roof", [this] { return data.indoor; });
            if (data.getGameTimeHour() >= Bedtime && sleep()) continue;
            // Quarter seconds, since hunger and thirst drop the remainder of a step.
            for (int step = 0; step < 4 * MinutesPerHour; ++step) data.update(0.25f);
            runFrames();
        }
    }

    /// Fights the infected who are at hand, and dresses the wounds.
    void fightOff(float range) {
        for (Ref<MonsterBase> foe; (foe = nearest({Walker, Runner})) && distanceTo(foe) < range;) slay(foe);
        while (player.hp <= 80 && data.getItemCount(Bandage) > 0) useFromBag(Bandage);
    }

    void comeTo(Place door) {
        game.teleportTo(OutpostFire);
        game.walkTo(door);
    }

    const PlayerData& player = data.playerData;
};

TEST_P(ShortestGame, IsLivedThroughToTheConvoy) {
    expectTask(GatherWood);
    EXPECT_EQ(NPCControl::npcs.empty(), !GetParam());
    for (Item gear : {Jacket, Knife}) {
        if (!data.getEquipmentItem(gear)) useFromBag(gear);
    }
    while (task() == GatherWood) ASSERT_TRUE(gather(Branches));
    expectTask(FirstNight);
    liveInCampUntil(SeeRadio);
    eatAndDrink();

    comeTo(RadioHut);
    expectTask(FindKey);
    game.use(Armoury);
    EXPECT_TRUE(game.shows("S_LOCKED"));

    game.teleportTo(KeyCupboard);
    game.wait(1);
    fightOff(5);
    game.use(KeyCupboard);
    takeAll();
    expectTask(FetchParts);

    comeTo(Armoury);
    takeThePartsFromTheArmoury();
    game.walkTo(RadioHut);
    expectTask(Siege);
    for (Item find : {Key, Valve, Wire}) EXPECT_EQ(data.getItemCount(find), 0) << find;

    game.walkTo(OutpostGate);
    game.screenshot("siege");
    holdTheGate([this] { fightOff(2); });

    liveInCampUntil(MeetConvoy);
    EXPECT_EQ(data.getGameTimeDay(), 15);
    comeTo(OutpostGate);
    watchTheEnding("ending");
    tap("PanelGameEnd/btn_ok");
    game.waitForPanel(UIPanelType::Start);
}

INSTANTIATE_TEST_SUITE_P(Played, ShortestGame, testing::Bool(),
                         [](const auto& test) { return test.param ? "InCompany" : "Alone"; });

/// The radio's road as a player walks it from a save at the outpost: the way down to the town and its police post,
/// back up through the real gates, the armoury, the radio hut, the fight at the gate and the convoy. Only the days
/// of waiting for the convoy are skipped.
class RadioRoad : public Playthrough {
protected:
    RadioRoad() : Playthrough(onTheShortestWait(true)) {
        game.readGuide();
        for (Item gear : {Jacket, Knife}) {
            if (!data.getEquipmentItem(gear)) useFromBag(gear);
        }
        game.travelTo(Outpost);
        game.readGuide();
        game.use(OutpostFire);
        tap("btn_save");
        game.waitFor("the save", [this] { return game.shows("S_1000"); });
        leave(UIPanelType::Save);
        game.quitToTitle();
        game.continueGame(data.curRecordIndex);
        game.readGuide();
    }

    /// Fights the creatures that come for him, and dresses the wounds.
    void fightOff(float range) {
        for (Ref<MonsterBase> foe; (foe = hunter(range));) slay(foe);
        while (data.playerData.hp <= 60 && data.getItemCount(Bandage) > 0) useFromBag(Bandage);
    }

    /// The nearest hostile creature within that range that is after someone: not a sentry fighting at his side.
    Ref<MonsterBase> hunter(float range) const {
        Ref<MonsterBase> found;
        for (const Ref<MonsterBase> creature : MonsterBase::MonsterList) {
            if (creature->isDead() || !creature->isHostile() || distanceTo(creature) > range || !creature->target())
                continue;
            if (!found || distanceTo(creature) < distanceTo(found)) found = creature;
        }
        return found;
    }

    /// Walks there, standing to fight whatever comes for him on the way.
    /// Searches there once no creature is after him nearby: a chase that comes up shuts the window, and he fights.
    void searchInPeace(Place place) {
        constexpr int MostTries = 5;
        for (int tries = 0;; ++tries) {
            fightOff(10);
            try {
                game.use(place);
                return takeAll();
            } catch (const std::exception&) {
                if (tries == MostTries || !hunter(10)) throw;
            }
        }
    }

    void makeFor(Place place) {
        constexpr int MostFights = 20;
        for (int fights = 0;; ++fights) {
            fightOff(4);
            try {
                return game.walkTo(place);
            } catch (const std::exception&) {
                if (fights == MostFights || !hunter(6)) throw;
            }
        }
    }

    static constexpr int Outpost = 5, Town = 4;
};

TEST_F(RadioRoad, IsWalkedFromTheOutpostToTheTownAndBackToTheConvoy) {
    ASSERT_EQ(data.playerData.map, Outpost);
    makeFor(RadioHut);
    expectTask(FindKey);
    game.screenshot("road_radio_hut");

    game.passGate(Town);
    game.readGuide();
    makeFor(KeyCupboard);
    game.screenshot("road_police_post");
    searchInPeace(KeyCupboard);
    expectTask(FetchParts);

    game.passGate(Outpost);
    game.readGuide();
    makeFor(Armoury);
    game.use(Armoury);
    game.readGuide();
    makeFor(ArmsCase);
    takeThePartsFromTheArmoury();
    game.screenshot("road_parts");
    makeFor(RadioHut);
    expectTask(Siege);
    for (Item find : {Key, Valve, Wire}) EXPECT_EQ(data.getItemCount(find), 0) << find;

    makeFor(OutpostGate);
    game.screenshot("road_siege");
    holdTheGate([this] { fightOff(3); });

    // He waits for the convoy at the gate, where the task that it brings ends. The convoy reads the clock: the days
    // are skipped, and the last hour is run.
    makeFor(OutpostGate);
    data.playerData.gameTime = 15 * MinutesPerDay + 5 * MinutesPerHour;
    game.skipToHour(6);
    game.wait(0.5f);
    watchTheEnding("road_ending");
}

// The outpost's radio set is no box to be searched: it says what it lacks, and once the parts have been brought to
// the hut, that it is on the air.
TEST(RadioSet, SaysWhatItLacksAndThenThatItIsOnTheAir) {
    constexpr int SilentRadio = 5006, LiveRadio = 5008, Outpost = 5;
    Playtest game = Playtest::newGame({.map = Camp});
    GameData& data = GameData::inst();
    const auto task = [&] { return data.getLastTask() ? data.getLastTask()->id : 0; };
    game.travelTo(Outpost);
    game.clearCreatures();
    game.walkTo(RadioHut);
    game.readGuide();
    ASSERT_EQ(task(), FindKey);

    game.use(SilentRadio);
    game.wait(0.5f);
    EXPECT_TRUE(game.isOpen(UIPanelType::Road));
    EXPECT_FALSE(game.isOpen(UIPanelType::PickProgress) || game.isOpen(UIPanelType::Pick));
    for (const char* words : {"s_5391", "电子管", "天线导线"}) EXPECT_TRUE(game.shows(words)) << words;
    EXPECT_FALSE(game.shows("s_signpost_title"));
    game.screenshot("radio_silent");
    tap("PanelClickClose");

    for (Item find : {Key, Valve, Wire}) {
        game.give(find);
        game.readGuide();
    }
    ASSERT_EQ(task(), MendRadio);
    game.walkTo(RadioHut);
    game.readGuide();
    ASSERT_EQ(task(), Siege);
    EXPECT_FALSE(findLive(OperationIconControl::mInstances, SilentRadio));
    game.use(LiveRadio);
    EXPECT_TRUE(game.shows("s_5393"));
    game.screenshot("radio_on_air");
    tap("PanelClickClose");
    game.saveAndContinue();
    EXPECT_FALSE(findLive(OperationIconControl::mInstances, SilentRadio)) << "mended for good";
    EXPECT_TRUE(findLive(OperationIconControl::mInstances, LiveRadio));
}

/// Somewhere to walk to: into the reach of an object, or else near a point.
struct Stop {
    int objid;
    Vec3 place;
};

/// The gates and save points, and whatever a task may send the player to: the boxes
/// that are filled once, people, the creatures of the story, and the objects that tasks name.
std::vector<Stop> stopsOn(int map) {
    constexpr int FilledOnce = -1, StorySpawn = 1;
    constexpr int Named[] = {Workbench, Paddock, OutpostGate, Armoury, RadioHut};
    std::vector<Stop> stops;
    for (const auto& [id, row] : GameConfig::m_mapObjInfoList) {
        using enum OperationIconType;
        const bool wanted = row.type == mapGate || row.type == save || std::ranges::count(Named, id) > 0 ||
                            (row.type == box && row.paramAt(1) == FilledOnce);
        if (wanted && row.mapsrc == map) stops.push_back({id, {row.x, row.y, row.z}});
    }
    for (const NpcInfo* person : GameConfig::getNpcInfoListWithMap(map))
        stops.push_back({0, {person->x, person->y, person->z}});
    for (const MonGenInfo& spawn : *GameConfig::getMonGenList(map)) {
        if (spawn.type == StorySpawn) stops.push_back({0, {spawn.x, spawn.y, spawn.z}});
    }
    return stops;
}

class MapWalk : public testing::TestWithParam<int> {};

// One round visits every stop, and the other start points join it where it begins.
TEST_P(MapWalk, LeadsFromEachStartPointToEveryGateSavePointAndTaskTarget) {
    constexpr int OpeningHour = 8;
    Playtest game = Playtest::newGame({.map = Camp});
    GameData& data = GameData::inst();
    data.playerData.tasks.clear();  // or the guide would stop the walker at the radio hut
    game.give(Key);
    if (data.getGameTimeHour() != OpeningHour) game.skipToHour(OpeningHour);
    game.travelTo(GetParam());
    game.clearCreatures();

    const auto walkTo = [&](const Stop& stop) {
        data.playerData.strength = 100;
        stop.objid != 0 ? game.walkTo(stop.objid) : game.walkTo(stop.place, 1.2f);
    };
    std::vector<Stop> stops = stopsOn(GetParam());
    const auto takeNearest = [&] {
        const auto distance = [&](const Stop& stop) { return distanceOnGround(stop.place, game.position()); };
        std::ranges::iter_swap(std::ranges::min_element(stops, {}, distance), stops.end() - 1);
        const Stop stop = stops.back();
        stops.pop_back();
        return stop;
    };

    const std::vector<Ref<Object>> starts = Scenes::findTagged("StartPoint");
    ASSERT_FALSE(starts.empty());
    const Stop first = takeNearest();
    for (const Ref<Object> start : starts) {
        game.teleport(start->position());
        walkTo(first);
    }
    while (!stops.empty()) walkTo(takeNearest());
}

INSTANTIATE_TEST_SUITE_P(Each, MapWalk, testing::Values(1, 2, 3, 4, 5, 240), testing::PrintToStringParamName());

}  // namespace
}  // namespace test
