#include "fight_test.h"

namespace test::fight {
namespace {

constexpr Item Knife = Item{2012}, Crowbar = Item{2015};

struct Flank {
    const char* name;
    Item weapon;
    float ahead;  ///< how far in front of him the one that does not bite stands
};

void PrintTo(const Flank& flank, std::ostream* out) { *out << flank.name; }

class BittenFromBehind : public FightTest, public testing::WithParamInterface<Flank> {};

// He holds the attack at a walker in front of him while another comes up at his back and bites. The swing after the
// bite turns to the one that bit, in reach behind him, rather than going on at the one ahead that does not: on the
// town's road a newcomer swung four seconds at the one he faced while the one at his back took most of his health.
TEST_P(BittenFromBehind, HisNextSwingsTurnToTheOneThatBites) {
    goToOpenGround();
    equip(GetParam().weapon);
    const Ref<MonsterBase> ahead = meet(Walker, GetParam().ahead);
    ahead->setPower(0);  // it only stands in his way, so each wound is the other's
    ahead->moveSpeed = 0;
    ahead->hp = 1000;  // and outlasts the fight
    const Vec3 back = -game.player().object().forward();
    const Ref<MonsterBase> behind = Monster::create(Walker, game.position() + back * 1.6f, lookRotation(-back));
    runFrames(3);
    const int healthBehind = behind->hp;

    const Finger thumb("attackjoy");
    nextWound();
    constexpr float BitePace = 2;  // a walker's, so the next bite comes in that time
    game.wait(BitePace + 0.5f);
    game.screenshot(format("bitten_from_behind_{0}", GetParam().name));
    // Before, his blows went on at the one ahead, and the one at his back had all its health when it bit again.
    EXPECT_LE(behind->hp, healthBehind / 2) << "the one ahead is down to " << ahead->hp;
}

INSTANTIATE_TEST_SUITE_P(Played, BittenFromBehind,
                         testing::Values(Flank{"knife", Knife, 1.2f}, Flank{"crowbar", Crowbar, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test::fight
