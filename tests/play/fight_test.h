#pragma once

#include <gmock/gmock.h>

#include "engine/physics/physics.h"
#include "support/app/playtest.h"
#include "world/creatures/monster.h"
#include "world/flow/game_control.h"
#include "world/map/operation_icon_control.h"
#include "world/player/player_control.h"

namespace test::fight {

using namespace game;

// clang-format off
enum Map : int { Camp = 1, Woods = 3, Town = 4 };
enum Kind : int {
    Rabbit = 101, Deer = 102, Boar = 103, Wolf = 104, Walker = 105, Runner = 106, Spitter = 107, Brute = 108,
    Raider = 110, Sentry = 201, Herb = 402, Birch = 501,
};
enum Item : int {
    Meat = 1106, Fish = 1107, HerbLeaves = 1301, Bait = 1505, Stick = 2011, Axe = 2013, Machete = 2014, Spear = 2017, Torch = 2018,
    Rod = 2019,
    Pistol = 2021, Cartridge = 3001, Grenade = 3011, FireBottle = 3012, Wood = 10001, Hide = 10010,
};
// clang-format on

/// The living creatures of the map that `counts` accepts.
inline std::vector<Ref<MonsterBase>> living(const std::function<bool(const MonsterBase&)>& counts) {
    std::vector<Ref<MonsterBase>> found;
    for (Ref<MonsterBase> creature : MonsterBase::MonsterList) {
        if (!creature->isDead() && counts(*creature)) found.push_back(creature);
    }
    return found;
}

/// A new game in the camp, with tides every third day. The player wears and carries nothing.
class FightTest : public testing::Test {
protected:
    static constexpr int ShortestTideInterval = 4;

    void SetUp() override { data.lockAllItem(false); }

    /// Clears the map of creatures and puts the player on a level strip that runs free for that many metres
    /// along +z, the way he faces.
    void goToOpenGround(float length = 12) {
        constexpr float HalfWidth = 2.5f, Behind = 2, Step = 2, Farthest = 44;
        game.clearCreatures();
        const float ground = game.position().y;
        for (float z = -Farthest; z < Farthest - length; z += Step) {
            for (float x = -Farthest; x < Farthest; x += Step) {
                const Volume strip = Volume::box({x, ground + 1.1f, z + (length - Behind) / 2},
                                                 {HalfWidth, 1, (length + Behind) / 2}, {});
                const auto isFree = [&] { return !Physics::overlapsAny(strip, ~Layers::mask({"player"})); };
                if (!isFree()) continue;
                // The objects of that place are loaded only once he is there.
                game.player().setPosAndRotate({x, ground, z}, {});
                game.wait(1);
                if (isFree()) return;
            }
        }
        throw std::runtime_error("the map has no open ground");
    }

    /// That far in front of the player, facing him.
    Ref<MonsterBase> meet(Kind kind, float distance) {
        const Vec3 ahead = game.player().object().forward();
        const Ref<MonsterBase> creature =
            Monster::create(kind, game.position() + ahead * distance, lookRotation(-ahead));
        runFrames(3);
        return creature;
    }

    void equip(Item item) {
        data.setEquipmentItem(game.give(item)->id);
        waitForState(EPS_IDLE);
    }

    /// Taps the attack stick and waits for the blow or shot to end.
    void attackOnce() {
        game.tap("attackjoy");
        waitForState(EPS_IDLE);
    }

    /// Holds the attack stick until the creature is dead.
    void slay(Ref<MonsterBase> creature, float seconds = 10) {
        const Finger thumb("attackjoy");
        game.waitFor(
            "the kill", [=] { return creature->isDead(); }, seconds);
    }

    /// Walks to a corpse or a plant, searches it and takes everything.
    void loot(Ref<MonsterBase> creature, const std::string& picture) {
        waitForState(EPS_IDLE);
        game.walkTo(creature->object(), 0.8f);
        game.useNearest();
        game.wait(0.5f);
        game.screenshot(picture + "_search");
        game.waitForPanel(UIPanelType::Pick);
        game.wait(0.5f);
        game.screenshot(picture + "_loot");
        game.tap("btn_pickall");
    }

    void waitForState(EnumPlayerState state) {
        game.waitFor("the player's state", [=, this] { return game.player().AnimState() == state; });
    }

    /// Waits for the next wound, and answers the health that it cost.
    int nextWound(float seconds = 10) {
        const int before = data.playerData.hp;
        game.waitFor(
            "a wound", [=, this] { return data.playerData.hp < before; }, seconds);
        return before - data.playerData.hp;
    }

    float distanceTo(Ref<MonsterBase> creature) const {
        return distanceOnGround(creature->object().position(), game.position());
    }

    Playtest game = Playtest::newGame({.map = Camp, .options = {{GameOptionType::tideInterval, ShortestTideInterval}}});
    GameData& data = GameData::inst();
};

}  // namespace test::fight
