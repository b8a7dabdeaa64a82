#include <gtest/gtest.h>
#include <ranges>

#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/runtime/application.h"
#include "engine/runtime/input.h"
#include "engine/runtime/scenes.h"
#include "engine/ui/text.h"
#include "support/app/drawn_edge.h"
#include "support/app/path_finder.h"
#include "support/app/playtest.h"
#include "ui/framework/panel_message.h"
#include "world/creatures/monster.h"
#include "world/map/operation_icon_control.h"
#include "world/map/registry.h"
#include "world/player/player_control.h"
#include "world/player/player_ride_control.h"
#include "world/view/camera_control_roll.h"

namespace test {
namespace {

using namespace game;

constexpr int Bike = 1004, Walker = 105, Petrol = 8201;
constexpr int Camp = 1, Woods = 3, Town = 4;
constexpr float Ground = 0.5f;
constexpr float North = 0, East = 90, West = 270;

struct Motorbike : testing::Test {
    void SetUp() override {
        game.clearCreatures();
        fuel() = GameConfig::motorOilMax;
    }

    int& fuel() { return data.getOPIconData(Bike, true)->m_param[0]; }

    void getOn() {
        game.use(Bike);
        game.tap("btn_geton");
        game.waitFor("the saddle", [&] { return game.player().AnimState() == EPS_MOTORBIKE_IDLE; });
    }

    void getOff() {
        game.tap("btn_motor_off");
        game.waitFor("both feet on the ground", [&] { return !game.player().isRide(); });
        game.wait(0.2f);
    }

    /// Steers for the point with the buttons, in short bursts while the turn is sharp.
    void rideTo(float x, float z) {
        const auto ahead = [&] { return flat(Vec3{x, 0, z} - game.position()); };
        const auto bearing = [&] {
            const Object& rider = game.player().object();
            return glm::degrees(std::atan2(glm::dot(ahead(), rider.right()), glm::dot(ahead(), rider.forward())));
        };
        std::optional<Finger> throttle;
        for (int bursts = 0; glm::length(ahead()) > 1.5f; ++bursts) {
            if (bursts == 400) throw std::runtime_error(format("the bike does not get to ({0}, {1})", x, z));
            if (!throttle || std::abs(bearing()) > 15) throttle.emplace("btn_motor_up");
            if (std::abs(bearing()) > 4) {
                hold(bearing() > 0 ? "btn_motor_right" : "btn_motor_left", 0.05f);
            } else {
                runFrames(3);
            }
        }
        throttle.reset();
        game.wait(0.7f);
    }

    void place(float x, float z, float heading) {
        game.player().setPosAndRotate({x, Ground + 0.05f, z}, {0, heading, 0});
        game.wait(0.3f);
    }

    /// The highest the rider was lifted in tenths of a second on full throttle.
    float highestOnThrottle(int tenths) {
        float highest = 0;
        const Finger throttle("btn_motor_up");
        for (int step = 0; step < tenths; ++step) {
            game.wait(0.1f);
            highest = std::max(highest, game.position().y);
        }
        return highest;
    }

    /// Metres in the third second of full throttle.
    float topSpeed() {
        const Finger throttle("btn_motor_up");
        game.wait(2);
        const Vec3 from = game.position();
        game.wait(1);
        return glm::distance(game.position(), from);
    }

    /// By the road from the camp, through its gate.
    void rideToTown() {
        game.teleportTo(Bike);
        getOn();
        for (const auto& [x, z] : {std::pair{26.0f, 2.0f}, {38, 8}, {48, 13}, {58, 14}}) rideTo(x, z);
        game.tap("btn_opbtn0");
        game.waitForMap();
        game.clearCreatures();
        ASSERT_EQ(data.playerData.map, Town);
    }

    static Ref<OperationIconControl> parked() { return findLive(OperationIconControl::mInstances, Bike); }

