/*
 * Turns a wanted walking direction into the best of eight key combinations, or passes it unchanged
 * to the stick.
 */
#include "support/app/keys_toward.h"

#include "support/app/playtest.h"
#include "support/ui_driver.h"
#include "world/player/player_control.h"

namespace test {

using namespace engine;

Vec2 keysToward(Vec3 way) {
    Vec2 best{};
    float nearest = -2;
    for (const Vec2& keys :
         {Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(1, -1), Vec2(0, -1), Vec2(-1, -1), Vec2(-1, 0), Vec2(-1, 1)}) {
        // Normalising keeps a diagonal's length of 1.41 from inflating its score; on a tie the
        // earlier candidate stays.
        const float match = glm::dot(game::PlayerControl::getFixJoyDir(glm::normalize(keys)), way);
        if (match > nearest) nearest = match, best = keys;
    }
    return best;
}

void walkToward(Playtest& game, Vec3 way, float seconds, bool byKeys) {
    if (byKeys)
        holdKeys(keysToward(way), seconds);
    else
        game.steer(way, seconds);
}

}  // namespace test
