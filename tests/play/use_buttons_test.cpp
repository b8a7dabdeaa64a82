#include <gmock/gmock.h>

#include <ranges>
#include <set>

#include "core/config/game_config.h"
#include "core/script/game_function.h"
#include "core/state/game_data.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "foundation/resources/resources_manager.h"
#include "support/app/drawn_edge.h"
#include "support/app/panel_test.h"
#include "support/app/playtest.h"
#include "world/creatures/monster.h"
#include "world/creatures/monster_base.h"
#include "world/map/operation_icon_control.h"
#include "world/map/registry.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

// Objects of the camp: the merchant's stall and the bench beside it.
constexpr int Merchant = 1003, ToolBench = 1020;
constexpr int Caps = 10058, Bandage = 1302;

/// The main screen's use buttons, as a player sees them, against what is in reach: the first thing in reach on the
/// first button, and so on, and no button beyond them.
class UseButtons : public testing::Test {
protected:
    UseButtons() {
        game.clearCreatures();
        shop->m_items = ItemList{std::make_shared<ItemData>(1, Bandage, 4)};
        shop->m_param[0] = 100;
    }

    /// Where the buttons do not show what is in reach, one line for each.
    std::vector<std::string> mismatches() const {
        std::vector<std::string> found;
        const auto& near = OperationIconControl::enterList;
        for (int i = 0; i < 2; ++i) {
            const bool due = i < std::ssize(near);
            if (isShown(format("btn_opbtn{0}", i)) != due)
                found.push_back(format("button {0} {1} with {2} in reach", i, due ? "hidden" : "shown", near.size()));
        }
        return found;
    }

    /// The interaction points whose reach the player's body overlaps, found afresh, and those that his figure is drawn
    /// into from the camera's side.
    static std::vector<int> touched() {
        std::vector<int> ids;
        for (Ref<OperationIconControl> point : OperationIconControl::mInstances) {
            const Ref<Collider> reach = point ? point->reach() : nullptr;
            if (!reach || point->type == OperationIconType::hideDoor) continue;
            std::array<Ref<Collider>, 1> buffer;
            if (point->isDrawnInto() ||
                !Physics::overlapAll(reach->volume(), buffer, Layers::mask({"player"}), Triggers::Ignore).empty())
                ids.push_back(point->id);
        }
        std::ranges::sort(ids);
        return ids;
    }
    /// The interaction points in the in-reach list.
    static std::vector<int> listed() {
        std::vector<int> ids;
        for (const auto& point : OperationIconControl::enterList) ids.push_back(point->id);
        std::ranges::sort(ids);
        return ids;
    }
    /// A crossing is reported in the frame after the one that made it: only a longer mismatch is a fault.
    void probe() {
        behind = touched() == listed() ? 0 : behind + 1;
        if (behind == 3)
            lost.push_back(format("touched {0} listed {1}", fmt::join(touched(), ","), fmt::join(listed(), ",")));
    }
    int behind = 0;
    std::vector<std::string> lost;

    /// Steps from the stall to the bench with the stick, noting every frame where the buttons are wrong.
    void stepToTheBench() {
        const Ref<OperationIconControl> bench = findBench();
        ASSERT_TRUE(bench);
        const auto inReach = [&] { return std::ranges::count(OperationIconControl::enterList, bench) > 0; };
        const auto stepOn = [&] {
            game.steer(flat(bench->object().position() - game.position()), 0.05f, [&] { probe(); });
        };
        for (int step = 0; step < 600 && !inReach(); ++step) stepOn();
        ASSERT_TRUE(inReach()) << "the bench never came in reach";
        // On until his body is stopped against it.
        for (int step = 0; step < 20; ++step) stepOn();
        // Standing against it, as the player did.
        for (int frame = 0; frame < 60; ++frame) {
            runFrames(1);
            probe();
        }
        EXPECT_THAT(lost, testing::IsEmpty());
        EXPECT_THAT(mismatches(), testing::IsEmpty());
        EXPECT_TRUE(isShown("btn_opbtn0"));
    }

    static Vec3 flat(Vec3 way) { return glm::normalize(Vec3(way.x, 0, way.z)); }
    static Ref<OperationIconControl> findBench() {
        for (Ref<OperationIconControl> point : OperationIconControl::mInstances) {
            if (point && point->id == ToolBench) return point;
        }
        return nullptr;
    }

    /// Standing against the bench, the in-reach list holds what his body overlaps and the first button offers it.
    void expectTheBenchOffered(const std::string& after) {
        for (int frame = 0; frame < 30; ++frame) {
            runFrames(1);
            probe();
        }
        EXPECT_THAT(lost, testing::IsEmpty()) << after;
        EXPECT_THAT(mismatches(), testing::IsEmpty()) << after;
        EXPECT_EQ(listed(), std::vector<int>{ToolBench}) << after;
        EXPECT_EQ(OperationIconControl::FirstIcon(), findBench()) << after;
        lost.clear();
    }

