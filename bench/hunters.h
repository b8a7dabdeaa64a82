/*
 * Fills a scene with hunters and keeps them after the player. Callers add them once about a
 * centre, then rouse them before each measured frame, which disturbs every monster on the shared
 * list.
 */
#pragma once

#include "world/creatures/monster.h"
#include "world/player/player_control.h"

namespace bench {

inline engine::Vec3 anywhere(float reach) {
    return {engine::Random::range(-reach, reach), 0, engine::Random::range(-reach, reach)};
}

/// Hunters that never lose sight of the player, and never hurt.
inline void addHunters(std::int64_t count, engine::Vec3 centre, float reach) {
    constexpr int Walker = 105, Runner = 106;
    constexpr float WholeMap = 200;
    for (int index = 0; index < count; ++index) {
        // Every fourth is a runner, starting with index 0: 25 in 100.
        const auto hunter = game::Monster::create(index % 4 ? Walker : Runner, centre + anywhere(reach), {});
        hunter->view = WholeMap;
        hunter->setPower(0);
    }
}

inline void rouseHunters(game::PlayerControl& player) {
    for (const auto hunter : game::MonsterBase::MonsterList) hunter->disturb(player);
}

}  // namespace bench
