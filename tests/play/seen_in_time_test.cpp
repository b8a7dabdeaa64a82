#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>

#include "core/config/game_config.h"
#include "core/state/game_data.h"
#include "engine/render/camera.h"
#include "engine/runtime/application.h"
#include "support/app/playtest.h"
#include "world/creatures/monster.h"
#include "world/creatures/monster_base.h"
#include "world/player/player_control.h"
#include "world/player/player_input.h"

namespace game {
namespace {

using namespace test;

constexpr int Runner = 106;
/// What a newcomer needs to see a runner before its first bite: to turn to it and put his thumb on the attack.
constexpr float Warning = 1.5f;

Vec3 viewForward() { return normalized(flat(Camera::main()->object().forward())); }

/// Whether a point of the world is drawn on the screen clear of every control and reading.
bool drawnClear(Vec3 point) {
    const Vec3 at = Camera::main()->worldToScreenPoint(point);
    const Vec2 screen = Application::screenSize();
    if (at.z <= 0 || at.x < 0 || at.y < 0 || at.x > screen.x || at.y > screen.y) return false;
    return std::ranges::none_of(PlayerInput::controlAreas,
                                [&](const Area& control) { return control.contains(Vec2(at)); });
}

/// A figure standing there is seen: its middle and its head are drawn on the screen, under no control.
bool seen(Vec3 feet) { return drawnClear(feet + Up * 0.9f) && drawnClear(feet + Up * 1.7f); }

/// How far off along `way` a figure is seen all the way in to him.
float seenAllTheWayFrom(Vec3 feet, Vec3 way) {
    for (float d = 1; d < 30; d += 0.05f) {
        if (!seen(feet + way * d)) return d;
    }
    return 30;
}

struct Way {
    const char* name;
    float degrees;  ///< from straight ahead on the screen, to the right
};

/// Seconds for which a runner that sees him that way and comes at him is seen before its first bite.
float warnedFor(Playtest& game, Vec3 way) {
    constexpr float Frame = 0.05f, Longest = 10;
    const MonInfo& row = *GameConfig::getMonsterInfo(Runner);
    const Vec3 start = game.position() + way * (row.view - 0.5f);
    const Ref<MonsterBase> runner = Monster::create(Runner, start, lookRotation(-way));
    const int health = GameData::inst().playerData.hp;
    float seenSince = -1;
    for (float t = 0; t < Longest; t += Frame) {
        game.wait(Frame);
        if (GameData::inst().playerData.hp < health) return seenSince < 0 ? 0 : t - seenSince;
        if (!seen(runner->object().position())) {
            seenSince = -1;
        } else if (seenSince < 0) {
            seenSince = t;
        }
    }
    ADD_FAILURE() << "it never bit";
    return 0;
}

// Newcomers in the town died to infected that they never saw strike: coming from behind and from the lower right,
// they are drawn under the quick bar and the buttons round the attack stick, and a runner outruns him. On the town's
// north crossing at 1280 x 720, a runner that sees him from any way round him, standing, is seen clear of the
// controls and of the screen's edges for at least 1.5 s before its first bite, in the near view as it ships and in
// the far one. Measured from the old near view, 29 m off and looking down at 51
// degrees, a figure was seen from behind only 3.9 m off and from behind on the right 5.2 m off, 1.0 s and 1.4 s of a
// runner's run, and a runner from behind bit 1.35 s after it came out from under the quick bar.
TEST(SeenInTime, ARunnerComingAtHimFromAnyWayIsSeenBeforeItBites) {
    const Way ways[] = {{"ahead", 0},    {"ahead right", 45},  {"right", 90}, {"behind right", 135},
                        {"behind", 180}, {"behind left", 225}, {"left", 270}, {"ahead left", 315}};
    Playtest game = Playtest::newGame({.map = 4});
    const MonInfo& row = *GameConfig::getMonsterInfo(Runner);
    Application::setScreenSize(1280, 720);
    game.skipToHour(12);
    for (const bool far : {false, true}) {
        if (far) game.chooseView(true);
        for (size_t i = 0; i < std::size(ways); ++i) {
            const auto [name, degrees] = ways[i];
            const std::string what = std::string(name) + (far ? " (far)" : "");
            game.clearCreatures();
            game.teleport(Vec3(0, 0.5f, 31));
            game.wait(1);
            GameData::inst().playerData.hp = game.player().hp = game.player().maxHp();
            const Vec3 ahead = viewForward();
            const Vec3 way = turnAbout(Up, degrees) * ahead;
            const float from = seenAllTheWayFrom(game.position(), way);
            EXPECT_GE((from - row.attackDistance) / row.speed, Warning) << what << ": seen from " << from << " m";
            const float warned = warnedFor(game, way);
            EXPECT_GE(warned, Warning) << what;
            std::cerr << format("{0}: seen from {1:F1} m, a runner {2:F1} s before its bite\n", what, from, warned);
        }
    }
}

}  // namespace
}  // namespace game