    void openShop() {
        game.teleportTo(Merchant);
        game.use(Merchant);
        game.waitForPanel(UIPanelType::Shop);
    }

    Playtest game = Playtest::newGame({.map = 1});
    GameData& data = GameData::inst();
    const std::shared_ptr<OPIconData> shop = data.getOPIconData(Merchant, true);
};

TEST_F(UseButtons, ShowWhatIsInReachAfterTradingAtTheStall) {
    openShop();
    game.give(Caps, 50);
    game.tapSlot("finditemlistview", Bandage);
    tap("btn_buy");
    tap("btn_max");
    tap("btn_putitem");
    EXPECT_TRUE(game.shows("s_buyok"));
    tap("btn_return");
    game.wait(0.5f);
    EXPECT_THAT(mismatches(), testing::IsEmpty()) << "back on the main screen by the stall";
    stepToTheBench();
    game.screenshot("bench_after_trade");
}

TEST_F(UseButtons, ShowWhatIsInReachAfterClosingTheShopUntraded) {
    openShop();
    tap("btn_return");
    game.wait(0.2f);
    stepToTheBench();
}

TEST_F(UseButtons, ShowWhatIsInReachAfterTheBagOpenedByTheStall) {
    game.teleportTo(Merchant);
    tap("btn_bag");
    game.wait(0.3f);
    tap("btn_return");
    game.wait(0.2f);
    stepToTheBench();
}

// What opens over the main screen while he stands at the bench: the bag, the bench's own panel and a radio line.
TEST_F(UseButtons, ShowWhatIsInReachAfterEachPanelOpenedAtTheBench) {
    game.walkTo(ToolBench);
    expectTheBenchOffered("walking up");
    const struct {
        const char* name;
        std::function<void()> openAndClose;
    } ways[] = {
        {"the bag",
         [&] {
             tap("btn_bag");
             game.waitForPanel(UIPanelType::Actor);
             tap("btn_return");
         }},
        {"the crafting panel",
         [&] {
             tap("btn_opbtn0");
             game.waitForPanel(UIPanelType::Make);
             tap("btn_return");
         }},
        {"a radio line",
         [&] {
             GameFunction::inst().run({}, ActionFunctionInfo::parseLines("GUIDE(100)"));
             game.waitForPanel(UIPanelType::Guide);
             game.readGuide();
         }},
    };
    for (const auto& way : ways) {
        way.openAndClose();
        expectTheBenchOffered(way.name);
    }
}

// In the infirmary the lab table and the medicine cabinet stand side by side, both in reach at once.
TEST_F(UseButtons, KeepTheirPlacesWhenOneIsUsed) {
    constexpr int LabTable = 1037, Cabinet = 1038;
    game.walkTo(LabTable);
    const auto& near = OperationIconControl::enterList;
    const auto cabinet = findLive(OperationIconControl::mInstances, Cabinet);
    const auto table = findLive(OperationIconControl::mInstances, LabTable);
    ASSERT_TRUE(cabinet && table);
    for (int step = 0; step < 100 && std::ranges::count(near, cabinet) == 0; ++step)
        game.steer(flat(cabinet->object().position() - game.position()), 0.05f);
    game.wait(0.3f);
    ASSERT_EQ(near.size(), 2u) << "the table and the cabinet are both in reach";
    const std::vector<Ref<OperationIconControl>> onButtons(near.begin(), near.end());
    const auto opens = [](const Ref<OperationIconControl>& point) {
        return point->type == OperationIconType::make ? UIPanelType::Make : UIPanelType::PickProgress;
    };
    const auto offered = [&] {
        std::vector<std::string> found;
        for (int i = 0; i < 2; ++i) {
            if (Target(format("btn_opbtn{0}/icon", i)).get().get<Image>()->picture() != onButtons[i]->getIcon())
                found.push_back(format("button {0} no longer offers what it did", i));
        }
        return found;
    };

    // The second button first: using it must not move it under the finger that goes for the first.
    tap("btn_opbtn1");
    game.waitForPanel(opens(onButtons[1]));
    if (game.isOpen(UIPanelType::Make)) tap(UIManager::inst().findOpen(UIPanelType::Make)->child("btn_return"));
    game.wait(2.5f);
    if (game.isOpen(UIPanelType::Pick)) tap("btn_pickall");
    game.readGuide();
    game.wait(0.3f);
    EXPECT_THAT(offered(), testing::IsEmpty()) << "after using button 1";

    tap("btn_opbtn0");
    game.wait(0.2f);
    EXPECT_EQ(OperationIconControl::FirstIcon(), onButtons[0]);
    EXPECT_TRUE(game.isOpen(opens(onButtons[0]))) << "the tap on button 0 did what button 0 offered";
    EXPECT_THAT(offered(), testing::IsEmpty()) << "after using button 0";
    game.screenshot("infirmary_buttons");
}