    Playtest game = Playtest::newGame({.map = Camp});
    GameData& data = GameData::inst();
};

TEST_F(Motorbike, LeavesTheCampCrossesTheRampAndIsStoppedByTheStockade) {
    game.use(Bike);
    game.screenshot("bike_menu");
    game.tap("btn_geton");
    game.waitFor("the saddle", [&] { return game.player().AnimState() == EPS_MOTORBIKE_IDLE; });
    EXPECT_FALSE(isShown("joybg"));

    rideTo(32, 3);
    rideTo(34, 10);
    rideTo(34, 23);
    EXPECT_NEAR(game.position().y, Ground + 0.9f, 0.1f) << "on top of the ramp";
    game.screenshot("bike_ramp");
    rideTo(34, 35);
    EXPECT_NEAR(game.position().y, Ground, 0.1f);

    place(27.5f, -3, West);
    const Ref<PlayerRideControl> ride = game.player().object().get<PlayerRideControl>();
    EXPECT_FALSE(ride->forwardCheck());
    {
        const Finger throttle("btn_motor_up");
        game.waitFor("the stockade ahead", [&] { return ride->forwardCheck(); });
        game.wait(2);
    }
    EXPECT_NEAR(game.position().x, 25.2f, 0.5f);
    hold("btn_motor_down", 1.5f);
    EXPECT_GT(game.position().x, 26.5f);
}

TEST_F(Motorbike, ShovesAWalkerAsideAndLightsTheRoadAtNight) {
    game.teleportTo(Bike);
    getOn();
    game.skipToHour(22);
    game.clearCreatures();
    place(44.3f, 14, North);
    game.tap("btn_motor_light");
    EXPECT_TRUE(game.player().object().get<PlayerRideControl>()->lightOpened());
    const Vec3 spot{44.3f, Ground, 21};
    const Ref<MonsterBase> walker = Monster::create(Walker, spot, turnAbout(Up, 180));
    game.wait(0.2f);
    game.screenshot("bike_night");

    const Finger throttle("btn_motor_up");
    game.waitFor("the blow", [&] { return walker->hp < walker->maxHp(); });
    game.waitFor(
        "the bike to get past", [&] { return game.position().z > walker->object().position().z + 2; }, 6);
    EXPECT_FALSE(walker->isDead());
}

TEST_F(Motorbike, RunsDryCrawlsAndIsRefuelled) {
    game.teleportTo(Bike);
    getOn();
    fuel() = GameConfig::motorOilMax / 100;
    place(-10, 30, North);
    {
        const Finger throttle("btn_motor_up");
        game.waitFor(
            "the fuel warning", [&] { return game.shows("s_motorbikelow"); }, 3);
    }
    game.screenshot("bike_dry");
    fuel() = 0;
    place(34, 8, North);
    EXPECT_NEAR(topSpeed(), GameConfig::motorMoveVal0 / 5, 0.2f);

    getOff();
    game.use(Bike);
    EXPECT_EQ(textOf("txt_oil"), format(GameConfig::getStr("s_motorbike_fuel"), 0, GameConfig::motorOilMax));
    game.tap("btn_oil");
    EXPECT_TRUE(game.shows("s_filloil_fail_0"));
    game.give(Petrol);
    game.use(Bike);
    game.tap("btn_oil");
    EXPECT_TRUE(game.shows("s_filloil_ok"));
    EXPECT_EQ(data.getItemCount(Petrol), 0);

    const int poured = fuel();
    game.use(Bike);
    EXPECT_EQ(textOf("txt_oil"), format(GameConfig::getStr("s_motorbike_fuel"), poured, GameConfig::motorOilMax))
        << "one can fills half the tank, and the menu says so";
    game.tap("PanelClickClose");
    getOn();
    place(44.3f, 12, North);
    EXPECT_NEAR(topSpeed(), GameConfig::motorMoveVal0, 0.5f);
    EXPECT_NEAR(poured - fuel(), 3 * GameConfig::motorOilVal, GameConfig::motorOilVal) << "the crawl cost nothing";
}

TEST_F(Motorbike, AnEmptyTankSaysWhereToFindPetrolAndItIsThere) {
    // The maps whose merchant always has a can of petrol.
    std::vector<std::string> sellers;
    for (const auto& [id, row] : GameConfig::m_mapObjInfoList) {
        const DropItemGroupInfo* stock = GameConfig::getDropItemGroupInfo(row.paramAt(0));
        if (row.type != OperationIconType::shop || !stock) continue;
        if (std::ranges::any_of(stock->mP100Items, [](const DropItemInfo& entry) { return entry.itemId == Petrol; }))
            sellers.push_back(GameConfig::getMapName(row.mapsrc));
    }
    ASSERT_FALSE(sellers.empty()) << "a merchant who always sells petrol";

    fuel() = 0;
    game.use(Bike);
    game.tap("btn_oil");
    game.screenshot("bike_no_petrol");
    const std::vector<std::string> shown = shownTexts();
    const bool named = std::ranges::any_of(shown, [&](const std::string& text) {
        return text.find(GameConfig::getStr("s_filloil_fail_0")) != std::string::npos &&
               std::ranges::any_of(sellers,
                                   [&](const std::string& map) { return text.find(map) != std::string::npos; });
    });
    EXPECT_TRUE(named) << "the refusal names a map where petrol is sold";
}

// The refusal of an empty bag is two sentences long: shown as one line it ran under both sticks and stopped at the
// screen's edge as if cut off. Whole, it lies clear of every control around it.
TEST_F(Motorbike, ALongRefusalLiesWholeBetweenTheControls) {
    const std::vector<std::string> controls = {"joybg",      "attackjoy",  "btn_roll",   "btn_weaponswitch",
                                               "btn_quick0", "btn_quick3", "btn_bag",    "Slider_strength",
                                               "btn_opbtn0", "btn_task",   "btn_minimap"};
    fuel() = 0;
    game.use(Bike);
    game.tap("btn_oil");
    game.wait(0.1f);
    game.screenshot("bike_refusal_whole");
    Ref<Text> refusal;
    for (Ref<Object> line : PanelMessage::inst->object().children()) {
        const Ref<Text> words = line->isActiveSelf() ? line->getInChildren<Text>() : Ref<Text>{};
        if (words && words->text() == GameConfig::getStr("s_filloil_fail_0")) refusal = words;
    }
    ASSERT_TRUE(refusal) << "the refusal is on show";
    const Area plate = refusal->object().parent()->get<Rect>()->screenArea();
    const Area screen{{0, 0}, Vec2(Application::screenSize())};
    EXPECT_TRUE(plate.min.x >= screen.min.x && plate.max.x <= screen.max.x) << "it lies whole on the screen";
    EXPECT_FALSE(refusal->overflows());
    for (const std::string& name : controls) {
        if (!isShown(name)) continue;
        EXPECT_TRUE(plate.within(Target(name).get().get<Rect>()->screenArea()).isEmpty()) << "it lies over " << name;
    }
}

// Refused with the camp's can still standing beside the bike, as the task that sends him to it says, the words do not
// send him to a town for petrol: they say to take the can into the bag first.
TEST_F(Motorbike, RefusedBesideItsCanTheWordsSayToTakeTheCanFirst) {
    constexpr int Can = 1005;
    fuel() = 0;
    game.use(Bike);
    ASSERT_TRUE(findLive(OperationIconControl::mInstances, Can)) << "the can beside the bike";
    game.tap("btn_oil");
    const std::vector<std::string> shown = shownTexts();
    const auto refusal = std::ranges::find_if(
        shown, [](const std::string& text) { return text.find("背包里没有汽油") != std::string::npos; });
    ASSERT_NE(refusal, shown.end()) << testing::PrintToString(shown);
    const std::size_t takeIt = refusal->find("汽油桶捡进背包"), town = refusal->find(GameConfig::getMapName(Town));
    EXPECT_NE(takeIt, std::string::npos) << *refusal;
    EXPECT_LT(takeIt, town) << "the can at hand before a town's merchant: " << *refusal;
}

TEST_F(Motorbike, BurnsNoFuelWhilePressedAgainstAnObstacle) {
    const struct {
        const char* what;
        float x, z, heading;
        const char* button;
        bool stuck;
    } cases[] = {
        {"throttle against the ramp's side", 28, 24, East, "btn_motor_up", true},
        {"reverse against the stockade", 27.5f, -3, East, "btn_motor_down", true},
        {"throttle up the ramp and on", 34, 10, North, "btn_motor_up", false},
    };
    game.teleportTo(Bike);
    getOn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.x, c.z, c.heading);
        const Finger held(c.button);
        game.wait(1.5f);
        const int fuelBefore = fuel();
        const Vec3 from = game.position();
        game.wait(c.stuck ? 7 : 3);
        if (c.stuck) {
            EXPECT_LT(distanceOnGround(game.position(), from), 0.5f) << "it barely moves";
            EXPECT_EQ(fuel(), fuelBefore);
        } else {
            EXPECT_GT(distanceOnGround(game.position(), from), 10);
            EXPECT_NEAR(fuelBefore - fuel(), 3 * GameConfig::motorOilVal, GameConfig::motorOilVal);
        }
    }
}

