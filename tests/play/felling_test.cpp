#include <gmock/gmock.h>

#include <algorithm>
#include <limits>

#include "core/config/game_config.h"
#include "core/config/tuning.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/application.h"
#include "engine/runtime/scenes.h"
#include "support/app/drawn_edge.h"
#include "support/app/playtest.h"
#include "ui/framework/ui_manager.h"
#include "world/creatures/monster_base.h"
#include "world/map/operation_icon_control.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

constexpr int Camp = 1, Easy = 1;
constexpr int Birch = 501, Knife = 2012, Axe = 2013, Wood = 10001;
constexpr int GatherWood = 2010, FirstNight = 2020;
constexpr int Flax = 404, Branches = 405, FlaxStalks = 10009;
/// Birches stand there, by the camp's north fence.
constexpr Vec3 Birches{18, 0.5f, 26};

class Felling : public testing::Test {
protected:
    int task() const { return data.getLastTask() ? data.getLastTask()->id : 0; }

    Ref<MonsterBase> nearest(int kind) const {
        Ref<MonsterBase> found;
        for (const Ref<MonsterBase> creature : MonsterBase::MonsterList) {
            if (creature->isDead() || creature->defId() != kind) continue;
            if (!found || distanceTo(creature) < distanceTo(found)) found = creature;
        }
        return found;
    }

    float distanceTo(Ref<MonsterBase> creature) const {
        return distanceOnGround(creature->object().position(), game.position());
    }

    void equipFromBag(int item) {
        game.give(item);
        game.tap("btn_bag");
        game.tapSlot("grid_items", item);
        game.tap("PanelItemTips/btn_useitem");
        game.tap(UIManager::inst().findOpen(UIPanelType::Actor)->child("btn_return"));
    }

    /// Walks up to it, turns to it and holds the attack button down until it falls.
    void fell(Ref<MonsterBase> tree) {
        game.walkTo(tree->object(), 1.1f);
        game.steer(flat(tree->object().position() - game.position()), 0.1f);
        const Finger thumb("attackjoy");
        game.waitFor(
            "the tree's fall", [&] { return tree->isDead(); }, 20);
    }

    /// Walks up to a felled tree and searches it, as the button by it offers.
    void searchTheFallen(Ref<MonsterBase> tree) {
        game.walkTo(tree->object(), 0.8f);
        game.useNearest();
        game.waitForPanel(UIPanelType::Pick);
    }

    /// From every point where a new game on the camp begins (any but the last), one of `kind` lies on the screen,
    /// and searching it gives `item`.
    void expectInSightOfEveryStartOfTheCamp(int kind, int item);

    Playtest game = Playtest::newGame({.map = Camp, .options = {{GameOptionType::none, Easy}}});
    GameData& data = GameData::inst();
};

// A newcomer takes his time over the panel; the felled tree and its wood wait for him.
TEST_F(Felling, AFelledBirchsWoodReachesTheBagAndTheTaskMovesOn) {
    const float aLongLook = Tuning::BodyShowTime + 5;
    equipFromBag(Axe);
    game.teleport(Birches);
    game.wait(2);
    ASSERT_EQ(task(), GatherWood);
    for (int trees = 0; task() == GatherWood; ++trees) {
        ASSERT_LT(trees, 3) << "three trees give more than six pieces of wood";
        const Ref<MonsterBase> tree = nearest(Birch);
        ASSERT_TRUE(tree);
        fell(tree);
        game.screenshot("gather_tree_felled");
        searchTheFallen(tree);
        game.wait(aLongLook);
        ASSERT_TRUE(game.isOpen(UIPanelType::Pick)) << "the corpse went with its loot";
        game.screenshot("gather_tree_loot");
        const int before = data.getItemCount(Wood);
        game.tapSlot("finditemlistview", Wood);
        game.tap("btn_takeitem");
        EXPECT_GE(data.getItemCount(Wood), before + 5);
        game.screenshot("gather_tree_taken");
        if (game.isOpen(UIPanelType::Pick)) game.tap("btn_pickall");
        game.readGuide();
    }
    EXPECT_EQ(task(), FirstNight);
}