/// Whether anything that glows is drawn on that object of the map.
bool glowsAt(int objid) {
    const Ref<OperationIconControl> point = findLive(OperationIconControl::mInstances, objid);
    if (!point) throw std::runtime_error(format("{0} is not in the world", objid));
    for (const Ref<engine::MeshRenderer> renderer : point->object().getAllInChildren<engine::MeshRenderer>()) {
        if (!renderer->object().isActive() || !renderer->mesh()) continue;
        for (const engine::Mesh::Part& part : renderer->mesh()->parts()) {
            for (const engine::Mesh::Vertex& corner : part.vertices) {
                if (corner.finish[0] > 0) return true;
            }
        }
    }
    return false;
}

// By day the camp lamp's light is lost in the sun's, so its bulb shows whether its switch has turned it on.
TEST(CampLamp, ShowsByDayWhetherItsSwitchTurnedItOn) {
    constexpr int Lamp = 1023;
    Playtest game = Playtest::newGame({.map = 1});
    game.clearCreatures();
    game.skipToHour(13);
    game.walkTo(Lamp);
    const auto light = [&] {
        return findLive(OperationIconControl::mInstances, Lamp)->object().getInChildren<Light>();
    };
    for (const bool on : {true, false, true}) {
        if (on != light()->isEnabled()) game.use(Lamp);
        game.wait(0.2f);
        EXPECT_EQ(light()->isEnabled(), on);
        EXPECT_EQ(glowsAt(Lamp), on) << (on ? "on" : "off");
        game.screenshot(on ? "lamp_on_by_day" : "lamp_off_by_day");
    }
}

// As a newcomer met them on the outpost's and the town's streets: a lamp with a switch offers its button to a player
// who stands beside its post, an arm's length off, from whichever side he walks up to it, and the button switches it
// off and on again, by night as by day.
TEST(LampsWithASwitch, OfferTheirButtonToAPlayerBesideThePost) {
    constexpr int Lamps[] = {5022, 4032, 1023};
    constexpr float Beside = 1.5f;
    Playtest game = Playtest::newGame({.map = 1});
    const auto reachFresh = [&](int lamp) {
        game.teleportTo(lamp);
        game.clearCreatures();
        PlayerData& player = GameData::inst().playerData;
        player.hp = GameData::inst().getMaxHP();
        const Ref<OperationIconControl> post = findLive(OperationIconControl::mInstances, lamp);
        if (!post) throw std::runtime_error(format("lamp {0} is not in the world", lamp));
        return post;
    };
    const auto buttonOf = [](const Ref<OperationIconControl>& post) {
        const auto& near = OperationIconControl::enterList;
        return std::ranges::find(near, post) - near.begin();
    };
    const auto flipTwice = [&](int lamp, const Ref<OperationIconControl>& post, const char* when) {
        const Ref<Light> light = post->object().getInChildren<Light>();
        ASSERT_TRUE(light) << lamp;
        for (int flip = 0; flip < 2; ++flip) {
            const auto button = buttonOf(post);
            ASSERT_LT(button, std::ssize(OperationIconControl::enterList)) << "lamp " << lamp << " " << when;
            const bool was = light->isEnabled();
            game.tap(format("btn_opbtn{0}", button));
            game.wait(0.2f);
            EXPECT_NE(light->isEnabled(), was) << "lamp " << lamp << " " << when;
            EXPECT_EQ(glowsAt(lamp), light->isEnabled()) << "lamp " << lamp << " " << when;
            if (lamp == Lamps[0]) game.screenshot(format("lamp_switched_{0}_{1}", when, flip));
        }
    };

    game.skipToHour(13);
    for (const int lamp : Lamps) {
        const Ref<OperationIconControl> post = reachFresh(lamp);
        const Vec3 at = post->object().position();
        int sides = 0;
        for (const Vec3& side : {Forward, Right, -Forward, -Right}) {
            game.teleport(at + side * 4.0f);
            for (int step = 0; step < 60 && distanceOnGround(game.position(), at) > Beside; ++step)
                game.steer(-side, 0.05f);
            game.wait(0.3f);
            const float away = distanceOnGround(game.position(), at);
            if (away > Beside + 0.3f) continue;  // a wall or a fence stands on that side
            ++sides;
            EXPECT_LT(buttonOf(post), std::ssize(OperationIconControl::enterList))
                << "lamp " << lamp << " from " << side.x << ", " << side.z << " at " << away << " m";
        }
        EXPECT_GE(sides, 2) << "lamp " << lamp;
        flipTwice(lamp, post, "by day");
    }
    game.skipToHour(22);
    for (const int lamp : Lamps) {
        const Ref<OperationIconControl> post = reachFresh(lamp);
        game.teleport(post->object().position() + Forward * 1.2f);
        flipTwice(lamp, post, "by night");
    }
}