TEST_F(Motorbike, TheRampIsRiddenFromItsEndsAndItsRailsTurnTheBikeAwayAtTheSides) {
    game.teleportTo(Bike);
    getOn();
    const struct {
        const char* what;
        float x, z, heading;
        bool climbs;
    } cases[] = {
        {"straight up from the south", 34, 12, North, true},
        {"slanting up from the north", 37, 36, 200, true},
        {"at the side of the top", 28, 24, East, false},
        {"at the side near the foot, where the side is low", 29, 18, East, false},
        {"slanting at the other side", 40, 20, 300, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.x, c.z, c.heading);
        const float highest = highestOnThrottle(40);
        if (c.climbs) {
            EXPECT_NEAR(highest, Ground + 0.9f, 0.1f) << "over the top";
        } else {
            EXPECT_LT(highest, Ground + 0.1f) << "never on it";
        }
        EXPECT_LT(game.position().y, Ground + 0.1f) << "not left hanging over its edge";
    }
    place(28, 24, East);
    game.screenshot("bike_ramp_rails");
}

TEST_F(Motorbike, StandsWhereItStopsHalfwayUpTheRamp) {
    game.teleportTo(Bike);
    getOn();
    place(34, 14, North);
    hold("btn_motor_up", 1.3f);
    game.wait(1);
    const Vec3 stopped = game.position();
    ASSERT_GT(stopped.y, Ground + 0.3f) << "on the slope";
    game.wait(10);
    EXPECT_LT(glm::distance(game.position(), stopped), 0.01f);
}

// The left button or the key a turns the bike to the left of the screen, and the right one or d to its right, with
// the view turning with it.
TEST_F(Motorbike, TurnsTheWayItsButtonPointsOnTheScreen) {
    const auto screenX = [](Vec3 point) { return Camera::main()->worldToScreenPoint(point).x; };
    const struct {
        const char* what;
        const char* button;  ///< or the keys a and d with w
        float side;
    } cases[] = {{"the left button", "btn_motor_left", -1},
                 {"the right button", "btn_motor_right", 1},
                 {"the keys w and a", nullptr, -1},
                 {"the keys w and d", nullptr, 1}};
    game.teleportTo(Bike);
    getOn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        place(-10, 30, North);
        game.wait(1.5f);
        const Vec3 from = game.position(), forward = game.player().object().forward();
        if (c.button) {
            const Finger throttle("btn_motor_up");
            game.wait(0.5f);
            hold(c.button, 1.5f);
        } else {
            holdKeys({0, 1}, 0.5f);
            holdKeys({c.side, 1}, 1.5f);
        }
        const Vec3 to = game.position();
        // Where the bike went, seen by the camera as it stood before the bike turned.
        place(from.x, from.z, North);
        game.wait(1.5f);
        const float ahead = screenX(from + forward * glm::distance(from, to));
        EXPECT_GT(c.side * (screenX(to) - ahead), 50) << "seen on the screen, " << screenX(to) - ahead << " px";
    }
}

// A held key or button turns the bike as its handlebar does: 45 degrees a second to that side of the bike for as long
// as it is held, the other way round while backing, and straight on once it is let go. That is the same whatever the
// view: just after getting on, the view is still swinging round behind the bike, and the keys then turn the bike as
// they do when riding. Tried from a stand in the saddle, with the bike parked across the view at home, and while
// riding, for half a second, a second and a half and three seconds.
TEST_F(Motorbike, AHeldKeyTurnsTheBikeAsItsHandlebarWhateverTheView) {
    const auto heading = [&] { return game.player().object().eulerAngles().y; };
    const struct {
        const char* what;
        Vec2 keys;           ///< or, when zero, the buttons
        const char* button;  ///< held with the up or the down button
        bool back;
        float turn;  ///< degrees a second, to the right
    } cases[] = {
        {"w and d", {1, 1}, nullptr, false, 45},
        {"w and a", {-1, 1}, nullptr, false, -45},
        {"s", {0, -1}, nullptr, true, 0},
        {"s and d, the tail swinging to the right", {1, -1}, nullptr, true, -45},
        {"the up and right buttons", {}, "btn_motor_right", false, 45},
        {"the down and left buttons", {}, "btn_motor_left", true, 45},
    };
    game.teleportTo(Bike);
    getOn();
    for (const bool riding : {false, true}) {
        for (const float seconds : {0.5f, 1.5f, 3.0f}) {
            for (const auto& c : cases) {
                SCOPED_TRACE(format("{0} for {1} s, {2}", c.what, seconds, riding ? "riding" : "from a stand"));
                place(-10, 30, West);
                getOff();
                game.wait(1.5f);
                getOn();
                if (riding) holdKeys({0, c.back ? -1.0f : 1.0f}, 1.5f);
                const float from = heading();
                std::optional<Finger> throttle, steering;
                if (c.button) {
                    throttle.emplace(c.back ? "btn_motor_down" : "btn_motor_up");
                    steering.emplace(c.button);
                }
                if (c.keys != Vec2{}) Input::setAxes(c.keys);
                game.wait(seconds);
                const float turned = deltaAngle(from, heading());
                Input::setAxes({});
                steering.reset();
                game.wait(0.5f);
                const float onwards = deltaAngle(from, heading());
                throttle.reset();
                EXPECT_NEAR(turned, c.turn * seconds, 3) << "the bike turned " << turned << " degrees";
                EXPECT_NEAR(onwards, turned, 0.5f) << "and rides on straight when the key is let go";
            }
        }
    }
}

/// The nearest thing of a wall's or a tree's to the point, as drawn and as solid.
Ref<Object> solidAt(Vec3 point) {
    std::array<Ref<Collider>, 4> found;
    const auto hits = Physics::overlapAll(Volume::sphere(point, 0.5f), found, Layers::mask({"wall"}), Triggers::Ignore);
    if (hits.empty()) throw std::runtime_error(format("nothing solid at ({0}, {1})", point.x, point.z));
    return hits.front()->object();
}

/// How far what is drawn of `mover` stays from what is drawn of `thing`, along level lines out of the mover's middle
/// all round, at the heights of a man: below 0 where it went in.
float gapBetween(const Object& mover, const Object& thing) {
    float gap = 10;
    for (float angle = 0; angle < 360; angle += 30) {
        const Vec3 way = turnAbout(Up, angle) * flat(mover.forward()), side = glm::cross(Up, way);
        for (const float height : {0.15f, 0.4f, 0.8f, 1.2f, 1.6f}) {
            for (float across = -0.6f; across <= 0.6f; across += 0.1f) {
                const Vec3 from = mover.position() + side * across + Up * height;
                const auto reach = drawnAlong(mover, from, way, true), face = drawnAlong(thing, from, way);
                if (reach && face) gap = std::min(gap, *face - *reach);
            }
        }
    }
    return gap;
}

