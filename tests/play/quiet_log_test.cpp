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

// Infected roam the town's streets among its fences, barriers and houses, and each of them bumps into one thing after
// another. A bump says nothing worth a line: a played minute with them about must not fill the log with them.
TEST(QuietLog, CreaturesBumpingIntoTheTownWriteNoLineForIt) {
    constexpr int Town = 4, Walker = 105, Runner = 106, Seconds = 60, MostLines = 2;
    Playtest game = Playtest::newGame({.map = 1});
    game.travelTo(Town);
    const Vec3 here = game.position();
    for (int i = 0; i < 6; ++i) {
        const float angle = glm::radians(60.0f * static_cast<float>(i));
        const Vec3 at = here + Vec3{std::cos(angle), 0, std::sin(angle)} * 12.0f;
        ASSERT_TRUE(Monster::create(i % 2 == 0 ? Walker : Runner, at, {}));
    }
    const std::size_t before = game.log().texts().size();
    GameData& data = GameData::inst();
    for (int second = 0; second < Seconds; ++second) {
        data.playerData.hp = 100;
        game.steer(second % 20 < 10 ? Forward : -Forward, 1);
    }
    const std::vector<std::string> all = game.log().texts();
    const std::vector<std::string> lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    const auto byCreature =
        std::ranges::count_if(lines, [](const std::string& line) { return line.find("mon1") != std::string::npos; });
    EXPECT_LE(byCreature, MostLines) << testing::PrintToString(lines);
}

}  // namespace
}  // namespace test