TEST_F(Felling, ABirchTakesEverySwingThatFacesItWithinReach) {
    equipFromBag(Axe);
    game.teleport(Birches);
    game.wait(2);
    const Ref<MonsterBase> tree = nearest(Birch);
    ASSERT_TRUE(tree);
    const float reach = game.player().attackDistance + tree->BodyRadius();
    // A trunk beside it would rightly take the swings that pass it first.
    for (const Ref<MonsterBase> other : MonsterBase::MonsterList) {
        if (other != tree && distanceOnGround(other->object().position(), tree->object().position()) < 3)
            other->object().setActive(false);
    }
    for (const float share : {0.3f, 0.6f, 0.95f}) {
        for (const float side : {-40.0f, 0.0f, 40.0f}) {
            const Quat round = turnAbout(Up, side);
            game.player().setPosAndRotate(tree->object().position() + round * (-Forward * reach * share), {0, side, 0});
            game.wait(0.3f);
            const int before = tree->hp;
            game.tap("attackjoy");
            game.waitFor("the swing's end", [&] { return game.player().AnimState() == EPS_IDLE; });
            EXPECT_LT(tree->hp, before) << share << " of the reach, " << side << " degrees round";
            tree->hp = tree->maxHp();
        }
    }
}

// Fists do not fell a birch: each swing at one says what does, instead of wearing it down unseen. So it does from a
// step short of it too: a newcomer bare-handed there was told to walk nearer, and there was told that fists do not fell
// it.
TEST_F(Felling, AFistAtABirchSaysWhatFellsIt) {
    constexpr int Swings = 5;
    ASSERT_FALSE(data.weaponInHand());
    game.teleport(Birches);
    game.wait(2);
    const Ref<MonsterBase> tree = nearest(Birch);
    ASSERT_TRUE(tree);
    for (const float within : {2.0f, 1.1f}) {
        game.walkTo(tree->object(), within);
        game.steer(flat(tree->object().position() - game.position()), 0.1f);
        const float off = distanceOnGround(game.position(), tree->object().position());
        const bool beyondHisFist = off > game.player().attackDistance + tree->BodyRadius();
        for (int swing = 0; swing < Swings; ++swing) {
            game.tap("attackjoy");
            game.waitFor("the swing's end", [&] { return game.player().AnimState() == EPS_IDLE; });
            EXPECT_TRUE(game.shows("s_barehanded_501")) << "swing " << swing << " from " << off << " m";
            if (beyondHisFist) {
                EXPECT_FALSE(game.shows("够不着")) << "swing " << swing << " from " << off << " m";
            }
        }
        game.screenshot(format("gather_birch_by_hand_{0:0.0}", within));
    }
    EXPECT_EQ(tree->hp, tree->maxHp());
}

// The axe held down fells a birch that has a tree of the scenery behind it, and the swings still held as it falls meet
// that tree: they were meant for the birch, and say nothing of trees that cannot be cut.
TEST_F(Felling, SwingsHeldOnAsABirchFallsSayNothingOfTheTreeBehindIt) {
    constexpr float Before = 0.9f, Behind = 0.6f;
    equipFromBag(Axe);
    game.teleport(Birches);
    game.wait(2);
    const Ref<MonsterBase> birch = nearest(Birch);
    ASSERT_TRUE(birch);
    std::vector<Ref<Object>> trees = Scenes::findTagged("Tree");
    ASSERT_FALSE(trees.empty());
    const Vec3 at = birch->object().position();
    const Vec3 way = normalize(flat(at - game.position()));
    // The trees of the scenery are where the map puts them; this one is brought to stand just behind the birch.
    const Ref<Object> tree = trees.front();
    tree->setPosition({at.x + way.x * Behind, tree->position().y, at.z + way.z * Behind});
    game.player().setPosAndRotate(at - way * Before, {0, glm::degrees(std::atan2(way.x, way.z)), 0});
    game.wait(0.3f);
    const std::optional<Hit> behind =
        Physics::raycast(game.position() + Up, game.player().object().forward(), game.player().attackDistance,
                         Layers::mask({"wall"}), Triggers::Ignore);
    ASSERT_TRUE(behind && behind->object().tag() == "Tree") << "a swing past the birch meets the tree";

    bool refused = false;
    {
        const Finger thumb("attackjoy");
        game.waitFor(
            "the birch's fall",
            [&] {
                refused = refused || game.shows("s_tree");
                return birch->isDead();
            },
            20);
        for (int frame = 0; frame < 150; ++frame) {
            game.wait(0.02f);
            refused = refused || game.shows("s_tree");
        }
    }
    game.screenshot("felling_held_past_the_birch");
    EXPECT_FALSE(refused) << "a swing meant for the felled birch said the tree behind it cannot be cut";
}