// Ridden into a palisade, a tree or a wall, head on or turning along it, neither the bike nor its rider goes into it,
// and the rider gets off and on again there.
TEST_F(Motorbike, StopsAtTheDrawnFaceOfWhatItRidesInto) {
    const Vec3 tree = [] {
        std::vector<Ref<Object>> trees = Scenes::findTagged("Tree");
        const Vec3 glade{-6, Ground, 40};
        return (*std::ranges::min_element(trees, {},
                                          [&](Ref<Object> each) { return glm::distance(each->position(), glade); }))
            ->position();
    }();
    const struct {
        const char* what;
        Vec3 solid;
        float heading;
        const char* turn;
    } cases[] = {
        {"the stockade head on", {24, 0.9f, -2}, West, nullptr},
        {"the stockade, turning along it", {24, 0.9f, -3.5f}, 240, "btn_motor_right"},
        {"a tree", tree + Up, North, nullptr},
        {"the field wall", {10, 0.5f, -48.8f}, 180, nullptr},
        {"the field wall, turning along it", {10, 0.5f, -48.8f}, 200, "btn_motor_left"},
    };
    game.teleportTo(Bike);
    getOn();
    const Ref<PlayerRideControl> ride = game.player().object().get<PlayerRideControl>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Ref<Object> thing = solidAt(c.solid);
        const Vec3 start = c.solid - turnAbout(Up, c.heading) * Forward * 4.0f;
        place(start.x, start.z, c.heading);
        {
            const Finger throttle("btn_motor_up");
            game.wait(1.5f);
            if (c.turn) hold(c.turn, 0.7f);
            game.wait(1);
        }
        game.wait(0.5f);
        EXPECT_GT(gapBetween(*ride->bike(), *thing), -0.05f) << "the bike";
        EXPECT_GT(gapBetween(game.player().object(), *thing), -0.05f) << "the rider";
        game.screenshot(format("bike_against_{0}", &c - cases));
    }
    getOff();
    EXPECT_TRUE(canTap("joybg"));
    getOn();
    hold("btn_motor_down", 1);
    EXPECT_TRUE(game.player().isRide());
}

// The red and white trestles across the camp's roads out stop the bike as a wall does, ridden at head on through the
// gate, aslant, or along its face as newcomers rode them: the bike stays on the gate's side of each and clear of what
// is drawn of it. One saw the pole of the northern one drawn through his bike beside the way out, at night.
TEST_F(Motorbike, IsStoppedByTheTrestleAcrossTheRoadOut) {
    constexpr Vec3 TownTrestle{61.2f, 0.85f, 14}, NorthTrestle{-10, 0.85f, 61.2f};
    const struct {
        const char* what;
        Vec3 trestle, out, from;
        float heading;
    } cases[] = {
        {"head on through the gate", TownTrestle, Right, {56, Ground, 14}, East},
        {"head on at its south end", TownTrestle, Right, {56, Ground, 11.8f}, East},
        {"head on at its north end", TownTrestle, Right, {56, Ground, 16.2f}, East},
        {"aslant from the south", TownTrestle, Right, {57.5f, Ground, 9}, 45},
        {"aslant from the north", TownTrestle, Right, {57.5f, Ground, 19}, 135},
        {"along its face from the south", TownTrestle, Right, {60.6f, Ground, 7}, North},
        {"head on through the north gate", NorthTrestle, Forward, {-10, Ground, 56}, North},
        {"aslant from the east at the north gate", NorthTrestle, Forward, {-7, Ground, 57}, -30},
        {"along the north one's face going west", NorthTrestle, Forward, {-5, Ground, 60.2f}, West},
        {"along the north one's face going east", NorthTrestle, Forward, {-15, Ground, 60.2f}, East},
    };
    game.teleportTo(Bike);
    getOn();
    const Ref<PlayerRideControl> ride = game.player().object().get<PlayerRideControl>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Ref<Object> trestle = solidAt(c.trestle);
        place(c.from.x, c.from.z, c.heading);
        float farthest = -100, nearest = 10;
        {
            const Finger throttle("btn_motor_up");
            for (int tenth = 1; tenth <= 30; ++tenth) {
                game.wait(0.1f);
                farthest = std::max(farthest, glm::dot(ride->bike()->position() - c.trestle, c.out));
                if (tenth % 15 == 0) nearest = std::min(nearest, gapBetween(*ride->bike(), *trestle));
            }
        }
        EXPECT_GT(nearest, -0.05f) << "the bike in it";
        EXPECT_LT(farthest, 0) << "the bike past it";
        game.screenshot(format("bike_at_the_trestle_{0}", &c - cases));
    }
}

// A lamp post is as solid as it is thick: the bike rides past one that its handlebar clears, unturned. It is seen as it
// passes: a few metres on stand the stones of the gate to the town, which stop it.
TEST_F(Motorbike, PassesALampPostThatItsHandlebarClears) {
    constexpr Vec3 post{55, Ground, 17};
    constexpr float beside = 0.5f;
    const Ref<Object> lamp = solidAt(post + Up);
    game.teleportTo(Bike);
    getOn();
    place(post.x - 6, post.z - beside, East);
    const Ref<PlayerRideControl> ride = game.player().object().get<PlayerRideControl>();
    const float side = drawnReach(*ride->bike(), game.position(), Forward);
    const float pole = drawnReach(*lamp, lamp->position(), -Forward);
    ASSERT_LT(side + pole, beside) << "drawn, they do not meet";
    {
        const Finger throttle("btn_motor_up");
        game.waitFor(
            "the bike past the post", [&] { return game.position().x > post.x + 1.5f; }, 2);
    }
    game.screenshot("bike_past_lamp");
    EXPECT_NEAR(game.position().z, post.z - beside, 0.05f) << "not pushed aside";
}