// As a newcomer met it by the outpost's bunkhouse: standing just beyond a lamp from the camera, he switches it on and
// off, and the lamp, its bulb and the pool of its light stay drawn whole, so that he sees what the button did. Faded
// by the view aid as a wall is, the post was gone from beside him and the switch seemed to do nothing. A street lamp,
// which has no switch, stays whole there too.
TEST(LampsWithASwitch, StayWholeToAPlayerJustBeyondThem) {
    constexpr int Lamp = 5022;
    constexpr float Whole = 0.99f;
    Playtest game = Playtest::newGame({.map = 1});
    game.skipToHour(13);
    game.teleportTo(Lamp);
    game.clearCreatures();
    GameData::inst().playerData.hp = GameData::inst().getMaxHP();
    const auto leastOpacity = [](const Object& thing) {
        float least = 1;
        for (const Ref<MeshRenderer> renderer : thing.getAllInChildren<MeshRenderer>()) {
            if (renderer->object().isActive() && renderer->isEnabled()) least = std::min(least, renderer->color().a);
        }
        return least;
    };
    const auto standBeyond = [&](Vec3 at) {
        const Vec3 away = normalized(flat(Camera::main()->object().forward()));
        game.teleport(at + away * 3.0f);
        game.readGuide();
        for (int step = 0; step < 60 && distanceOnGround(game.position(), at) > 0.7f; ++step) game.steer(-away, 0.05f);
        game.wait(0.8f);
    };

    const Ref<OperationIconControl> post = findLive(OperationIconControl::mInstances, Lamp);
    ASSERT_TRUE(post);
    standBeyond(post->object().position());
    for (int flip = 0; flip < 2; ++flip) {
        const auto& near = OperationIconControl::enterList;
        const auto button = std::ranges::find(near, post) - near.begin();
        ASSERT_LT(button, std::ssize(near)) << "flip " << flip;
        game.tap(format("btn_opbtn{0}", button));
        game.wait(1.0f);
        EXPECT_GT(leastOpacity(post->object()), Whole) << "flip " << flip << (glowsAt(Lamp) ? ", on" : ", off");
        game.screenshot(format("lamp_beyond_{0}", glowsAt(Lamp) ? "on" : "off"));
    }

    Ref<Object> street;
    for (MeshRenderer* renderer : MeshRenderer::live()) {
        const Ref<Object> thing = Ref(&renderer->object());
        if (thing->name().starts_with("lamp") && (!street || distanceOnGround(thing->position(), game.position()) <
                                                                 distanceOnGround(street->position(), game.position())))
            street = thing;
    }
    ASSERT_TRUE(street);
    standBeyond(street->position());
    EXPECT_GT(leastOpacity(*street), Whole)
        << "street lamp at " << street->position().x << ", " << street->position().z;
    game.screenshot("street_lamp_beyond");
}

// Three branch piles lie together beside the camp's first fire: their three alike buttons and their three alike
// icons are told apart by one number each, the button's and its pile's, and the button numbered 2 searches the pile
// numbered 2. With one thing left in reach no number shows.
TEST(AlikeThingsInReach, ShowWhichButtonIsForWhichByOneNumber) {
    constexpr Vec3 BranchPiles{-0.4f, 0.5f, -5.4f};
    Playtest game = Playtest::newGame({.map = 1});
    game.walkTo(BranchPiles, 0.3f);
    game.wait(0.5f);
    const auto& near = OperationIconControl::enterList;
    ASSERT_GE(near.size(), 2u);
    game.screenshot("alike_numbered");
    const std::size_t numbered = std::min<std::size_t>(near.size(), 3);
    for (std::size_t i = 0; i < numbered; ++i) {
        const std::string button = format("btn_opbtn{0}", i);
        const int number = static_cast<int>(i) + 1;
        ASSERT_TRUE(isShown(button + "/number")) << button;
        EXPECT_EQ(Target(button + "/number").get().get<Image>()->picture(),
                  OperationIconControl::numberPicture(number));
        const Ref<Object> mark = near[i]->object().find("op_icon/number");
        ASSERT_TRUE(mark && mark->isActive()) << "the icon of what " << button << " is for";
        EXPECT_EQ(mark->get<SpriteRenderer>()->sprite, OperationIconControl::numberPicture(number));
    }

    const Ref<OperationIconControl> second = near[1];
    game.tap("btn_opbtn1");
    game.waitForPanel(UIPanelType::Pick);
    EXPECT_EQ(OperationIconControl::FirstIcon(), second);
    game.tap("btn_pickall");
    game.wait(0.5f);

    game.steerUntil(Vec3{1, 0, 0}, [&] { return near.size() <= 1; });
    game.wait(0.3f);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_FALSE(isShown("btn_opbtn0/number"));
    EXPECT_EQ(near.front()->shownNumber(), 0);
}