// A newcomer swings at the tree nearest to him, which is scenery: the game says which trees give wood and that they
// stand close by, and the first of those that he walks to from the start falls to his axe.
TEST_F(Felling, AnyOtherTreeSaysWhichTreesGiveWoodAndTheBirchesBesideTheStartFall) {
    constexpr float NearTheStart = 15;
    equipFromBag(Axe);
    const Vec3 start = game.position();
    std::vector<Ref<Object>> trees = Scenes::findTagged("Tree");
    ASSERT_FALSE(trees.empty());
    const Ref<Object> tree =
        *std::ranges::min_element(trees, {}, [&](Ref<Object> one) { return distanceOnGround(one->position(), start); });
    const Vec3 toward = normalize(flat(start - tree->position()));
    game.teleport(tree->position() + toward * 3.0f);
    game.walkTo(tree, 1.2f);
    game.steer(-toward, 0.1f);
    game.tap("attackjoy");
    game.waitFor("the swing's end", [&] { return game.player().AnimState() == EPS_IDLE; });
    game.screenshot("felling_scenery_tree");
    EXPECT_TRUE(game.shows("s_tree")) << "at " << tree->position().x << ", " << tree->position().z;
    EXPECT_EQ(data.getItemCount(Wood), 0);

    game.teleport(start);
    game.wait(1);
    const Ref<MonsterBase> birch = nearest(Birch);
    ASSERT_TRUE(birch);
    EXPECT_LT(distanceTo(birch), NearTheStart) << "the task says they stand near the start";
    game.screenshot("felling_start_birches");
    fell(birch);
    searchTheFallen(birch);
    game.tap("btn_pickall");
    EXPECT_GE(data.getItemCount(Wood), 5);
}

// The birches beside the start grow from one point, yet stand apart: felled one after another with the knife, as the
// first task asks, each shows its hand, and its number, clear of the others' on the screen, where the three hung in one
// pile over their stumps.
TEST_F(Felling, TheBirchesBesideTheStartFallApartAndShowTheirHandsClearOfEachOther) {
    constexpr float Apart = 6;  // pixels at least between two felled birches' icons
    const Vec3 start = game.position();
    std::vector<Ref<MonsterBase>> clump;
    for (const Ref<MonsterBase> one : MonsterBase::MonsterList) {
        if (one->defId() == Birch && distanceOnGround(one->object().position(), start) < 8) clump.push_back(one);
    }
    ASSERT_EQ(clump.size(), 3u);
    Vec3 middle{};
    for (const Ref<MonsterBase>& birch : clump) middle += birch->object().position() / 3.0f;
    equipFromBag(Knife);
    for (const Ref<MonsterBase>& birch : clump) {
        if (!birch->isDead()) fell(birch);
    }
    game.walkTo(middle, 1.5f);
    game.wait(1);
    game.screenshot("felled_birches_apart");

    std::vector<Area> drawn;
    for (const Ref<MonsterBase>& birch : clump) {
        const Vec3 at = birch->object().position();
        const std::string where = fmt::format("the birch at ({:.2f}, {:.2f})", at.x, at.z);
        const Ref<OperationIconControl> point = birch->object().getInChildren<OperationIconControl>();
        ASSERT_TRUE(point) << where << " searched";
        Area icon = drawnSprite(*point->object().find("op_icon"));
        ASSERT_FALSE(icon.isEmpty()) << where << ": its icon drawn";
        // Its number shows while it is among the things that the buttons offer.
        if (const Area number = drawnSprite(*point->object().find("op_icon/number")); !number.isEmpty())
            icon = {glm::min(icon.min, number.min), glm::max(icon.max, number.max)};
        drawn.push_back(icon);
    }
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            const Area shared = drawn[i].grown(Apart / 2).within(drawn[j].grown(Apart / 2));
            EXPECT_TRUE(shared.isEmpty()) << "birches " << i + 1 << " and " << j + 1 << " share " << shared.size().x
                                          << " x " << shared.size().y << " px";
        }
    }
}