// Ridden aslant into a palisade, a wall, a bridge's rail or a signpost, the bike keeps the part of its way that runs
// along it and slides on, and off past its end, as a walker does.
TEST_F(Motorbike, SlidesOnAlongWhatItMeetsAslant) {
    const struct {
        const char* what;
        float x, z, heading;
        float onward;  ///< metres it gets in three seconds, when it slides
    } cases[] = {
        {"the stockade, up to the drums by it", 21, -1, 150, 9},
        {"the field wall", 0, -45, 210, 9},
        {"the field wall's end", 0, -45, 150, 12},
        {"the bridge's east rail", 14.5f, -15, 168, 15},
        {"the bridge's west rail", 13.5f, -15, 192, 15},
        {"the end of a signpost's boards", 44, 11.2f, East, 11},
    };
    game.teleportTo(Bike);
    getOn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.x, c.z, c.heading);
        const Vec3 from = game.position(), way = game.player().object().forward();
        hold("btn_motor_up", 3);
        const Vec3 to = game.position();
        game.screenshot(format("bike_slides_{0}", &c - cases));
        EXPECT_GT(distanceOnGround(to, from), c.onward) << "slid on";
        EXPECT_GT(glm::length(glm::cross(way, flat(to - from))), 0.1f) << "turned aside by what it met";
        EXPECT_LT(to.y, Ground + 0.15f) << "on the ground";
    }
}

/// Trees and boulders of the map that stand alone, with level ground for some metres to their west and east, and that
/// show no more than a trunk or a rock at the heights of a rider.
std::vector<Ref<Object>> standingFree(std::string_view tag, float reach) {
    const LayerMask solid = Layers::mask({"wall", "building"});
    std::vector<Ref<Object>> found;
    for (const Ref<CapsuleCollider> collider : Scenes::findComponents<CapsuleCollider>()) {
        Object& thing = collider->object();
        if (thing.tag() != tag || collider->isTrigger()) continue;
        const Vec3 at = thing.position();
        std::array<Ref<Collider>, 4> near;
        const Volume lane = Volume::box(at + Vec3{0, 1, -0.7f}, {7, 0.9f, 0.8f}, {});
        if (Physics::overlapAll(lane, near, solid, Triggers::Ignore).size() != 1) continue;
        const bool level = std::ranges::all_of(std::array{-8.0f, -4.0f, 4.0f}, [&](float dx) {
            const auto ground = Physics::raycast(at + Vec3{dx, 2, 0}, -Up, 4, ~solid, Triggers::Ignore);
            return ground && std::abs(ground->point.y - Ground) < 0.05f;
        });
        if (level && drawnReach(thing, at, -Forward) < reach) found.push_back(thing);
    }
    return found;
}

// The bike rides unturned past trees and boulders that what is drawn of it and its rider clears: they are solid only
// where they are drawn.
TEST_F(Motorbike, PassesTreesAndBouldersThatItsSideClears) {
    std::vector<Ref<Object>> things = standingFree("Tree", 0.35f);
    ASSERT_GE(things.size(), 4u);
    things.resize(4);
    const std::vector<Ref<Object>> boulders = standingFree("Boulder", 2);
    ASSERT_FALSE(boulders.empty());
    things.push_back(boulders.front());
    game.teleportTo(Bike);
    getOn();
    const Ref<PlayerRideControl> ride = game.player().object().get<PlayerRideControl>();
    for (const Ref<Object> thing : things) {
        const Vec3 at = thing->position();
        SCOPED_TRACE(format("{0} at ({1}, {2})", thing->tag(), at.x, at.z));
        place(at.x - 6, at.z, East);
        const float side = std::max(drawnReach(*ride->bike(), game.position(), Forward),
                                    drawnReach(game.player().object(), game.position(), Forward));
        const float beside = side + drawnReach(*thing, at, -Forward) + 0.05f;
        place(at.x - 6, at.z - beside, East);
        hold("btn_motor_up", 2);
        EXPECT_GT(game.position().x, at.x + 1.5f) << "past it";
        EXPECT_NEAR(game.position().z, at.z - beside, 0.05f) << "not pushed aside";
    }
    game.screenshot("bike_past_a_boulder");
}

// Ridden into a ring of drums, a stump or a stack of tyres, head on or glancing, the bike stops or turns aside at them
// and is never lifted onto them.
TEST_F(Motorbike, IsNotLiftedOntoWhatItRidesInto) {
    const Vec3 stump = [] {
        for (const Ref<CapsuleCollider> collider : Scenes::findComponents<CapsuleCollider>()) {
            const Object& tree = collider->object();
            if (tree.name() == "tree" && collider->height() < 1.5f && glm::length(flat(tree.position())) < 60)
                return tree.position();
        }
        throw std::runtime_error("no stump");
    }();
    const struct {
        const char* what;
        float x, z, heading;
    } cases[] = {
        {"the drums by the stockade, head on", 20.3f, -7.5f, 180},
        {"the drums by the stockade, glancing", 20.8f, -7.5f, 180},
        {"the drums by the stockade, from the west", 16, -11.5f, East},
        {"the drums by the tower", 17.5f, 2, North},
        {"a stump, head on", stump.x, stump.z - 5, North},
        {"a stump, glancing", stump.x + 0.3f, stump.z - 5, North},
        {"the tyres of the riding ground", 30.5f, 11, North},
    };
    game.teleportTo(Bike);
    getOn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.x, c.z, c.heading);
        const float highest = highestOnThrottle(25);
        EXPECT_LT(highest, Ground + 0.1f);
    }
}

// Stopped along the stockade with a hand's breadth between it and his left leg, the rider gets off to his right, on
// the open side, and walks away from the bike there; set down between the two, he could only go round the bike. With a
// stride of room there, he gets off to the left, as anywhere else.
TEST_F(Motorbike, SetsItsRiderDownOnTheOpenSideBesideAWall) {
    const struct {
        float x;
        int side;
    } cases[] = {{25.4f, 1}, {25.8f, 1}, {26.4f, -1}};
    game.teleportTo(Bike);
    getOn();
    for (const auto [x, side] : cases) {
        SCOPED_TRACE(x);
        place(x, -3, North);
        getOff();
        const Vec3 bike = parked()->object().position();
        EXPECT_GT((game.position().x - bike.x) * static_cast<float>(side), 0.5f) << "on the side with room";
        game.steer(Right * static_cast<float>(side), 1);
        EXPECT_GT(distanceOnGround(game.position(), bike), 1.5f) << "walked away from it";
        getOn();
    }
    game.screenshot("bike_left_by_the_stockade");
}

