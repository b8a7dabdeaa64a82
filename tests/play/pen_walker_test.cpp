#include <gmock/gmock.h>

#include <optional>

#include "support/app/drawn_edge.h"
#include "support/app/playtest.h"
#include "ui/framework/ui_manager.h"
#include "world/creatures/monster_base.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

enum Item : int { Potato = 1110, Stick = 2011 };
enum Place : int { Paddock = 2009 };
constexpr int PenWalker = 112;

Ref<MonsterBase> penWalker() {
    for (const Ref<MonsterBase> creature : MonsterBase::MonsterList)
        if (creature->defId() == PenWalker) return creature;
    return {};
}

// As a newcomer met it in the training: armed with the stick he comes to the paddock's gate, the radio sends him in,
// he opens the gate and walks in at the walker, holding the attack only once it is at him. The walker is made in the
// paddock where the screen shows it, it stays in sight as it comes, and it costs him no more than its row gives.
TEST(PenWalker, IsInSightFromItsMakingToItsFirstBite) {
    Playtest game = Playtest::training();
    GameData& data = GameData::inst();
    game.emptyTheTrainingCrate();
    game.readGuide();
    game.tap("btn_bag");
    game.waitForPanel(UIPanelType::Actor);
    game.tapSlot("grid_items", Potato);
    game.tap("PanelItemTips/btn_eatitem");
    game.readGuide();
    game.tapSlot("grid_items", Stick);
    game.tap("PanelItemTips/btn_useitem");
    game.readGuide();
    game.tap(UIManager::inst().findOpen(UIPanelType::Actor)->child("btn_return"));
    ASSERT_TRUE(data.getEquipmentItem(Stick));

    game.walkTo(Paddock);
    game.waitFor("the walker", [] { return bool(penWalker()); });
    const Ref<MonsterBase> walker = penWalker();
    const Vec3 made = walker->object().position();
    const float madeAt = distanceOnGround(made, game.position());
    const bool madeInSight = showsFigureAt(made);
    game.screenshot("pen_walker_made");
    game.readGuide();
    game.use(Paddock);  // opens the gate

    int health = data.playerData.hp, bites = 0;
    float hiddenBeforeBite = 0, hidden = 0, waited = 0;
    // He walks in at it by the stick, and holds the attack once it is at him.
    std::optional<Finger> thumb;
    while (!walker->isDead() && waited < 40) {
        const Vec3 toIt = flat(walker->object().position() - game.position());
        if (!thumb && glm::length(toIt) < 1.6f) thumb.emplace("attackjoy");
        if (thumb)
            game.wait(0.1f);
        else
            game.steer(toIt, 0.1f);
        waited += 0.1f;
        hidden = showsFigureAt(walker->object().position()) ? 0 : hidden + 0.1f;
        if (data.playerData.hp < health && bites++ == 0) hiddenBeforeBite = hidden;
        health = data.playerData.hp;
    }
    thumb.reset();
    game.screenshot("pen_walker_killed");
    const int lost = data.getMaxHP() - data.playerData.hp;
    std::cerr << format("made {0:F1} m from him{1}, killed after {2:F1} s for {3} health in {4} bites\n", madeAt,
                        madeInSight ? " in sight" : " out of sight", waited, lost, bites);
    EXPECT_TRUE(madeInSight) << madeAt << " m away";
    EXPECT_TRUE(walker->isDead());
    EXPECT_EQ(hiddenBeforeBite, 0) << "it bit him after " << hiddenBeforeBite << " s out of sight";
    EXPECT_LE(lost, 2 * walker->getPower()) << bites << " bites";
}

}  // namespace
}  // namespace test