/// Each point's icon, with its number, is drawn on the screen clear of every other's by `apart` pixels at least.
void expectDrawnApart(const std::vector<Ref<OperationIconControl>>& points, float apart) {
    std::vector<Area> drawn;
    for (const Ref<OperationIconControl>& point : points) {
        const Vec3 at = point->object().position();
        const std::string where = format("the point at ({0:0.00}, {1:0.00})", at.x, at.z);
        ASSERT_TRUE(std::ranges::count(OperationIconControl::enterList, point) > 0) << where << " in reach";
        const Area icon = drawnSprite(*point->object().find("op_icon"));
        const Area number = drawnSprite(*point->object().find("op_icon/number"));
        ASSERT_FALSE(icon.isEmpty() || number.isEmpty()) << where << ": its icon and number drawn";
        drawn.push_back({glm::min(icon.min, number.min), glm::max(icon.max, number.max)});
    }
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            const Area shared = drawn[i].grown(apart / 2).within(drawn[j].grown(apart / 2));
            EXPECT_TRUE(shared.isEmpty())
                << "icons " << points[i]->shownNumber() << " and " << points[j]->shownNumber() << " share "
                << shared.size().x << " x " << shared.size().y << " px, counting " << apart << " px apart";
        }
    }
}

/// Pixels at least between two icons in reach.
constexpr float IconsGap = 6;

// The three branch piles beside the camp's first fire lie apart: walking from the start in among them, a newcomer has
// all three in reach, and each pile's icon with its number is drawn clear of the other piles' on the screen.
TEST(AlikeThingsInReach, TheBranchPilesByTheFirstFireShowTheirIconsApart) {
    constexpr int Branches = 405;
    Playtest game = Playtest::newGame({.map = 1});
    const Vec3 start = game.position();
    std::vector<Ref<MonsterBase>> piles;
    for (const Ref<MonsterBase> one : MonsterBase::MonsterList) {
        if (one->defId() == Branches) piles.push_back(one);
    }
    ASSERT_GE(piles.size(), 3u);
    std::ranges::sort(piles, {},
                      [&](const Ref<MonsterBase>& one) { return distanceOnGround(one->object().position(), start); });
    piles.resize(3);
    Vec3 middle{};
    for (const Ref<MonsterBase>& pile : piles) middle += pile->object().position() / 3.0f;
    std::vector<Ref<OperationIconControl>> points;
    for (const Ref<MonsterBase>& pile : piles) points.push_back(pile->object().getInChildren<OperationIconControl>());
    const auto allInReach = [&] {
        return std::ranges::all_of(points, [](const Ref<OperationIconControl>& point) {
            return point && std::ranges::count(OperationIconControl::enterList, point) > 0;
        });
    };
    game.steerUntil(flat(middle - start), allInReach, 5);
    game.wait(0.5f);
    game.screenshot("branch_piles_apart");
    expectDrawnApart(points, IconsGap);
}