// Ridden north from the gate between the camp's east tower and the stockade, the bike slid along the stakes into a
// nook that they made with the woodpile, where a newcomer could neither ride on nor back out. The tower stands in the
// corner against both walls now: the bike meets its side and stops short of it, and backed out steering right and
// ridden on steering left, it goes off west past the tower.
TEST_F(Motorbike, BacksAndTurnsAwayFromTheCampsEastTower) {
    constexpr Vec3 Tower{22.72f, 0, 6.85f};
    game.teleportTo(Bike);
    getOn();
    place(23, 2, North);
    hold("btn_motor_up", 2.5f);
    game.wait(0.5f);
    EXPECT_LT(game.position().z, Tower.z - 1.1f) << "short of the tower";
    game.screenshot("bike_at_the_tower");
    {
        const Finger reverse("btn_motor_down");
        hold("btn_motor_right", 1.2f);
        game.wait(0.5f);
    }
    {
        const Finger throttle("btn_motor_up");
        hold("btn_motor_left", 0.8f);
        game.wait(1.5f);
    }
    EXPECT_GT(distanceOnGround(game.position(), Tower), 5) << "away from the tower";
}

// Ridden into a wrecked car, the bike stops at it, and gets away from it by backing or by turning away.
TEST_F(Motorbike, StopsAtACarAndGetsAwayByBackingOrTurning) {
    constexpr int Wreck = 4035;
    rideToTown();
    const MapObjInfo& car = *GameConfig::getMapObjInfo(Wreck);
    const auto ride = [&](const char* turn) {
        game.player().setPosAndRotate({car.x, Ground + 0.05f, car.z - 6}, {0, North, 0});
        game.wait(0.3f);
        const Finger throttle("btn_motor_up");
        game.wait(2.5f);
        if (turn) hold(turn, 2);
    };

    ride(nullptr);
    const Vec3 stopped = game.position();
    game.wait(0.5f);
    EXPECT_LT(distanceOnGround(game.position(), stopped), 0.05f) << "stopped";
    EXPECT_LT(stopped.z, car.z - 1) << "at its side";
    game.screenshot("bike_at_the_car");
    hold("btn_motor_down", 1.5f);
    EXPECT_GT(stopped.z - game.position().z, 1.5f) << "backed away";

    for (const char* turn : {"btn_motor_left", "btn_motor_right"}) {
        SCOPED_TRACE(turn);
        ride(turn);
        EXPECT_GT(distanceOnGround(game.position(), stopped), 4) << "turned away and rode off";
    }
    game.screenshot("bike_away_from_the_car");
}

// Ridden into the corner of a garden's fence, where a walker that comes up behind it keeps it from backing out, the
// rider gets off at the first bite and has his attack stick under his thumb a moment later.
TEST_F(Motorbike, GetsOffAtOnceWhenBittenInAFenceCorner) {
    rideToTown();
    place(44, 45, 45);
    hold("btn_motor_up", 2);
    game.wait(0.5f);
    const Vec3 cornered = game.position(), behind = cornered - game.player().object().forward() * 2.0f;
    Monster::create(Walker, {behind.x, Ground, behind.z}, turnAbout(Up, 45));
    game.screenshot("bike_cornered");
    const int full = data.playerData.hp;
    game.waitFor("the first bite", [&] { return data.playerData.hp < full; });
    hold("btn_motor_down", 1);
    EXPECT_LT(distanceOnGround(game.position(), cornered), 0.3f) << "no way back past the walker";

    const double bitten = Time::preciseNow();
    game.tap("btn_motor_off");
    game.waitFor(
        "both feet on the ground", [&] { return !game.player().isRide(); }, 3);
    game.waitFor(
        "the attack stick", [&] { return canTap("attackjoy"); }, 3);
    EXPECT_LT(Time::preciseNow() - bitten, 1.5) << "seconds from the bite to the attack stick";
    EXPECT_GT(data.playerData.hp, full / 2);
    game.screenshot("bike_got_off_to_fight");
}

// From where it stands, the bike leaves by the stockade's east gate and reaches the road's exit to the town in the
// time the road takes at full speed and a little more.
TEST_F(Motorbike, RidesFromItsPlaceToTheTownsExitInAShortWhile) {
    game.teleportTo(Bike);
    getOn();
    const double from = Time::preciseNow();
    for (const auto& [x, z] : {std::pair{26.0f, 2.0f}, {38, 8}, {48, 13}, {58, 14}}) rideTo(x, z);
    EXPECT_LT(Time::preciseNow() - from, 15);
    EXPECT_EQ(textOf("PanelMapGate/txt_context"), GameConfig::getMapName(Town));
    game.screenshot("bike_at_the_town_exit");
}

// Getting on, the view swings round behind the bike the shorter way, and no further than that: from the view at home,
// to a bike parked heading west it turns 135 degrees to the left, not 225 to the right through the south.
TEST_F(Motorbike, TheViewSwingsTheShorterWayBehindTheBikeAsTheRiderGetsOn) {
    const auto view = [] { return CameraControlRoll::inst()->object().eulerAngles().y; };
    game.teleportTo(Bike);
    getOn();
    for (const float parked : {West, East, 180.0f}) {
        SCOPED_TRACE(format("the bike parked heading {0}", parked));
        place(-10, 30, parked);
        getOff();
        game.wait(1.5f);
        const float home = view(), shorter = deltaAngle(home, parked);
        game.use(Bike);
        game.tap("btn_geton");
        float farthest = 0, wrongWay = 0;
        for (int tenth = 0; tenth < 15; ++tenth) {
            game.wait(0.1f);
            const float swung = deltaAngle(home, view());
            farthest = std::max(farthest, std::abs(swung));
            if (swung * shorter < 0) wrongWay = std::max(wrongWay, std::abs(swung));
        }
        EXPECT_LT(wrongWay, 1) << "the view swung the longer way round";
        EXPECT_LT(farthest, std::abs(shorter) + 1) << "from " << home << " to " << parked;
        EXPECT_NEAR(deltaAngle(view(), game.player().object().eulerAngles().y), 0, 1) << "behind the bike";
    }
}

// Getting off leaves the view turned as the bike left it: what lay ahead of the rider lies the same way on the screen
// when he stands beside the bike.
TEST_F(Motorbike, TheViewStaysAsTheBikeLeftItWhenTheRiderGetsOff) {
    const auto yaw = [] { return CameraControlRoll::inst()->object().eulerAngles().y; };
    const float onFoot = yaw();
    game.teleportTo(Bike);
    getOn();
    place(-10, 30, North);
    {
        const Finger throttle("btn_motor_up");
        hold("btn_motor_left", 2.5f);
    }
    game.wait(1);
    const float ridden = yaw();
    ASSERT_GT(std::abs(deltaAngle(ridden, onFoot)), 60) << "the bike has turned";
    const Vec3 ahead = game.position() + game.player().object().forward() * 6.0f;
    const auto onScreen = [&] {
        const Camera& camera = *Camera::main();
        const Vec3 way = camera.worldToScreenPoint(ahead) - camera.worldToScreenPoint(game.position());
        return glm::degrees(std::atan2(way.x, way.y));
    };
    const float before = onScreen();
    game.screenshot("bike_off_before");
    getOff();
    game.wait(1.5f);
    EXPECT_NEAR(deltaAngle(yaw(), ridden), 0, 1) << "degrees the view turned as he got off";
    EXPECT_NEAR(deltaAngle(onScreen(), before), 0, 20) << "degrees the point ahead of the bike moved round him";
    game.screenshot("bike_off_view");
}