/// Whether the camera shows it clear of the controls round the screen's edges.
bool inSight(Vec3 point) {
    const Vec3 drawn = Camera::main()->worldToScreenPoint(point);
    const Vec2 share = Vec2(drawn) / Application::screenSize();
    return drawn.z > 0 && share.x > 0.2f && share.x < 0.8f && share.y > 0.15f && share.y < 0.85f;
}

void Felling::expectInSightOfEveryStartOfTheCamp(int kind, int item) {
    std::vector<Ref<Object>> starts = Scenes::findTagged("StartPoint");
    ASSERT_GT(starts.size(), 1u);
    starts.pop_back();
    for (const Ref<Object> start : starts) {
        const std::string from = fmt::format("from {}, {}", start->position().x, start->position().z);
        game.teleport(start->position());
        game.wait(2);
        Ref<MonsterBase> found;
        for (const Ref<MonsterBase> creature : MonsterBase::MonsterList) {
            if (creature->isDead() || creature->defId() != kind || !inSight(creature->object().position())) continue;
            if (!found || distanceTo(creature) < distanceTo(found)) found = creature;
        }
        game.screenshot(fmt::format("start_{}_in_sight", kind));
        ASSERT_TRUE(found) << "no " << kind << " in sight " << from;
        const int before = data.getItemCount(item);
        game.use(found->object());
        game.waitForPanel(UIPanelType::Pick);
        game.tap("btn_pickall");
        game.wait(0.5f);
        EXPECT_GT(data.getItemCount(item), before) << from;
        game.teleport(start->position());
    }
}

// The first task sends a newcomer to the branch piles by the chopping block beside the start: from every point
// where a new game on the camp begins (any but the last) one lies on the screen, and searching it gives wood.
TEST_F(Felling, BranchPilesLieInSightOfEveryStartOfTheCampAndGiveWood) {
    EXPECT_THAT(GameConfig::getTaskInfo(GatherWood)->desc, testing::HasSubstr("木墩"));
    expectInSightOfEveryStartOfTheCamp(Branches, Wood);
}

// It sends him for flax on the way too, which the torch at the workbench needs: flax grows in sight of every start.
TEST_F(Felling, FlaxGrowsInSightOfEveryStartOfTheCampAndIsPicked) {
    EXPECT_THAT(GameConfig::getTaskInfo(GatherWood)->desc, testing::HasSubstr("亚麻"));
    expectInSightOfEveryStartOfTheCamp(Flax, FlaxStalks);
}

// The camp's stores of logs are scenery, roped under a tarp: a newcomer sent for wood who swings at one is told that
// it is not to be touched and where wood is to be had.
TEST_F(Felling, TheCampsStoresOfLogsSayWhereWoodIsToBeHad) {
    equipFromBag(Axe);
    const std::vector<Ref<Object>> stores = Scenes::findTagged("Woodpile");
    ASSERT_GE(stores.size(), 2u) << "the two by the lodge and by the tower";
    for (const Ref<Object> store : stores) {
        const std::string at = fmt::format("at {}, {}", store->position().x, store->position().z);
        game.walkTo(store, 1.6f);
        game.steer(flat(store->position() - game.position()), 0.1f);
        game.tap("attackjoy");
        game.waitFor("the swing's end", [&] { return game.player().AnimState() == EPS_IDLE; });
        game.screenshot("felling_store_of_logs");
        EXPECT_TRUE(game.shows("s_woodpile")) << at;
        EXPECT_EQ(data.getItemCount(Wood), 0) << at;
        game.wait(3);
    }
}