// Three walkers cut down where they crowded the player fall nearly on one another. Stepping up to the bodies, each
// body's icon keeps its number clear of the others on the screen, so that the numbered buttons can be told apart.
TEST(AlikeThingsInReach, BodiesFallenTogetherShowTheirIconsApart) {
    constexpr int Walker = 105;
    constexpr Vec3 Meadow{-33, 0.5f, 4};
    Playtest game = Playtest::newGame({.map = 1});
    game.clearCreatures();
    game.teleport(Meadow);
    game.wait(0.5f);
    const Vec3 ahead = game.player().object().forward(), side = glm::cross(Up, ahead);
    // As the three lay in the town: two a hand apart, one a step beside them.
    const Vec3 spots[] = {ahead * 2.6f - side * 0.7f, ahead * 2.9f + side * 0.05f, ahead * 3.1f + side * 0.3f};
    std::vector<Ref<MonsterBase>> bodies;
    for (const Vec3& spot : spots) bodies.push_back(Monster::create(Walker, Meadow + spot, lookRotation(-ahead)));
    game.wait(0.3f);
    for (const Ref<MonsterBase>& body : bodies) body->kill();
    game.wait(2);
    std::vector<Ref<OperationIconControl>> points;
    for (const Ref<MonsterBase>& body : bodies) {
        ASSERT_TRUE(body && body->isDead());
        points.push_back(body->object().getInChildren<OperationIconControl>());
        ASSERT_TRUE(points.back()) << "a body to search";
    }
    const auto allInReach = [&] {
        return std::ranges::all_of(points, [](const Ref<OperationIconControl>& point) {
            return point && std::ranges::count(OperationIconControl::enterList, point) > 0;
        });
    };
    game.steerUntil(ahead, allInReach, 5);
    game.wait(0.5f);
    game.screenshot("bodies_apart");
    expectDrawnApart(points, IconsGap);
    // The icons are where the bodies are: each stays within a stride of its own.
    for (const Ref<OperationIconControl>& point : points) {
        EXPECT_LT(distanceOnGround(point->object().find("op_icon")->position(), point->object().position()), 1.0f);
    }
}

/// Goes to every spawn point of plants and every usable thing of a map, and notes where two floating icons hang so near
/// each other that the camera draws them, with their numbers, one over the other.
class IconsApart : public testing::TestWithParam<int> {
protected:
    static constexpr float Apart = 1;  ///< metres on the ground at least between two icons

    void lookAround(Vec3 site) {
        game.player().setPosAndRotate(site + Vec3(0, 0, 1.5f), {});
        game.wait(1);
        std::vector<Ref<OperationIconControl>> near;
        for (Ref<OperationIconControl> point : OperationIconControl::mInstances) {
            const Ref<MonsterBase> grown = point ? point->object().getInParents<MonsterBase>() : nullptr;
            if (!point || !point->object().find("op_icon") || (grown && grown->isDead())) continue;
            if (distanceOnGround(point->object().position(), site) < 8) near.push_back(point);
        }
        for (std::size_t i = 0; i < near.size(); ++i) {
            for (std::size_t j = i + 1; j < near.size(); ++j) {
                const Vec3 a = near[i]->object().find("op_icon")->position(),
                           b = near[j]->object().find("op_icon")->position();
                if (distanceOnGround(a, b) >= Apart) continue;
                const auto name = [](const OperationIconControl& one) {
                    const Vec3 at = one.object().position();
                    const Ref<MonsterBase> grown = one.object().getInParents<MonsterBase>();
                    const std::string what = grown ? format("plant {0} of point {1}", grown->defId(), grown->MonID)
                                                   : format("row {0}", one.id);
                    return format("{0} at ({1:0.0}, {2:0.0})", what, at.x, at.z);
                };
                overlaps.insert(
                    format("{0} and {1}, {2:0.00} m apart", name(*near[i]), name(*near[j]), distanceOnGround(a, b)));
            }
        }
    }

    Playtest game = Playtest::newGame({.map = 1});
    std::set<std::string> overlaps;
};