// Ridden, or walked, straight through a map's exit until the edge of the map stops him, the player still has its
// button to tap: the way out reaches to the edge, and a rider, who sits further out than a walker stands when the front
// wheel meets the edge, does not leave it behind.
TEST_F(Motorbike, TheWayOutOfTheMapIsOfferedWhereTheEdgeStopsTheRider) {
    game.teleportTo(Bike);
    getOn();
    place(50, 14, East);
    hold("btn_motor_up", 3);
    game.wait(0.7f);
    EXPECT_GT(game.position().x, 59.6f) << "at the edge of the map";
    EXPECT_TRUE(canTap("btn_opbtn0")) << "the rider stopped at " << game.position().x;
    EXPECT_TRUE(game.shows("青石镇"));
    game.screenshot("bike_at_the_edge");
    getOff();
    game.steer(-Right, 1);
    game.steer(Right, 3);
    game.wait(0.5f);
    EXPECT_GT(game.position().x, 59.6f) << "at the edge of the map, on foot";
    EXPECT_TRUE(canTap("btn_opbtn0")) << "the walker stopped at " << game.position().x;
    getOn();
    game.tap("btn_opbtn0");
    game.waitForMap();
    EXPECT_EQ(data.playerData.map, Town);
}

TEST_F(Motorbike, PassesOneGateIsRefusedAtAnotherAndStandsThereAfterALoad) {
    game.teleportTo(Bike);
    getOn();
    place(-10, 50, North);
    rideTo(-10, 58);
    EXPECT_EQ(textOf("PanelMapGate/txt_context"), "雾松林");
    game.screenshot("bike_gate");
    game.tap("btn_opbtn0");
    game.waitForMap();
    game.clearCreatures();
    ASSERT_EQ(data.playerData.map, Woods);
    game.screenshot("bike_woods");
    rideTo(-10, -48);

    place(30, 52, North);
    rideTo(30, 58);
    game.tap("btn_opbtn0");
    EXPECT_TRUE(game.shows("s_noallowmotorenter"));
    game.screenshot("bike_refused");
    hold("btn_motor_down", 1.8f);
    game.wait(0.5f);
    const Vec3 place = game.position();
    getOff();
    EXPECT_TRUE(canTap("joybg"));

    game.saveAndContinue();
    ASSERT_EQ(data.playerData.map, Woods);
    ASSERT_TRUE(parked());
    EXPECT_LT(glm::distance(parked()->object().position(), place), 0.2f);
    game.screenshot("bike_parked");
    game.travelTo(Camp);
    game.teleport({17, Ground, 0});
    EXPECT_FALSE(parked()) << "it is not also where it first stood";
    game.teleportTo(Bike);
    getOn();
}

// The fuel can that a merchant sells says where the motorbike stands and that its tank is empty; both are so, and the
// can fills it there.
/// Lets the first day end and the next begin, when the task to the radio comes, and opens it.
void openTheTaskToTheRadio(Playtest& game) {
    constexpr int ToTheRadio = 2030;
    game.skipToHour(17);
    game.skipToHour(6);
    game.wait(1);
    ASSERT_EQ(GameData::inst().getLastTask()->id, ToTheRadio);
    game.tap("btn_task");
    game.waitFor("the task's words", [] { return !textOf("PanelActor/txt_taskdesc").empty(); });
}

TEST(FuelCan, SaysWhereTheMotorbikeStands) {
    constexpr int Stall = 1003;
    Playtest game = Playtest::newGame({.map = Woods});
    GameData& data = GameData::inst();
    game.give(Petrol);
    game.tap("btn_bag");
    game.tapSlot("grid_items", Petrol);
    const std::string words = textOf("PanelItemTips/txt_item_desc");
    EXPECT_NE(words.find(GameConfig::getMapName(Camp)), std::string::npos) << words;
    EXPECT_NE(words.find("商人"), std::string::npos) << words;
    game.tap("PanelItemTips/btn_return");
    game.tap("btn_return");

    game.travelTo(Camp);
    game.clearCreatures();
    const auto bike = data.getOPIconData(Bike, true);
    EXPECT_EQ(bike->m_param[0], 0);
    const auto placeOf = [](int id) {
        const MapObjInfo& row = *GameConfig::getMapObjInfo(id);
        return Vec3(row.x, row.y, row.z);
    };
    EXPECT_GT(placeOf(Bike).x, placeOf(Stall).x);  // east
    EXPECT_LT(placeOf(Bike).z, placeOf(Stall).z);  // and south
    EXPECT_LT(glm::distance(placeOf(Bike), placeOf(Stall)), 8.0f);
    game.use(Bike);
    game.tap("btn_oil");
    EXPECT_TRUE(game.shows("s_filloil_ok"));
    EXPECT_GT(bike->m_param[0], 0);
}

// A new game can fuel the camp's motorbike on its first morning, whatever the merchants have: a can of petrol stands
// beside it, and the task that first sends the player away from the camp says so.
TEST(FuelCan, ANewGameFindsOneBesideTheBikeAndRidesAway) {
    constexpr int Can = 1005;
    Playtest game = Playtest::newGame({.map = Camp});
    GameData& data = GameData::inst();
    game.clearCreatures();

    game.walkTo(Can);
    game.screenshot("petrol_beside_the_bike");
    game.use(Can);
    game.waitForPanel(UIPanelType::Pick);
    game.tap("btn_pickall");
    game.waitFor("the can in the bag", [&] { return data.getItemCount(Petrol) == 1; });
    // Taken, the can is gone from where it stood: nothing is left there to search.
    const auto canInReach = [] {
        return std::ranges::any_of(OperationIconControl::enterList, [](const auto& point) { return point->id == Can; });
    };
    game.waitFor("the can gone from beside the bike", [&] { return !canInReach(); });
    game.screenshot("petrol_taken");

    game.use(Bike);
    game.tap("btn_oil");
    EXPECT_TRUE(game.shows("s_filloil_ok"));
    EXPECT_EQ(data.getOPIconData(Bike, true)->m_param[0], GameConfig::motorOilMax / 2);
    game.use(Bike);
    game.tap("btn_geton");
    game.waitFor("the saddle", [&] { return game.player().AnimState() == EPS_MOTORBIKE_IDLE; });
    const Vec3 from = game.position();
    hold("btn_motor_up", 2);
    EXPECT_GT(glm::distance(game.position(), from), GameConfig::motorMoveVal0 / 2) << "not the crawl of an empty tank";

    // The first task that leads away from the camp tells of the bike and the can.
    game.tap("btn_motor_off");
    game.waitFor("both feet on the ground", [&] { return !game.player().isRide(); });
    ASSERT_NO_FATAL_FAILURE(openTheTaskToTheRadio(game));
    for (const char* words : {"摩托车", "汽油桶"}) EXPECT_TRUE(game.shows(words)) << words;
    game.screenshot("task_tells_of_the_bike");
}