// The task says that the knife fells a birch too, only more slowly: the hunter's knife brings down the birch beside
// the start.
TEST_F(Felling, TheKnifeFellsABirchAsTheTaskSays) {
    EXPECT_THAT(GameConfig::getTaskInfo(GatherWood)->desc, testing::HasSubstr("小刀也砍得倒"));
    equipFromBag(Knife);
    game.wait(1);
    const Ref<MonsterBase> birch = nearest(Birch);
    ASSERT_TRUE(birch);
    fell(birch);
    searchTheFallen(birch);
    game.tap("btn_pickall");
    EXPECT_GE(data.getItemCount(Wood), 5);
}

// The first task names the birches by their mark and says that some stand near the place where a game begins: a
// spawn point of birches lies that near every start point of every map where a new game may begin.
class FirstWood : public testing::TestWithParam<int> {};

TEST_P(FirstWood, BirchesStandNearEveryStartPoint) {
    constexpr float Near = 25;
    Playtest game = Playtest::newGame({.map = GetParam()});
    EXPECT_THAT(GameConfig::getTaskInfo(GatherWood)->desc, testing::HasSubstr("红布条"));
    const std::vector<MonGenInfo>* spawns = GameConfig::getMonGenList(GetParam());
    ASSERT_TRUE(spawns);
    for (const Ref<Object> start : Scenes::findTagged("StartPoint")) {
        float nearest = std::numeric_limits<float>::max();
        for (const MonGenInfo& spawn : *spawns) {
            if (spawn.isActive() && std::ranges::find(spawn.monsters, Birch) != spawn.monsters.end())
                nearest =
                    std::min(nearest, distanceOnGround({spawn.x, spawn.y, spawn.z}, start->position()) + spawn.range);
        }
        EXPECT_LT(nearest, Near) << "from " << start->position().x << ", " << start->position().z;
    }
}

INSTANTIATE_TEST_SUITE_P(EachStart, FirstWood, testing::Values(1, 3, 4), testing::PrintToStringParamName());

// A newcomer who skipped the training learns from the first task that a bench makes things, and the branch piles and
// the flax that it sends him for lie a few steps from every point where a new game begins (any but the last), on every
// map where one may begin; the map has a workbench, which shows its button to him when he comes to it.
class FirstFlax : public testing::TestWithParam<int> {};

TEST_P(FirstFlax, GrowsAFewStepsFromEveryStartAndTheTaskSaysWhatABenchMakesOfIt) {
    constexpr const char* WorkbenchKinds = "1_2_3_4";
    const struct {
        const char* named;
        int plant, gives;
        float near;
    } sent[] = {{"枯枝堆", Branches, Wood, 15}, {"亚麻", Flax, FlaxStalks, 15}};
    Playtest game = Playtest::newGame({.map = GetParam(), .people = false});
    GameData& data = GameData::inst();
    game.tap("btn_task");
    game.waitFor("the task's words", [] { return !textOf("PanelActor/txt_taskdesc").empty(); });
    for (const auto& thing : sent) EXPECT_THAT(textOf("PanelActor/txt_taskdesc"), testing::HasSubstr(thing.named));
    EXPECT_THAT(textOf("PanelActor/txt_taskdesc"), testing::HasSubstr("工作台"));
    EXPECT_THAT(textOf("PanelActor/txt_taskdesc"), testing::HasSubstr("按住制作"));
    game.tap("PanelActor/btn_return");
    game.wait(0.5f);
    game.screenshot(fmt::format("first_flax_{}", GetParam()));

    std::vector<Ref<Object>> starts = Scenes::findTagged("StartPoint");
    ASSERT_GT(starts.size(), 1u);
    starts.pop_back();
    for (const Ref<Object> start : starts) {
        for (const auto& thing : sent) {
            const std::string from =
                fmt::format("{} from {}, {}", thing.named, start->position().x, start->position().z);
            game.teleport(start->position());
            game.wait(2);
            Ref<MonsterBase> found;
            const auto away = [&](Ref<MonsterBase> plant) {
                return distanceOnGround(plant->object().position(), start->position());
            };
            for (const Ref<MonsterBase> plant : MonsterBase::MonsterList) {
                if (plant->isDead() || plant->defId() != thing.plant) continue;
                if (!found || away(plant) < away(found)) found = plant;
            }
            ASSERT_TRUE(found) << "none " << from;
            EXPECT_LT(away(found), thing.near) << from;
            const int before = data.getItemCount(thing.gives);
            game.use(found->object());
            game.waitForPanel(UIPanelType::Pick);
            game.tap("btn_pickall");
            game.wait(0.5f);
            EXPECT_GT(data.getItemCount(thing.gives), before) << from;
        }
    }

    const auto bench = std::ranges::find_if(GameConfig::m_mapObjInfoList, [&](const auto& entry) {
        const MapObjInfo& row = entry.second;
        return row.mapsrc == GetParam() && row.type == OperationIconType::make && row.param_array == WorkbenchKinds;
    });
    ASSERT_TRUE(bench != GameConfig::m_mapObjInfoList.end()) << "no workbench on the map";
    game.walkTo(starts.front()->position());
    game.walkTo(bench->first);
    game.wait(0.5f);
    game.screenshot(fmt::format("first_bench_{}", GetParam()));
    EXPECT_TRUE(std::ranges::any_of(OperationIconControl::enterList, [&](auto point) {
        return point->id == bench->first;
    })) << "the workbench shows no button";
}

