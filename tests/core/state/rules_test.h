/*
 * Gives the rule tests their common fixture: a game begun anew for each test, with short ways to
 * its player, skill points and needs.
 */
#pragma once

#include <gmock/gmock.h>

#include <climits>

#include "foundation/game_message.h"
#include "support/core/event_log.h"
#include "support/core/small_game.h"
#include "support/core/tables.h"

namespace test::small {

using namespace game;
using M = GameMessage;

/// Each test starts in the small game.
class RulesTest : public testing::Test {
protected:
    // Must stay above player, which refers into it and is initialised second.
    GameData& data = startGame();
    PlayerData& player = data.playerData;

    int& skill(SkillType type) { return player.skillpoints[static_cast<int>(type)]; }
    // For tests that pass many minutes and would otherwise lose health to hunger or thirst.
    void stopHungerAndThirst() {
        data.setGameOption(GameOptionType::hunger, Off);
        data.setGameOption(GameOptionType::thirsty, Off);
    }
};

}  // namespace test::small