// The task that sends him north says where the camp's bike stands: south-east of the merchant's stall while nobody has
// ridden it, and otherwise where it was got off, as a player who took the task's advice and left it in the woods, or
// goes on from a save that did, finds it. From the stall he walks south-east, and the bike is there to get on.
TEST(FuelCan, TheTaskToTheRadioSaysWhereTheBikeStands) {
    constexpr int Stall = 1003;
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    ASSERT_NO_FATAL_FAILURE(openTheTaskToTheRadio(game));
    const std::string words = textOf("PanelActor/txt_taskdesc");
    EXPECT_THAT(words, testing::HasSubstr("营地商人摊子的东南边"));
    EXPECT_THAT(words, testing::HasSubstr("骑走过的话"));
    game.screenshot("task_says_where_the_bike_stands");
    game.tap("PanelActor/btn_return");

    const Vec3 southEast = normalized(Vec3(1, 0, -1));
    const Vec3 stall = flat(findLive(OperationIconControl::mInstances, Stall)->object().position());
    game.walkTo(stall + southEast * 2.5f);
    const auto bikeInReach = [] {
        return std::ranges::any_of(OperationIconControl::enterList,
                                   [](const auto& point) { return point->id == Bike; });
    };
    game.steerUntil(southEast, bikeInReach, 6);
    game.screenshot("bike_south_east_of_the_stall");
    EXPECT_LT(distanceOnGround(game.position(), stall), 8);
}

// As a newcomer met it: he stood by the can, on the bike's side and then on others, and had no button; its narrow
// sides answered only from three quarters of a metre, its broad ones from a metre. Walked at from every side where he
// can come within two metres of it, between the watchtower, the drums and the bike, and stopped most of a metre short
// of it, he has its button.
TEST(FuelCan, ShowsItsButtonToAPlayerWhoStandsByItOnAnySide) {
    constexpr int Can = 1005;
    constexpr float Start = 3, Beside = 0.9f, Near = 2, Step = 0.05f;
    Playtest game = Playtest::newGame({.map = Camp, .people = false});
    game.clearCreatures();
    game.walkTo(Can);
    const Ref<OperationIconControl> point = findLive(OperationIconControl::mInstances, Can);
    const Object& can = point->object();
    const Vec3 centre = flat(can.position()) + Up * Ground;
    const CharacterController& body = *game.player().mController;
    int sides = 0;
    std::vector<std::string> without;
    for (float angle = 0; angle < 360; angle += 15) {
        const Vec3 way = turnAbout(Up, angle) * Forward;
        std::optional<Vec3> place;
        for (float start = Start; start >= Near && !place; start -= 0.25f) place = footing(body, centre + way * start);
        if (!place) continue;  // something else stands there
        game.player().setPosAndRotate(*place, toEuler(lookRotation(-way)));
        game.wait(0.3f);
        const float near = drawnReach(can, centre, way) + body.radius() + Beside;
        const auto along = [&] { return glm::dot(flat(game.position() - centre), way); };
        for (float left = 3; left > 0 && along() > near; left -= Step) game.steer(-way, Step);
        if (distanceOnGround(game.position(), centre) > Near) continue;  // held off further away
        game.wait(0.3f);
        ++sides;
        const auto& inReach = OperationIconControl::enterList;
        const auto found = std::ranges::find(inReach, point);
        const bool shown = found != inReach.end() && found - inReach.begin() < 3 &&
                           isShown(format("btn_opbtn{0}", found - inReach.begin()));
        if (!shown)
            without.push_back(
                format("from {0}°, {1} m from its middle", angle, distanceOnGround(game.position(), centre)));
    }
    EXPECT_GE(sides, 12) << "sides walked at";
    EXPECT_TRUE(without.empty()) << testing::PrintToString(without);
}

// Ridden head on into a dead tree of the town, from each side, the bike stops at its drawn trunk, not a hand's breadth
// before it, and rides on once turned away.
TEST_F(Motorbike, StopsAtADeadTreesDrawnTrunkAndRidesOnOnceTurned) {
    constexpr float AtItsFace = 0.05f;
    rideToTown();
    const Ref<PlayerRideControl> ride = game.player().object().get<PlayerRideControl>();
    for (const Vec3& near : {Vec3(-17.0f, 0, 58.6f), Vec3(-6.6f, 0, 54.6f), Vec3(-24.5f, 0, 53.4f)}) {
        const std::vector<Ref<Object>> trees = Scenes::findTagged("Tree");
        const Ref<Object> tree = *std::ranges::min_element(
            trees, {}, [&](Ref<Object> each) { return distanceOnGround(each->position(), near); });
        const Vec3 at = tree->position();
        for (const float heading : {North, East, 180.f, West}) {
            SCOPED_TRACE(format("the tree at ({0}, {1}) from {2}", at.x, at.z, heading));
            const Vec3 start = at - turnAbout(Up, heading) * Forward * 4.0f;
            place(start.x, start.z, heading);
            const Finger throttle("btn_motor_up");
            game.wait(2.5f);
            EXPECT_LT(gapBetween(*ride->bike(), *tree), AtItsFace) << "held before it";
            EXPECT_GT(gapBetween(*ride->bike(), *tree), -AtItsFace) << "gone into it";
            const Vec3 stopped = game.position();
            hold(heading == North ? "btn_motor_left" : "btn_motor_right", 2);
            EXPECT_GT(distanceOnGround(game.position(), stopped), 4) << "turned away and rode off";
        }
    }
}

}  // namespace
}  // namespace test
