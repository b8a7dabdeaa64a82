#include <gmock/gmock.h>

#include "fight_test.h"

namespace test {
namespace {

using namespace game;

constexpr int Knife = 2012, Branches = 405;
/// Birches stand there, by the camp's north fence.
constexpr Vec3 Birches{18, 0.5f, 26};

// As a newcomer met it in the camp: he held attack against a birch with a pile of fallen branches a step away, and
// every swing turned to the pile, which lies below his blows and is gathered by hand, while the birch was not touched.
TEST(SwingAim, AHeldAttackByABirchCutsItAndTurnsNotToTheBranchesBesideIt) {
    Playtest game = Playtest::newGame({.map = fight::Camp});
    GameData& data = GameData::inst();
    data.setEquipmentItem(game.give(Knife)->id);
    game.teleport(Birches);
    game.wait(2);
    const std::vector<Ref<MonsterBase>> birches =
        fight::living([](const MonsterBase& creature) { return creature.defId() == fight::Birch; });
    const auto nearest = std::ranges::min_element(birches, {}, [&](const Ref<MonsterBase>& birch) {
        return distanceOnGround(birch->object().position(), game.position());
    });
    ASSERT_NE(nearest, birches.end());
    const Ref<MonsterBase> tree = *nearest;
    for (const Ref<MonsterBase> other : MonsterBase::MonsterList) {
        if (other != tree && distanceOnGround(other->object().position(), tree->object().position()) < 4)
            other->object().setActive(false);
    }
    const struct {
        float gap, branches, facing;  // from the trunk to him, from him to the pile (north), and his facing
    } cases[] = {{0.6f, 0.6f, 180}, {0.6f, 0.6f, 0}, {0.6f, 1, 0}, {1, 1, 90}};
    for (auto [gap, branches, facing] : cases) {
        const std::string spot =
            format("{0} m from the birch, the branches {1} m away, facing {2}", gap, branches, facing);
        const Vec3 at = tree->object().position() + Forward * (tree->BodyRadius() + gap);
        game.player().setPosAndRotate(at, {0, facing, 0});
        const Ref<MonsterBase> pile = Monster::create(Branches, at + Forward * branches, {});
        game.wait(0.5f);
        data.playerData.strength = 100;
        const int before = tree->hp;
        {
            const Finger thumb("attackjoy");
            game.wait(4);
        }
        EXPECT_LT(tree->hp, before) << spot;
        EXPECT_EQ(game.player().getTarget().get(), tree.get()) << spot;
        tree->hp = tree->maxHp();
        game.wait(0.5f);
        engine::destroy(pile->object());
        game.wait(0.2f);
    }
    game.screenshot("held_attack_by_birch");
}

}  // namespace
}  // namespace test