TEST_P(IconsApart, NoTwoUsableThingsOfAMapHangTheirIconsOverEachOther) {
    if (GetParam() != 1) game.travelTo(GetParam());
    for (const MonGenInfo& point : *GameConfig::getMonGenList(GetParam())) {
        const MonInfo* kind = point.monsters.empty() ? nullptr : GameConfig::getMonsterInfo(point.monsters.front());
        if (kind && kind->MonAI == MonsterAI::PLANT && point.isActive()) lookAround({point.x, point.y, point.z});
    }
    for (const MapObjInfo& row : std::views::values(GameConfig::m_mapObjInfoList)) {
        if (row.mapsrc == GetParam() && row.type != OperationIconType::hideDoor) lookAround({row.x, row.y, row.z});
    }
    EXPECT_THAT(overlaps, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EachMap, IconsApart, testing::Values(1, 2, 3, 4, 5, 240),
                         [](const auto& test) { return format("Map{0}", test.param); });

// A point keeps its own plants apart, but not from another point's or from a usable thing: the squares over which
// points scatter plants keep a metre off each other and off every usable thing of the map, so that no two icons come
// within a metre of each other whatever the game's chance draws. (Two points' squares on 河畔营地, 北岭哨站 and the
// woods met, and one came within half a metre of a box: their icons hung one over the other by the chance of the
// draws.)
TEST(PlantSquares, KeepAMetreOffEachOtherAndOffEveryUsableThing) {
    constexpr float Apart = 1;
    const Playtest game = Playtest::newGame({.map = 1});  // the tables as the game reads them
    struct Square {
        int id;
        float x, z, half;
    };
    const auto gap = [](const Square& a, const Square& b) {
        return glm::length(Vec2(std::max(0.f, std::abs(a.x - b.x) - a.half - b.half),
                                std::max(0.f, std::abs(a.z - b.z) - a.half - b.half)));
    };
    std::vector<std::string> near;
    for (const int map : {1, 2, 3, 4, 5, 240}) {
        std::vector<Square> plants, things;
        for (const MonGenInfo& point : *GameConfig::getMonGenList(map)) {
            const MonInfo* kind = point.monsters.empty() ? nullptr : GameConfig::getMonsterInfo(point.monsters.front());
            if (kind && kind->MonAI == MonsterAI::PLANT && point.isActive())
                plants.push_back({point.id, point.x, point.z, point.range});
        }
        for (const MapObjInfo& row : std::views::values(GameConfig::m_mapObjInfoList)) {
            if (row.mapsrc == map && row.type != OperationIconType::hideDoor)
                things.push_back({row.id, row.x, row.z, 0});
        }
        for (std::size_t i = 0; i < plants.size(); ++i) {
            for (std::size_t j = i + 1; j < plants.size(); ++j) {
                if (gap(plants[i], plants[j]) < Apart)
                    near.push_back(format("map {0}: points {1} and {2}, {3:0.00} m", map, plants[i].id, plants[j].id,
                                          gap(plants[i], plants[j])));
            }
            for (const Square& thing : things) {
                if (gap(plants[i], thing) < Apart)
                    near.push_back(format("map {0}: point {1} and row {2}, {3:0.00} m", map, plants[i].id, thing.id,
                                          gap(plants[i], thing)));
            }
        }
    }
    EXPECT_THAT(near, testing::IsEmpty());
}

// A box searched empty keeps its button, which says so when tapped, but both the button and the icon over the box are
// drawn faint, so that it does not read as one still to search.
TEST(EmptiedBox, DrawsItsButtonAndIconFaintAndSaysThatItIsEmpty) {
    constexpr int Crate = 1028;
    Playtest game = Playtest::newGame({.map = 1});
    game.clearCreatures();
    const auto alphaOf = [&](bool icon) {
        const auto& near = OperationIconControl::enterList;
        const auto found = std::ranges::find(near, Crate, [](Ref<OperationIconControl> one) { return one->id; });
        if (found == near.end()) throw std::runtime_error("the crate is out of reach");
        if (icon) return (*found)->object().find("op_icon")->get<SpriteRenderer>()->color.a;
        const Ref<CanvasGroup> group = Target(format("btn_opbtn{0}", found - near.begin())).get().get<CanvasGroup>();
        return group ? group->alpha() : 1.0f;
    };
    game.walkTo(Crate);
    game.wait(0.5f);
    const float clear = alphaOf(true);
    EXPECT_EQ(alphaOf(false), 1) << "a crate not yet searched";
    game.use(Crate);
    game.waitForPanel(UIPanelType::Pick);
    game.tap("btn_pickall");
    game.wait(0.5f);
    game.screenshot("emptied_box");
    EXPECT_LT(alphaOf(false), 0.6f) << "the button of the emptied crate";
    EXPECT_LT(alphaOf(true), clear * 0.6f) << "the icon over it";
    game.use(Crate);
    game.wait(0.3f);
    EXPECT_TRUE(game.shows("s_Emptybox"));
    EXPECT_FALSE(game.isOpen(UIPanelType::PickProgress));
}

// By day a lamp's own light is lost in the sun's, so a tap on its switch says what it did, both ways, besides
// lighting or putting out the lamp.
TEST(LampSwitch, SaysThatTheLampWentOnOrOff) {
    constexpr int Lamp = 1023;
    Playtest game = Playtest::newGame({.map = 1});
    game.clearCreatures();
    game.walkTo(Lamp);
    const auto& near = OperationIconControl::enterList;
    const auto lamp = std::ranges::find(near, Lamp, [](Ref<OperationIconControl> one) { return one->id; });
    ASSERT_NE(lamp, near.end());
    const Ref<Light> light = (*lamp)->object().getInChildren<Light>();
    ASSERT_TRUE(light);
    for (const bool on : {!light->isEnabled(), light->isEnabled()}) {
        game.use(Lamp);
        game.wait(0.3f);
        EXPECT_EQ(light->isEnabled(), on);
        EXPECT_TRUE(game.shows(on ? "s_lamp_on" : "s_lamp_off")) << (on ? "lit" : "put out");
        if (on) game.screenshot("lamp_lit");
        game.wait(4);
    }
}

// The outpost's radio tells of itself as a signpost does; its button and the icon over it show a radio all the same.
TEST(OutpostRadio, OffersItsButtonUnderARadiosIconAndNotASignposts) {
    constexpr int Outpost = 5, Radio = 5006;
    constexpr Vec3 InTheHut{-9, 0.5f, 32.5f};
    Playtest game = Playtest::newGame({.map = 1});
    game.travelTo(Outpost);
    game.clearCreatures();
    game.teleport(InTheHut);
    const auto& near = OperationIconControl::enterList;
    const auto radio = [&] { return std::ranges::find_if(near, [](const auto& one) { return one->id == Radio; }); };
    game.steerUntil(Vec3{0, 0, 1}, [&] { return radio() != near.end(); });
    game.wait(0.3f);
    ASSERT_NE(radio(), near.end());
    const std::string button = format("btn_opbtn{0}", radio() - near.begin());
    const auto shown = [](const std::shared_ptr<Texture>& picture) {
        if (picture == ResourcesManager::LoadRes<Texture>("images/opicon_radio.png")) return "a radio";
        if (picture == ResourcesManager::LoadRes<Texture>("images/opicon_13.png")) return "a signpost";
        return "something else";
    };
    ASSERT_TRUE(isShown(button));
    EXPECT_STREQ(shown(Target(button + "/icon").get().get<Image>()->picture()), "a radio");
    const Ref<Object> icon = (*radio())->object().find("op_icon");
    ASSERT_TRUE(icon && icon->isActive());
    EXPECT_STREQ(shown(icon->get<SpriteRenderer>()->sprite), "a radio");
    game.screenshot("outpost_radio_button");

    game.tap(button);
    game.waitFor("the radio's words", [&] { return game.shows("军用电台"); });
}

// A newcomer in the town took the trader for a corpse from the street: her sign and button showed the same pale hand as
// a body to search. A trader's show a trade, at the camp and in the town alike.
TEST(Traders, OfferTheirButtonsUnderATradesIconAndNotABodysHand) {
    constexpr int Camp = 1, Town = 4;
    const struct { int map, trader; } traders[] = {{Camp, 1003}, {Town, 4005}};
    Playtest game = Playtest::newGame({.map = Camp});
    const auto shown = [](const std::shared_ptr<Texture>& picture) {
        if (picture == ResourcesManager::LoadRes<Texture>("images/opicon_trade.png")) return "a trade";
        if (picture == ResourcesManager::LoadRes<Texture>("images/opicon_1.png")) return "a hand";
        return "something else";
    };
    for (auto [map, trader] : traders) {
        SCOPED_TRACE(trader);
        if (GameData::inst().playerData.map != map) game.travelTo(map);
        game.clearCreatures();
        game.walkTo(trader);
        game.wait(0.3f);
        const auto& near = OperationIconControl::enterList;
        const auto point = std::ranges::find_if(near, [=](const auto& one) { return one->id == trader; });
        ASSERT_NE(point, near.end());
        const std::string button = format("btn_opbtn{0}", point - near.begin());
        ASSERT_TRUE(isShown(button));
        EXPECT_STREQ(shown(Target(button + "/icon").get().get<Image>()->picture()), "a trade");
        const Ref<Object> icon = (*point)->object().find("op_icon");
        ASSERT_TRUE(icon && icon->isActive());
        EXPECT_STREQ(shown(icon->get<SpriteRenderer>()->sprite), "a trade");
        game.screenshot(format("trader_{0}", trader));
        game.tap(button);
        game.waitForPanel(UIPanelType::Shop);
        game.tap("btn_return");
    }
}

// The outpost's armoury door sends the player to the town's police post for its key; in the town the post names
// itself, as the camp's building ground and the quarantine camp do, by a signpost at its door.
TEST(TownPolicePost, NamesItselfBySignpostAtItsDoor) {
    constexpr int Town = 4;
    constexpr Vec3 ItsDoor{34, 0.5f, 7.5f};
    Playtest game = Playtest::newGame({.map = Town});
    game.clearCreatures();
    game.teleport(ItsDoor + Vec3{0, 0, -4});  // on the main street before it
    game.wait(1);
    std::vector<Ref<OperationIconControl>> signs;
    for (const Ref<OperationIconControl>& point : OperationIconControl::mInstances) {
        if (point->type == OperationIconType::road && distanceOnGround(point->object().position(), ItsDoor) < 8)
            signs.push_back(point);
    }
    ASSERT_EQ(signs.size(), 1u) << "signposts by the police post's door";
    game.walkTo(signs.front()->object());
    game.waitFor("its button", [] { return isShown("btn_opbtn0"); });
    game.tap("btn_opbtn0");
    game.waitFor("its words", [&] { return game.shows("派出所"); });
    game.screenshot("town_police_sign");
}

}  // namespace
}  // namespace test
