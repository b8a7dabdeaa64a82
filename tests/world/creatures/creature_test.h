/*
 * Shared ground for the creature tests. SetUp starts an arena, resets the game options and
 * replaces the drop and creature tables with small ones, so that expected numbers can be read off
 * the rows below. Creatures are made through Monster::create and then given frames to settle, and
 * TearDown fails a test whose log holds an exception. The arena comes first because it yields the
 * player from whom the helpers measure.
 */
#pragma once

#include <gmock/gmock.h>

#include "core/config/game_config.h"
#include "core/state/game_data.h"
#include "support/app/arena.h"
#include "support/core/tables.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "world/creatures/monster.h"
#include "world/map/operation_icon_control.h"

namespace test {

using namespace game;

/// An arena with a creature table of its own, on the shipped bodies.
class CreatureTest : public testing::Test {
protected:
    // The values are the ids in the mon table below, so a kind can go to Monster::create as it is.
    enum Kind : int { Rabbit = 1, Deer, Boar, Wolf, Gunman, Guard, Bush, Rock, Dog, Sloth };
    static constexpr int Wood = 10001;

    void SetUp() override {
        player = startArena();
        loadPlainOptions();
        data.resetGameOption();
        // Minimum and maximum are both 2, which leaves no chance in the amount.
        loadTable("dropitem", "id,itemId,probability,itemCountMin,itemCountMax \n 1,10001,100,2,2");
        loadTable("mon", R"(
            id,name,src,speed,ai,view,hp,attack,defense,attackSpeed,attackDistance,attackType,exp,dropItemID,sound,deathSound
            1,兔,101,1,1,6,15,0,0,0,0,0,5,1,0,0
            2,鹿,102,1,2,6,500,0,0,0,0,0,0,0,0,0
            3,猪,103,2,3,6,500,10,0,0,1,0,0,0,0,0
            4,狼,104,2,4,8,50,10,0,0,1,0,7,1,0,0
            5,匪,110,1,4,9,50,10,5,0,7,3103,0,0,0,0
            6,卫,201,2,900,8,500,20,0,2,1,0,0,1,0,0
            7,丛,401,0,1000,0,30,0,0,0,0,0,0,1,3,4
            8,石,502,0,2000,0,50,0,5,0,0,0,0,1,0,0
            9,狗,301,3,0,7,100,20,0,1.5,1.1,0,0,0,0,0
            10,懒,105,0,4,0.1,50,0,0,0,0,0,0,0,0,0
        )");
    }
    void TearDown() override { EXPECT_THAT(log.texts(LogType::Exception), testing::IsEmpty()); }

    /// At a heading of 180 it faces a player who stands at a smaller z.
    static Ref<MonsterBase> spawn(Kind kind, Vec3 position, float heading = 180) {
        const Ref<MonsterBase> monster = Monster::create(kind, position, turnAbout(Up, heading));
        runFrames();
        return monster;
    }
    static Vec3 at(Ref<Component> role) { return role->object().position(); }
    float fromPlayer(Ref<Component> role) const { return glm::distance(at(role), at(player)); }
    static Ref<OperationIconControl> pointOn(Ref<Component> role) {
        return role->object().getInChildren<OperationIconControl>();
    }

    // A reference to the one shared instance, so changed options would outlast a test without the
    // reset in SetUp.
    GameData& data = GameData::inst();
    Ref<PlayerControl> player;
    LogCapture log;
};

}  // namespace test
