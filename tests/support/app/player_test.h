#pragma once

#include "support/app/panel_test.h"
#include "world/creatures/monster_base.h"
#include "world/player/player_control.h"

namespace test {

/// A creature that stands still and counts what is done to it.
class Dummy final : public game::MonsterBase {
public:
    static constexpr int Health = 1000;
    static engine::Ref<Dummy> at(engine::Vec3 position, game::MonsterAI ai = game::MonsterAI::ANIMAL,
                                 float height = 1.8f);

    int lost() const { return Health - hp; }
    int shoves = 0, disturbances = 0;

    void pushed() override { ++shoves; }
    void disturb(engine::Ref<RoleBase>) override { ++disturbances; }
    void onUpdate() override {}

private:
    void Think() override {}

    game::MonInfo row_;
};

/// The shipped player at the origin of a bare floor, facing +z under an unturned camera rig, with the sticks
/// "move" and "attack" on the screen. The item table holds only the rows below.
class PlayerTest : public PanelTest {
protected:
    // clang-format off
    enum Item : int {
        Axe = 1, Torch, Pistol, Cartridge, Shell, Spit, Grenade, Coat, Helmet, Lamp, Anvil, BrittleKnife, Stick,
    };
    // clang-format on

    void SetUp() override;

    /// Puts the item on, and waits until the player stands idle.
    game::ItemPtr wear(int item);
    engine::Vec3 position() const { return player->object().position(); }
    [[nodiscard]] bool reaches(game::EnumPlayerState state, float seconds = 3) const;

    engine::Ref<game::PlayerControl> player;
    engine::Ref<engine::Object> rig;
};

}  // namespace test
