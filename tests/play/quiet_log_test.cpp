#include <gmock/gmock.h>

#include "support/app/playtest.h"
#include "world/creatures/monster.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

// A sentry who sees a deer beyond his post's reach takes it as his foe and lets it go again every second. What
// repeats like that must not bury in the log what happens once.
TEST(QuietLog, ASentryEyeingADeerOutOfHisReachWritesNoLineForIt) {
    constexpr int Camp = 1, Sentry = 201, Deer = 102, Seconds = 30, MostLines = 2;
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    const Vec3 here = game.position(), ahead = game.player().object().forward();
    const Ref<MonsterBase> sentry = Monster::create(Sentry, here + ahead * 3.0f, {});
    const Ref<MonsterBase> deer = Monster::create(Deer, here + ahead * 25.0f, {});
    ASSERT_TRUE(sentry && deer);
    deer->moveSpeed = 0;
    const std::size_t before = game.log().texts().size();
    game.wait(Seconds);
    const std::vector<std::string> all = game.log().texts();
    const std::vector<std::string> lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    EXPECT_LE(lines.size(), MostLines) << testing::PrintToString(lines);
}

}  // namespace
}  // namespace test