INSTANTIATE_TEST_SUITE_P(EachStart, FirstFlax, testing::Values(1, 3, 4), testing::PrintToStringParamName());

/// The largest edge of what it shows.
float seenSize(const MonsterBase& creature) {
    float size = 0;
    for (const Ref<MeshRenderer> part : creature.object().getAllInChildren<MeshRenderer>()) {
        if (!part->isLive() || part->bounds().isEmpty()) continue;
        const Vec3 edges = part->bounds().size();
        size = std::max({size, edges.x, edges.y, edges.z});
    }
    return size;
}

// Taken all at once or stack by stack, the last stack takes the plant from sight and reach and closes the panel.
TEST_F(Felling, APickedFlaxPlantOrBranchPileGoesFromSightAndReach) {
    constexpr float Seen = 0.2f;
    const struct {
        int kind;
        Vec3 patch;
        bool stackByStack;
    } cases[] = {{Flax, {-22, 0.5f, -17}, false},
                 {Branches, {-28, 0.5f, -14}, false},
                 {Flax, {-22, 0.5f, -17}, true},
                 {Branches, {-28, 0.5f, -14}, true}};
    for (const auto& [kind, patch, stackByStack] : cases) {
        const std::string way = fmt::format("{} {}", kind, stackByStack ? "stack by stack" : "all at once");
        game.teleport(patch);
        game.wait(2);
        const Ref<MonsterBase> plant = nearest(kind);
        ASSERT_TRUE(plant) << way;
        ASSERT_GT(seenSize(*plant), Seen) << way;
        game.walkTo(plant->object(), 0.8f);
        game.use(plant->object());
        game.waitForPanel(UIPanelType::Pick);
        const Ref<OperationIconControl> point = OperationIconControl::FirstIcon();
        ASSERT_TRUE(point && point->opdata && !point->opdata->empty()) << way;
        if (stackByStack) {
            for (int stacks = static_cast<int>(point->opdata->size()); stacks > 0; --stacks) {
                ASSERT_TRUE(game.isOpen(UIPanelType::Pick)) << way << ": closed with " << stacks << " stacks left";
                game.tapSlot("finditemlistview", point->opdata->front()->def);
                game.tap("btn_takeitem");
                game.wait(0.3f);
            }
        } else {
            game.tap("btn_pickall");
        }
        game.wait(1);
        EXPECT_FALSE(game.isOpen(UIPanelType::Pick)) << way << ": the panel stays open with nothing in it";
        EXPECT_FALSE(plant && seenSize(*plant) > Seen) << way << " looks as if it could still be picked";
        EXPECT_TRUE(std::ranges::none_of(OperationIconControl::enterList, [&](auto near) {
            return plant && near->object().isInside(plant->object());
        })) << way;
    }
}

}  // namespace
}  // namespace test
