#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <numeric>
#include <utility>

#include "core/config/game_config.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/application.h"
#include "engine/runtime/scenes.h"
#include "engine/ui/ui.h"
#include "support/app/door_walk.h"
#include "support/app/drawn_edge.h"
#include "support/app/keys_toward.h"
#include "support/app/path_finder.h"
#include "support/app/playtest.h"
#include "support/app/screenshots.h"
#include "support/frames.h"
#include "ui/hud/readings_give_way.h"
#include "world/creatures/monster.h"
#include "world/creatures/monster_base.h"
#include "world/creatures/npc_control.h"
#include "world/map/door_control.h"
#include "world/map/operation_icon_control.h"
#include "world/map/registry.h"
#include "world/player/player_control.h"
#include "world/view/clear_sight.h"
#include "world/view/see_through_object.h"

namespace test {
namespace {

using namespace game;

constexpr int Camp = 1, Farm = 2, Woods = 3, Town = 4, Outpost = 5, Zone = 240;
constexpr int Birch = 501, Walker = 105;
/// Of the pixels that his figure covers with nothing in front of it.
constexpr float EnoughInSight = 0.5f;
/// Of the contrast that a creature is drawn with where nothing of the interface lies over it.
constexpr float EnoughThroughTheReadings = 0.7f;
/// Of the contrast that a control's outlines, and its pictures, are drawn with over the same world while it is whole. A
/// picture drawn whole stands out less over the bright ground than over the control's own dark body.
constexpr float PlainEnough = 0.9f, PicturePlainEnough = 0.6f;

std::string where(Vec3 point) { return format("({0:0.0}, {1:0.0}, {2:0.0})", point.x, point.y, point.z); }

std::string fileName(std::string words) {
    std::ranges::replace_if(
        words, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return words;
}

void enable(const std::vector<Ref<MeshRenderer>>& renderers, bool on) {
    for (const Ref<MeshRenderer>& renderer : renderers) renderer->setEnabled(on);
}

/// For each pixel of the picture as it stands, how much drawing these renderers changes it: the sum over its three
/// colours.
std::vector<int> changesOf(const std::vector<Ref<MeshRenderer>>& figure) {
    const Texture with = takeScreenshot();
    enable(figure, false);
    const Texture without = takeScreenshot();
    enable(figure, true);
    std::vector<int> changes(with.pixels().size());
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const Texture::Pixel a = with.pixels()[i], b = without.pixels()[i];
        changes[i] = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    return changes;
}

/// The pixels that drawing these renderers changes in the picture, as it stands.
int pixelsOf(const std::vector<Ref<MeshRenderer>>& figure) {
    return static_cast<int>(std::ranges::count_if(changesOf(figure), [](int change) { return change > 30; }));
}

/// How much of someone the game's camera shows: the pixels of his figure in the picture, as a share of those that
/// it covers when nothing else is drawn. His shadow is left out.
float shareInSight(Object& someone) {
    std::vector<Ref<MeshRenderer>> figure, others;
    for (const Ref<MeshRenderer> renderer : someone.getAllInChildren<MeshRenderer>()) {
        if (renderer->isEnabled()) figure.push_back(renderer);
    }
    for (MeshRenderer* renderer : MeshRenderer::live()) {
        if (!renderer->object().isInside(Ref(&someone))) others.emplace_back(renderer);
    }
    const Ref<Light> sun = Scenes::findObject("Directional Light")->get<Light>();
    sun->shadows = false;
    const int seen = pixelsOf(figure);
    enable(others, false);
    const int whole = pixelsOf(figure);
    enable(others, true);
    sun->shadows = true;
    return whole > 0 ? float(seen) / float(whole) : 0;
}

float shareInSight(const Playtest& game) { return shareInSight(game.player().object()); }

/// How clearly the game's camera shows him: what drawing his figure changes in the picture, as a share of what it
/// changes when nothing else is drawn. A figure seen through films of faded meshes covers as many pixels as one seen
/// whole, but changes them less.
float contrastInSight(const Playtest& game) {
    std::vector<Ref<MeshRenderer>> figure, others;
    for (const Ref<MeshRenderer> renderer : game.player().object().getAllInChildren<MeshRenderer>()) {
        if (renderer->isEnabled()) figure.push_back(renderer);
    }
    for (MeshRenderer* renderer : MeshRenderer::live()) {
        if (!renderer->object().isInside(Ref(&game.player().object()))) others.emplace_back(renderer);
    }
    const auto total = [&] {
        const std::vector<int> changes = changesOf(figure);
        return std::accumulate(changes.begin(), changes.end(), 0.0);
    };
    const Ref<Light> sun = Scenes::findObject("Directional Light")->get<Light>();
    sun->shadows = false;
    const double seen = total();
    enable(others, false);
    const double whole = total();
    enable(others, true);
    sun->shadows = true;
    return whole > 0 ? float(seen / whole) : 0;
}

/// Samples of how much of something is seen: the least, and the longest run of them in which too little was.
struct Glimpses {
    float least = 1, hidden = 0, longest = 0;
    bool missed = false;

    /// Counts a sample `seconds` long; true at the first in which less than `enough` was seen.
    bool add(float share, float enough, float seconds) {
        least = std::min(least, share);
        hidden = share < enough ? hidden + seconds : 0;
        longest = std::max(longest, hidden);
        return share < enough && !std::exchange(missed, true);
    }
};

Vec3 viewForward() { return normalized(flat(Camera::main()->object().forward())); }

/// A map, seen through the view that the settings call 近 or, with `far`, 远.
struct Place {
    int map;
    bool far = false;
};

void PrintTo(const Place& place, std::ostream* out) { *out << place.map << (place.far ? "_far" : ""); }

class PlayerInSight : public testing::TestWithParam<Place> {
protected:
    void SetUp() override {
        if (map() != Camp) game.travelTo(map());
        if (GetParam().far) game.chooseView(true);
        controller = game.player().object().get<CharacterController>();
    }

    int map() const { return GetParam().map; }

    /// Walks there from a little further on, so that he faces the camera, and answers how much of him it shows.
    /// Empty where there is no room to stand.
    std::optional<float> shareInSightAt(Vec3 spot) {
        const std::optional<Vec3> stand = footing(*controller, spot);
        const std::optional<Vec3> start = footing(*controller, spot + viewForward() * 1.5f);
        if (!stand || !start) return {};
        game.teleport(*start + Up * CharacterController::Skin);
        game.walkTo(*stand, 0.3f);
        game.wait(0.8f);
        return shareInSight(game);
    }

    /// Stands on every free spot on the far side of it from the camera, up to `furthest` beyond its middle, and
    /// expects him to be in sight there. Answers the number of spots.
    int expectInSightBehind(const std::string& what, Vec3 middle, float nearest, float furthest) {
        int spots = 0;
        const Vec3 across = glm::cross(Up, viewForward());
        for (float beyond = nearest; beyond <= furthest; beyond += 0.6f) {
            for (float aside : {0.0f, -0.8f, 0.8f}) {
                const Vec3 spot = middle + viewForward() * beyond + across * aside;
                const std::optional<float> share = shareInSightAt(spot);
                if (!share) continue;
                if (++spots == 1)
                    game.screenshot(format("sight_{0}_{1}", testing::PrintToString(GetParam()), fileName(what)));
                if (*share < EnoughInSight) {
                    game.screenshot(format("sight_{0}_{1}_hidden", testing::PrintToString(GetParam()), what));
                    ADD_FAILURE() << what << ": only " << *share << " of the player in sight at " << where(spot);
                }
                break;
            }
        }
        return spots;
    }

    Playtest game = Playtest::newGame({.map = Camp});
    Ref<CharacterController> controller;
};

// The birches that can be felled stand by the camp, and they grow on other maps too.
TEST_P(PlayerInSight, UnderEveryKindOfTree) {
    if (map() == Camp) {
        std::vector<Ref<MonsterBase>> birches;
        for (const Ref<MonsterBase> creature : MonsterBase::MonsterList) {
            if (creature->defId() == Birch && !creature->isDead()) birches.push_back(creature);
        }
        ASSERT_FALSE(birches.empty());
        std::ranges::sort(birches, {}, [&](Ref<MonsterBase> tree) {
            return distanceOnGround(tree->object().position(), game.position());
        });
        EXPECT_GT(expectInSightBehind("birch", birches.front()->object().position(), 0.9f, 2.4f), 0);
    }
    game.clearCreatures();

    // One tree of each look, the nearest of its kind to where the player came in.
    std::map<const Mesh*, Ref<Object>> kinds;
    for (const Ref<Object> tree : Scenes::findTagged("Tree")) {
        const Ref<MeshRenderer> model = tree->getInChildren<MeshRenderer>();
        if (!model || !model->mesh()) continue;
        Ref<Object>& chosen = kinds[model->mesh().get()];
        if (!chosen || distanceOnGround(tree->position(), game.position()) <
                           distanceOnGround(chosen->position(), game.position())) {
            chosen = tree;
        }
    }
    ASSERT_FALSE(kinds.empty());
    for (const auto& [mesh, tree] : kinds) {
        const std::string what = format("tree {0}", where(tree->position()));
        EXPECT_GT(expectInSightBehind(what, tree->position(), 0.9f, 2.4f), 0) << "no room behind " << what;
    }
}

TEST_P(PlayerInSight, BesideEveryRoofedBuilding) {
    game.clearCreatures();
    std::vector<Ref<Object>> buildings;
    for (MeshRenderer* renderer : MeshRenderer::live()) {
        const Ref<Object> part = Ref(&renderer->object());
        // The roof's collider sits on the object that holds all above the sills.
        if (part->layer() != GameConfig::Layer_roof || !part->get<Collider>() || !part->parent()) continue;
        if (std::ranges::find(buildings, part->parent()) == buildings.end()) buildings.push_back(part->parent());
    }
    ASSERT_FALSE(buildings.empty());
    for (const Ref<Object> building : buildings) {
        Bounds bounds;
        for (const Ref<MeshRenderer> renderer : building->getAllInChildren<MeshRenderer>()) {
            bounds.include(renderer->bounds());
        }
        float reach = 0;
        for (Vec3 corner :
             {bounds.min, bounds.max, Vec3(bounds.min.x, 0, bounds.max.z), Vec3(bounds.max.x, 0, bounds.min.z)}) {
            reach = std::max(reach, glm::dot(flat(corner - bounds.center()), viewForward()));
        }
        const std::string what = format("{0} {1}", building->name(), where(building->position()));
        const Vec3 middle = flat(bounds.center()) + Up * building->position().y;
        EXPECT_GT(expectInSightBehind(what, middle, reach + 0.5f, reach + 2.3f), 0) << "no room behind " << what;
    }
}

// At night on the town's north crossroads, an infected comes at him from the camera's side, and he steps up to it.
// As a newcomer met it at the start, listening to the radio: standing still with a birch between him and the camera,
// its crown faded and came back every few seconds as it swayed in the wind. Wherever he stands behind it, the crown
// that has faded stays faded while nothing but the wind moves; it may fade once, as the wind first sways it before him.
TEST(TreesInSight, ABirchBeforeHimDoesNotFlipWhileHeStandsStill) {
    constexpr float Watch = 8;  // seconds: over two sways of the crown
    Playtest game = Playtest::newGame({.map = Camp});
    Ref<MonsterBase> birch;
    for (const Ref<MonsterBase> one : MonsterBase::MonsterList) {
        if (one->defId() == Birch && (!birch || distanceOnGround(one->object().position(), game.position()) <
                                                    distanceOnGround(birch->object().position(), game.position())))
            birch = one;
    }
    ASSERT_TRUE(birch);
    Ref<MeshRenderer> leaves;
    for (const Ref<MeshRenderer> part : birch->object().getAllInChildren<MeshRenderer>()) {
        if (part->object().name() == "sway") leaves = part;
    }
    ASSERT_TRUE(leaves) << "the birch's crown";
    int spotsFaded = 0;
    for (float beyond = 0.6f; beyond <= 3.01f; beyond += 0.2f) {
        const Vec3 spot = birch->object().position() + viewForward() * beyond;
        game.teleport(spot);
        game.wait(1.5f);
        bool faded = leaves->color().a < 0.6f;
        const bool fadedAtFirst = faded;
        int returns = 0;
        for (int frame = 0; frame < static_cast<int>(Watch / FrameSeconds); ++frame) {
            runFrames(1);
            const float alpha = leaves->color().a;
            if ((faded && alpha > 0.95f) || (!faded && alpha < 0.6f)) {
                faded = !faded;
                if (!faded && returns++ == 0) game.screenshot("sight_birch_comes_back");
            }
        }
        spotsFaded += int(fadedAtFirst);
        EXPECT_EQ(returns, 0) << "times it came back, standing " << beyond << " m beyond the birch, "
                              << (fadedAtFirst ? "faded" : "whole") << " at first";
    }
    EXPECT_GT(spotsFaded, 0) << "nowhere behind the birch did its crown fade";
}

// Its arms rise above his head as it bites, and the view aid must leave them be: a creature is never faded.
TEST(CreaturesInSight, AnInfectedBitingFromTheCameraSideIsDrawnWhole) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.travelTo(Town);
    game.clearCreatures();
    game.walkTo(Vec3(0, 0, 31));
    game.skipToHour(2);
    game.wait(1);
    const int health = GameData::inst().playerData.hp;
    const Vec3 toCamera = -viewForward();
    const Ref<MonsterBase> walker = Monster::create(Walker, game.position() + toCamera * 2.5f, lookRotation(-toCamera));
    // He steps up to it, as he would to strike.
    game.waitFor("the infected to come",
                 [&] { return distanceOnGround(walker->object().position(), game.position()) < 1.5f; });
    game.steer(toCamera, 0.4f);
    int frames = 0, faded = 0;
    std::string which;
    while (frames < 8 * 50) {
        runFrames(1);
        ++frames;
        bool whole = true;
        for (const Ref<MeshRenderer> part : walker->object().getAllInChildren<MeshRenderer>()) {
            if (part->color().a >= 1) continue;
            whole = false;
            if (which.find(part->object().name()) == std::string::npos) which += part->object().name() + " ";
        }
        if (!whole && faded++ == 0) game.screenshot("sight_bitten_at_night_faded");
    }
    EXPECT_LT(GameData::inst().playerData.hp, health) << "it never bit";
    EXPECT_EQ(faded, 0) << "of " << frames << " frames faded: " << which;
}

/// How strongly the drawn screen shows what these renderers draw: the change that drawing them makes to the picture,
/// summed over its pixels, as a share of the change that they make with no interface over the world.
float contrastThroughTheInterface(const std::vector<Ref<MeshRenderer>>& figure) {
    const auto change = [&] {
        const std::vector<int> changes = changesOf(figure);
        return std::accumulate(changes.begin(), changes.end(), 0.0);
    };
    const Ref<CanvasGroup> screen = Target("clock").get().parent()->get<CanvasGroup>();
    const float alpha = screen->alpha();
    const double seen = change();
    screen->setAlpha(0);
    const double whole = change();
    screen->setAlpha(alpha);
    return whole > 0 ? float(seen / whole) : 1;
}

// In the town, he walks at an infected that stands at the top right of the screen, where the clock and the tide's
// countdown are read, and it comes at him. From the first moment it can be seen until they meet, the screen shows
// most of it.
/// The ground drawn under the middle of the clock, at the player's height.
Vec3 underTheClock(Playtest& game) {
    const Ray ray = Camera::main()->screenPointToRay(Target("clock").get().get<Rect>()->screenArea().center());
    return ray.at((game.position().y - ray.origin.y) / ray.direction.y);
}

/// On the town's north road, with nothing alive about: the ground drawn under the middle of the clock.
Vec3 underTheClockInTown(Playtest& game) {
    game.travelTo(Town);
    game.clearCreatures();
    game.walkTo(Vec3(0, 0, 31));
    game.wait(1);
    return underTheClock(game);
}

TEST(CreaturesInSight, AnInfectedComingFromUnderTheReadingsIsSeenThroughThem) {
    constexpr float Sample = 0.1f;
    Playtest game = Playtest::newGame({.map = Camp});
    const Vec3 under = underTheClockInTown(game);
    const Vec3 way = normalized(flat(under - game.position()));
    const Vec3 start = game.position() + way * (distanceOnGround(under, game.position()) + 3);
    const Ref<MonsterBase> walker = Monster::create(Walker, start, lookRotation(-way));
    Glimpses seen;
    float waited = 0;
    while (distanceOnGround(walker->object().position(), game.position()) > 1.5f) {
        if ((waited += Sample) > 30) FAIL() << "they never met";
        game.steer(flat(walker->object().position() - game.position()), Sample);
        const Vec3 at = Camera::main()->worldToScreenPoint(walker->object().position() + Up);
        const Vec2 screen = Application::screenSize();
        if (at.x < 0 || at.y < 0 || at.x > screen.x || at.y > screen.y) continue;
        std::vector<Ref<MeshRenderer>> figure;
        for (const Ref<MeshRenderer> part : walker->object().getAllInChildren<MeshRenderer>()) {
            if (part->isEnabled()) figure.push_back(part);
        }
        if (seen.add(contrastThroughTheInterface(figure), EnoughThroughTheReadings, Sample))
            game.screenshot("sight_under_the_readings");
    }
    game.screenshot("sight_out_from_under_the_readings");
    EXPECT_EQ(seen.longest, 0) << "dim for " << seen.longest << " s in a row, down to " << seen.least
                               << " of its contrast";
}

// As newcomers met them on the town's north crossroads: an infected under the quick bar, a runner under the swap and
// roll buttons, a raider under the attack stick, all within a few steps, and one of them striking. Wherever one stands
// under the controls, in the near view and the far, the screen shows most of it, and the controls still take the
// thumb and read as themselves: faded whole, the attack stick was a faint ring over the infected that it had to strike.
TEST(CreaturesInSight, AnInfectedUnderTheControlsIsSeenThroughThem) {
    constexpr int Raider = 110;
    Playtest game = Playtest::newGame({.map = Camp});
    game.travelTo(Town);
    game.skipToHour(15);
    for (const bool far : {false, true}) {
        if (far) game.chooseView(true);
        // Under the middle of each, and under the attack stick's ring beside its weapon as well as under the weapon.
        const struct {
            const char* control;
            float aside;  // pixels to the right of its middle
        } spots[] = {{"btn_quick1", 0}, {"btn_roll", 0},    {"btn_weaponswitch", 0},
                     {"attackjoy", 0},  {"attackjoy", 110}, {"joybg", 0}};
        for (const auto [control, aside] : spots) {
            game.clearCreatures();
            game.teleport(Vec3(0, 0.5f, 31));
            game.wait(1);
            // Its middle, a metre up, drawn there.
            const Vec2 at = Target(control).get().get<Rect>()->screenArea().center() + Vec2(aside, 0);
            const Ray ray = Camera::main()->screenPointToRay(at);
            const Vec3 under = ray.at((game.position().y + 1 - ray.origin.y) / ray.direction.y) - Up;
            const std::string what =
                format("{0}{1}{2}", control, aside > 0 ? " beside its picture" : "", far ? " (far)" : "");
            // The far view draws the attack stick over ground 12.8 m off.
            if (distanceOnGround(under, game.position()) > 14) {
                ADD_FAILURE() << what << ": drawn " << distanceOnGround(under, game.position()) << " m off";
                continue;
            }
            const Ref<MonsterBase> raider = Monster::create(Raider, under, lookRotation(flat(game.position() - under)));
            runFrames(12);
            std::vector<Ref<MeshRenderer>> figure;
            for (const Ref<MeshRenderer> part : raider->object().getAllInChildren<MeshRenderer>()) {
                if (part->isEnabled()) figure.push_back(part);
            }
            const float share = contrastThroughTheInterface(figure);
            game.screenshot("sight_under_" + fileName(what));
            EXPECT_GE(share, EnoughThroughTheReadings) << what << ": " << where(under);
            EXPECT_GE(plainnessOf(control, Plain::Outlines), PlainEnough) << what << ": its outline";
            if (aside > 0) {
                EXPECT_GE(plainnessOf(control, Plain::Pictures), PicturePlainEnough) << what << ": its picture";
            }
            EXPECT_TRUE(canTap(control)) << what;
        }
    }
}

// What never moves stands under the readings as the scenery does, and leaves them to be read: a birch drawn behind
// the clock.
TEST(CreaturesInSight, ATreeUnderTheReadingsLeavesThemWhole) {
    Playtest game = Playtest::newGame({.map = Camp});
    const Vec3 under = underTheClockInTown(game);
    Monster::create(Birch, under, Quat{});
    game.wait(1);
    const Ref<CanvasGroup> clock = Target("clock").get().get<CanvasGroup>();
    ASSERT_TRUE(clock);
    game.screenshot("sight_tree_under_the_readings");
    EXPECT_EQ(clock->alpha(), 1);
}

// Only what may come at him fades the readings. A soldier posted at the outpost, and a deer that grazes there, stand
// under the clock and the tide's line as people do, and leave them to be read; an infected in the same place does not.
TEST(CreaturesInSight, OnlyWhatMayComeAtHimFadesTheReadings) {
    constexpr int Soldier = 201, Deer = 102;
    constexpr Vec3 Post{3, 0.5f, 7};
    Playtest game = Playtest::newGame({.map = Camp});
    game.travelTo(Outpost);
    game.clearCreatures();
    game.wait(1);
    game.walkTo(Post - (underTheClock(game) - game.position()));
    game.wait(1);
    const Vec3 under = underTheClock(game);
    const struct {
        int creature;
        bool fades;
    } cases[] = {{Soldier, false}, {Deer, false}, {Walker, true}};
    for (const auto [kind, fades] : cases) {
        game.clearCreatures();
        game.wait(1);
        const Ref<MonsterBase> creature = Monster::create(kind, under, lookRotation(flat(game.position() - under)));
        int framesUnder = 0;
        float least = 1;
        for (int frame = 0; frame < 60; ++frame) {
            runFrames();
            const Vec3 seen = Camera::main()->worldToScreenPoint(creature->object().position() + Up * 0.5f);
            if (!Rect::of(Target("clock").get()).screenArea().contains(Vec2(seen))) continue;
            ++framesUnder;
            for (const char* reading : {"clock", "txt_tideMsg"}) {
                least = std::min(least, Target(reading).get().get<CanvasGroup>()->alpha());
            }
        }
        game.screenshot(format("sight_{0}_under_the_readings", kind));
        EXPECT_GE(framesUnder, 30) << kind << " never stood under the clock";
        if (fades) {
            EXPECT_LE(least, ReadingsGiveWay::FadedAlpha) << kind;
        } else {
            EXPECT_EQ(least, 1) << kind << " faded the readings";
        }
    }
}

/// A new game, taken to the outpost with nothing about.
Playtest newGameAtTheOutpost() {
    Playtest game = Playtest::newGame({.map = Camp, .people = false});
    game.travelTo(Outpost);
    game.clearCreatures();
    return game;
}

// As a newcomer met it leaving the outpost's bunkhouse after a load: the door is shut, and he stands inside beside
// it, where the leaf lies between him and the camera. The leaf fades, but less than the walls, and its trim stays
// whole, so that it still reads as shut across the opening and he is seen through it; drawn whole, it hid him.
TEST(DoorsInSight, AShutDoorShowsThePlayerInsideThroughItsLeaf) {
    constexpr int Bunkhouse = 5028;
    constexpr float StillShut = 0.25f;
    Playtest game = newGameAtTheOutpost();
    game.skipToHour(10);
    const MapObjInfo& row = *GameConfig::getMapObjInfo(Bunkhouse);
    const Vec3 threshold{row.x, row.y, row.z};
    game.teleport(threshold - Forward * 3.0f);
    game.wait(1);
    game.readGuide();
    const Ref<DoorControl> door = findLive(OperationIconControl::mInstances, Bunkhouse)->object().get<DoorControl>();
    const auto leafOpacity = [&] {
        float least = 1;
        for (const Ref<MeshRenderer> renderer : door->object().getAllInChildren<MeshRenderer>())
            least = std::min(least, renderer->isEnabled() ? renderer->color().a : 0.0f);
        return least;
    };
    const Ref<MeshRenderer> trim = door->object().find("hinge_left")->find("trim")->get<MeshRenderer>();
    if (!door->isOpened()) game.use(Bunkhouse);
    ASSERT_TRUE(door->isOpened());
    for (int step = 0; step < 12 && game.position().z < threshold.z + 1.5f; ++step) game.steer(Forward, 0.25f);
    ASSERT_GT(game.position().z, threshold.z + 1.0f) << "not in by the open door";
    game.walkTo(threshold + Forward * 1.5f + Right * 1.2f, 0.1f);
    game.use(Bunkhouse);
    game.wait(1);
    ASSERT_FALSE(door->isOpened());

    game.walkTo(threshold + Forward * 1.6f, 0.1f);
    for (const float in : {0.9f, 0.5f}) {
        for (int step = 0; step < 40 && game.position().z > threshold.z + in; ++step) game.steer(-Forward, 0.05f);
        game.wait(1);
        ASSERT_FALSE(door->isOpened()) << in << " m inside";
        const float share = shareInSight(game), leaf = leafOpacity();
        game.screenshot(format("sight_shut_door_{0}", static_cast<int>(in * 10)));
        EXPECT_GE(share, EnoughInSight) << in << " m inside the shut door, its leaf at " << leaf;
        EXPECT_GE(leaf, StillShut) << in << " m inside";
        EXPECT_EQ(trim->color().a, 1) << in << " m inside";
    }
}

// As a newcomer met them at the town clinic's west door, a steel one that swings in. Shut, with him inside against it,
// it fades to show him, but the trim of its leaf stays whole across the opening, so that it reads as shut: all of it
// faded, it looked like an open doorway of glass, and he pushed at it in vain. Open, with him in the corner between
// the wall and its leaf, the leaf fades too, its trim whole, and the post of the doorway before him fades with it: all
// whole, they hid him.
TEST(DoorsInSight, TheClinicsWestDoorShowsThePlayerAndReadsAsOpenOrShut) {
    constexpr int ClinicWest = 4108;
    Playtest game = Playtest::newGame({.map = Camp, .people = false});
    const Ref<DoorControl> door = standBefore(game, ClinicWest);
    game.skipToHour(10);
    const Object& frame = door->object();
    const Vec3 in = normalized(flat(frame.forward()));
    const Ref<Object> leaf = frame.find("hinge_left");
    // How far along the leaf what of it is drawn whole reaches, as a share of the opening: across it, shut.
    const auto wholeAcross = [&] {
        const Vec3 along = normalized(flat(leaf->right()));
        float widest = 0;
        for (const Ref<MeshRenderer> renderer : leaf->getAllInChildren<MeshRenderer>()) {
            if (!renderer->isEnabled() || renderer->color().a < 1) continue;
            const Vec3 size = renderer->bounds().max - renderer->bounds().min;
            widest = std::max(widest, (std::abs(along.x) * size.x + std::abs(along.z) * size.z) / 1.4f);
        }
        return widest;
    };

    if (door->isOpened()) game.use(ClinicWest);
    game.wait(1.5f);
    ASSERT_FALSE(door->isOpened());
    game.teleport(frame.position() + in * 1.5f);
    game.wait(0.3f);
    game.steer(-in, 1.0f);
    game.wait(0.5f);
    ASSERT_FALSE(door->isOpened());
    const float shutShare = shareInSight(game);
    game.screenshot("sight_clinic_west_shut");
    EXPECT_GE(shutShare, EnoughInSight) << "inside against the shut door";
    EXPECT_GE(wholeAcross(), 0.9f) << "the shut leaf faded whole";

    for (const float along : {0.3f, 0.7f, 1.1f}) {
        const std::string where = walkIntoTheCornerBehindItsLeaf(game, *door, ClinicWest, along);
        const float share = shareInSight(game);
        game.screenshot(format("sight_clinic_west_corner_{0}", static_cast<int>(along * 10)));
        EXPECT_GE(share, EnoughInSight) << "in the corner behind the open leaf, " << where;
        EXPECT_GE(wholeAcross(), 0.9f) << "the open leaf faded whole, " << where;
    }
}

// As a newcomer met it behind the town's clinic: he walks up to its north wall from outside, the camera beyond the
// clinic, and its roof fades to show him. The cross painted on the roof fades with it, and does not stand over him.
TEST(RoofsInSight, WhatIsPaintedOnARoofFadesWithIt) {
    Playtest game = Playtest::newGame({.map = Camp, .people = false});
    game.travelTo(Town);
    game.clearCreatures();
    game.teleport({-36, 0.5f, 17.3f});
    game.wait(1);
    game.steer(-Forward, 1.5f);
    game.wait(1);
    ASSERT_LT(game.position().z, 16.2f) << "not at the wall";
    Ref<MeshRenderer> cross, cover;
    for (MeshRenderer* renderer : MeshRenderer::live()) {
        const Object& part = renderer->object();
        if (!part.parent() || part.parent()->name() != "roof" || distanceOnGround(part.position(), {-34, 0, 11.5}) > 1)
            continue;
        if (part.name() == "cross") cross = Ref(renderer);
        if (part.name() == "cover") cover = Ref(renderer);
    }
    ASSERT_TRUE(cross && cover);
    ASSERT_LT(cover->color().a, 0.5f) << "the roof hides him unfaded";
    EXPECT_LE(cross->color().a, cover->color().a + 0.05f) << "the cross stands over the faded roof";
}

// As a newcomer met it in the camp: round the end of the stockade into the way between it and the back of the lodge,
// and on into the lodge's back wall, the camera beyond the lodge. Through the eave over him, the wall above its sill
// and the window in it, he was a ghost, drawn with a fifth of his contrast. The house opens to him down to its sills
// as it does when he is inside, and what the wall's foot leaves of him is drawn whole.
TEST(HousesInSight, HeIsDrawnWholeAboveTheSillPressedAgainstTheBackOfTheCampLodge) {
    constexpr float EnoughContrast = 0.4f;  // in the open 0.78; the foot of the wall hides his legs
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    game.teleport({-12, 0.5f, 27});
    game.walkTo(Vec3(-10, 0.5f, 21.5f));
    game.walkTo(Vec3(-5, 0.5f, 21));
    holdKeys(keysToward({1, 0, -1}), 0.8f);
    game.wait(0.8f);
    ASSERT_LT(game.position().z, 20.2f) << "not against the lodge's back wall";
    const float contrast = contrastInSight(game);
    game.screenshot("sight_behind_the_camp_lodge");
    EXPECT_GE(contrast, EnoughContrast) << "at " << where(game.position());
}

// As a newcomer met it in the camp on his first day: walking between the lodge's east wall and the garden, the camera
// beyond the lodge, the wall above its sill was gone with the roof, and the room lay open to the garden but for a kerb;
// he pushed into the room for two seconds and did not move. Where the house opens to show him, it opens only where it
// hides him: the rest of the wall stands drawn beside him from its foot to its eave, and he is seen clearly.
TEST(HousesInSight, TheWallHeWalksBesideOpensOnlyWhereItHidesHim) {
    constexpr float EnoughContrast = 0.4f, WallLength = 6.76f, EnoughOfIt = 0.5f;
    Playtest game = Playtest::newGame({.map = Camp, .people = false});
    game.clearCreatures();
    for (const float z : {13.5f, 15.0f, 16.5f, 18.0f}) {
        game.teleport({3.6f, 0.5f, z});
        holdKeys(keysToward({-1, 0, 0}), 0.5f);  // against the wall
        game.wait(1);
        ASSERT_LT(game.position().x, 3.45f) << "not against the lodge's east wall at " << where(game.position());
        const float feet = game.position().y;
        // The lodge's east wall, above its sill up to its eave at 2.6 m: how much of its length is drawn whole.
        float drawn = 0, opened = 1;
        for (MeshRenderer* renderer : MeshRenderer::live()) {
            const Bounds bounds = renderer->bounds();
            if (bounds.min.x < 2.7f || bounds.max.x > 3.3f || bounds.max.z < 12 || bounds.min.z > 20 ||
                bounds.min.y > feet + 1.2f || bounds.max.y < feet + 2.5f)
                continue;
            const float alpha = renderer->isEnabled() ? renderer->color().a : 0.0f;
            if (alpha > 0.9f) drawn += bounds.max.z - bounds.min.z;
            opened = std::min(opened, alpha);
        }
        const float contrast = contrastInSight(game);
        if (z == 15.0f) game.screenshot("sight_beside_the_camp_lodges_east_wall");
        EXPECT_LT(opened, 0.5f) << "the wall does not open to show him at " << where(game.position());
        EXPECT_GE(drawn, WallLength * EnoughOfIt)
            << "of the wall above its sill, only " << drawn << " m drawn beside him at " << where(game.position());
        EXPECT_GE(contrast, EnoughContrast) << "through the wall at " << where(game.position());
    }
}

// As a newcomer met it at the outpost, by the toolbox at the foot of the radio mast, with the mast between him and the
// camera: each of its rods is narrower than he is, so that it stood before one of the lines to him at a time, and it
// stayed whole like a post, yet together they hid half of him. Wherever he stands about the toolbox, the mast hides
// little more of him than it does when it is not drawn at all.
TEST(TowersInSight, TheRadioMastFadesWhereItsLatticeHidesHim) {
    constexpr int Toolbox = 5024;
    constexpr float LittleMore = 0.15f;
    Playtest game = newGameAtTheOutpost();
    const MapObjInfo& row = *GameConfig::getMapObjInfo(Toolbox);
    const Vec3 toolbox(row.x, game.position().y, row.z);
    const Vec2 spots[] = {{-1, -1.5f}, {-0.5f, -1}, {-0.5f, -2.5f}, {-1, -2.5f}, {0, -0.8f}, {0.5f, 0.8f}, {-1, 1}};
    for (const Vec2& spot : spots) {
        game.walkTo(toolbox + Vec3(spot.x, 0, spot.y), 0.2f);
        game.wait(0.8f);
        std::vector<Ref<MeshRenderer>> mast;
        for (MeshRenderer* renderer : MeshRenderer::live()) {
            if (renderer->object().name() == "mast") mast.emplace_back(renderer);
        }
        ASSERT_EQ(mast.size(), 1u);
        const float share = shareInSight(game);
        if (&spot == spots) game.screenshot("sight_toolbox_by_the_mast");
        enable(mast, false);
        const float bare = shareInSight(game);
        enable(mast, true);
        if (share < bare - LittleMore) {
            game.screenshot("sight_toolbox_by_the_mast_hidden");
            ADD_FAILURE() << "only " << share << " of him in sight at " << where(game.position()) << ", " << bare
                          << " without the mast";
        }
    }
}

// As a newcomer met it at the outpost's way out to the town: walking through beside a post of the gate, he stood right
// beyond it from the camera, and the post, with the stone at its foot and the lamp on its top, hid all of him but the
// tip of his crowbar. A post as wide as his figure is drawn from the side is no strip of him: standing right beyond
// either post of a gate, facing along the way or across it, he is in sight.
TEST(GatesInSight, HeIsSeenRightBeyondEitherPostOfAGate) {
    constexpr int OutpostToTown = 5033, TownToOutpost = 4026;
    Playtest game = newGameAtTheOutpost();
    for (const int gate : {OutpostToTown, TownToOutpost}) {
        SCOPED_TRACE(gate);
        const MapObjInfo& row = *GameConfig::getMapObjInfo(gate);
        if (row.mapsrc != GameData::inst().playerData.map) game.travelTo(row.mapsrc);
        game.clearCreatures();
        const Ref<OperationIconControl> point = findLive(OperationIconControl::mInstances, gate);
        ASSERT_TRUE(point);
        const Object& frame = point->object();
        for (const float hand : {-1.0f, 1.0f}) {
            const Vec3 post = frame.toWorld(Vec3(2.4f * hand, 0, 0));
            for (const float beyond : {0.55f, 0.8f}) {
                for (const Vec3& facing : {normalized(flat(frame.forward())), normalized(flat(frame.right()))}) {
                    const Vec3 spot = Vec3(post.x, game.position().y, post.z) + viewForward() * beyond;
                    game.teleport(spot);
                    game.player().object().setRotation(lookRotation(facing));
                    game.wait(0.8f);
                    if (distanceOnGround(game.position(), spot) > 0.1f) continue;
                    const float share = shareInSight(game);
                    if (share < EnoughInSight) {
                        game.screenshot(format("sight_gate{0}_post_hidden", gate));
                        ADD_FAILURE() << "only " << share << " of him in sight " << beyond << " m beyond the post at "
                                      << where(post) << ", at " << where(game.position());
                    }
                }
            }
        }
    }
}

// As a newcomer met it walking west from the camp's gate, outside its stockade, with the camera inside: the stakes,
// no taller than he is, covered him up to his shoulders while he pressed against them. Whatever hides his chest,
// however low, hides him, and fades: the half of him that is his head and shoulders seen from above is not enough.
TEST_P(PlayerInSight, PressedAgainstAStakeFenceFromBeyondIt) {
    game.clearCreatures();
    std::vector<Ref<Object>> stakes;
    for (MeshRenderer* renderer : MeshRenderer::live()) {
        const Ref<Object> piece = Ref(&renderer->object());
        if (piece->name().starts_with("stockade") || piece->name().starts_with("stakes")) stakes.push_back(piece);
    }
    if (stakes.empty()) GTEST_SKIP() << "no stake fence on this map";
    int pressed = 0;
    for (std::size_t index = 0; index < stakes.size(); index += 3) {
        const Vec3 middle = stakes[index]->position();
        const std::optional<Vec3> start = footing(*controller, middle + viewForward() * 2.2f);
        if (!start) continue;
        game.teleport(*start + Up * CharacterController::Skin);
        game.steer(-viewForward(), 1.5f);
        game.wait(0.5f);
        if (distanceOnGround(game.position(), middle) > 1.4f) continue;  // round its end, or by something else
        ++pressed;
        const float share = shareInSight(game);
        constexpr float MostInSight = 0.75f;
        if (share < MostInSight) {
            game.screenshot(format("sight_{0}_stakes_hidden", testing::PrintToString(GetParam())));
            ADD_FAILURE() << "only " << share << " of the player in sight against the stakes at " << where(middle);
        }
    }
    EXPECT_GT(pressed, 0) << "he came up against no fence";
}

// Walked up to along the camera's line, he stood over the legs and chest of the one he had come to talk to; drawn
// see-through for it, his figure and the other's read as one, "standing inside him". Walked past a person who then
// stood between him and the camera, he was hidden but for the top of his head. Both ways, a person's body keeps him a
// step off, both are drawn whole, and the one behind shows head and shoulders over the one before.
TEST_P(PlayerInSight, AndThePersonHeWalksUpToAlongTheView) {
    constexpr float Start = 3.5f, AStepOff = 0.9f, HeadAndShoulders = 0.5f;
    if (GetParam().far && map() != Camp) GTEST_SKIP() << "the camp's people are seen from far off";
    game.clearCreatures();
    const auto people = NPCControl::npcs;
    if (people.empty()) GTEST_SKIP() << "nobody on this map";
    const auto faded = [](Object& someone) { return !someone.getAllInChildren<SeeThroughObject>().empty(); };
    int walkedUpTo = 0;
    for (const Ref<NPCControl> npc : people) {
        // From the camera's side he walks away from it, up to the person; from the far side, toward it.
        for (const float way : {1.0f, -1.0f}) {
            const bool heIsBefore = way > 0;
            const Vec3 at = npc->object().position(), walk = viewForward() * way;
            const std::optional<Vec3> start = footing(*controller, at - walk * Start);
            if (!start || std::abs(start->y - at.y) > 0.3f) continue;
            if (Physics::raycast(*start + Up, walk, Start - 0.8f, AllLayers, Triggers::Ignore)) continue;
            // A guide that speaks up on the way is read, and the walk begun again.
            for (int tries = 0; tries == 0 || game.isOpen(UIPanelType::Guide); ++tries) {
                ASSERT_LT(tries, 3) << "a guide keeps speaking up";
                game.readGuide();
                game.teleport(*start + Up * CharacterController::Skin);
                game.wait(1);
                game.steer(walk, 3);
            }
            game.wait(0.8f);
            constexpr float AtHisShoulders = 1.2f;  // or he slid round him, a little off his middle
            const float gap = distanceOnGround(game.position(), npc->object().position());
            if (gap > AtHisShoulders) continue;
            ++walkedUpTo;
            const std::string who =
                format("{0}, {1}, {2:0.00} m off", npc->mInfo->name, heIsBefore ? "he before" : "he behind", gap);
            const float person = shareInSight(npc->object()), him = shareInSight(game);
            game.screenshot(format("sight_{0}_{1}_{2}", testing::PrintToString(GetParam()),
                                   heIsBefore ? "walked_up_to" : "walked_behind", npc->id()));
            EXPECT_GE(gap, AStepOff) << who;
            EXPECT_FALSE(faded(game.player().object())) << who << ": his figure is drawn see-through";
            EXPECT_FALSE(faded(npc->object())) << who << ": the person is drawn see-through";
            if (heIsBefore)
                EXPECT_GE(person, HeadAndShoulders) << who << ": only " << person << " of the person in sight";
            else {
                EXPECT_GE(him, EnoughInSight) << who << ": only " << him << " of the player in sight";
                // The person's sign hung over all that showed of him.
                const Ref<OperationIconControl> talk = npc->object().getInChildren<OperationIconControl>();
                const Area sign = drawnSprite(*talk->object().find("op_icon"));
                const Ref<Object> figure = Ref(&game.player().object());
                constexpr float Chest = 1.1f;
                Bounds upper = *drawnBounds(*figure);
                upper.min.y = figure->position().y + Chest;
                const Area head = Camera::main()->screenAreaOf(upper).value_or(Area{});
                const Vec2 over = sign.within(head).size();
                EXPECT_TRUE(sign.within(head).isEmpty())
                    << who << ": the person's sign lies " << over.x << " x " << over.y << " px over his head";
            }
            game.steer(-walk, 1.5f);
        }
    }
    if (walkedUpTo == 0) GTEST_SKIP() << "he came up against nobody here";
}

// At the town's first crossing a newcomer stood by the red house while an infected went round behind it, out of sight
// under its roof, and came back round it to bite him from behind: the house hid it whole. An infected that comes at
// him from behind a house is seen through what of the house stands before it, as he would be, from the moment it
// hunts him until it reaches him.
TEST(CreaturesInSight, AnInfectedComingRoundAHouseAtHimIsSeenThroughIt) {
    constexpr Vec3 RedHouse{13, 0, 39.5f};
    constexpr float Sample = 0.2f;
    Playtest game = Playtest::newGame({.map = Camp});
    game.travelTo(Town);
    game.skipToHour(15);
    game.clearCreatures();
    Bounds house;
    for (MeshRenderer* renderer : MeshRenderer::live()) {
        const Ref<Object> part = Ref(&renderer->object());
        if (part->layer() != GameConfig::Layer_roof || !part->get<Collider>() || !part->parent()) continue;
        if (distanceOnGround(part->parent()->position(), RedHouse) > 1) continue;
        for (const Ref<MeshRenderer> piece : part->parent()->getAllInChildren<MeshRenderer>())
            house.include(piece->bounds());
    }
    ASSERT_FALSE(house.isEmpty()) << "the red house";
    // The camera looks north-east, over the house's south and west walls: its north side lies behind it. He stands
    // at its north-west corner, clear of it, and the infected comes at him along its north wall.
    ASSERT_GT(glm::dot(viewForward(), normalized(Vec3(1, 0, 1))), 0.99f);
    const Ref<CharacterController> controller = game.player().object().get<CharacterController>();
    const std::optional<Vec3> stand = footing(*controller, Vec3(house.min.x - 0.8f, house.min.y, house.max.z + 0.3f));
    ASSERT_TRUE(stand) << "room at the corner";
    game.teleport(*stand + Up * CharacterController::Skin);
    game.wait(1);
    const Vec3 behind{house.min.x + 5.5f, stand->y, house.max.z + 1.2f};
    const Ref<MonsterBase> walker = Monster::create(Walker, behind, lookRotation(flat(*stand - behind)));
    Glimpses seen;
    float hunted = 0;
    for (float waited = 0; waited < 20; waited += Sample) {
        game.wait(Sample);
        if (distanceOnGround(walker->object().position(), game.position()) < 1.5f) break;
        if (walker->target().get() != &game.player()) continue;
        hunted += Sample;
        if (std::abs(hunted - 1) < Sample / 2) game.screenshot("sight_hunting_behind_the_red_house");
        if (seen.add(shareInSight(walker->object()), EnoughInSight, Sample))
            game.screenshot("sight_behind_the_red_house");
    }
    game.screenshot("sight_round_the_red_house");
    EXPECT_GT(hunted, 0) << "it never came at him: it stands at " << where(walker->object().position()) << ", he at "
                         << where(game.position()) << ", made at " << where(behind);
    EXPECT_EQ(seen.longest, 0) << "hidden for " << seen.longest << " s in a row of " << hunted
                               << " s hunting him, down to " << seen.least << " of it in sight";
}

INSTANTIATE_TEST_SUITE_P(EachMap, PlayerInSight,
                         testing::Values(Place{Camp}, Place{Farm}, Place{Woods}, Place{Town}, Place{Outpost},
                                         Place{Zone}),
                         testing::PrintToStringParamName());
// From farther off the lines to him cross more of what stands about.
INSTANTIATE_TEST_SUITE_P(FarView, PlayerInSight, testing::Values(Place{Camp, true}, Place{Town, true}),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace test
