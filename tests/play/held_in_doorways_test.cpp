#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "support/app/door_walk.h"
#include "support/app/keys_toward.h"
#include "support/app/playtest.h"
#include "support/ui_driver.h"
#include "world/map/door_control.h"
#include "world/map/operation_icon_control.h"
#include "world/map/registry.h"

namespace test {
namespace {

using namespace game;

constexpr int Armoury = 5002, ArmouryKey = 9001;

const Texture* onTheButton() { return Target("btn_opbtn0/icon").get().get<Image>()->picture().get(); }

const Texture* overTheDoor(int id) {
    const Ref<Object> sign = findLive(OperationIconControl::mInstances, id)->object().find("op_icon");
    return sign->get<SpriteRenderer>()->sprite.get();
}

// As a newcomer met it in the outpost's armoury: its steel leaf, opened from outside, stood inside across the wall, and
// seen along the diagonal it looked shut; his tap shut it, and standing in its frame against the leaf, which fades
// there to show him, he took it for open and pushed out into it for a minute and a half, its button looking the same
// either way. The door's button and its sign show it shut or open as it stands, and turn with it at each tap.
TEST(HeldInDoorways, TheArmourysButtonTellsItsDoorOpenFromShut) {
    Playtest game = Playtest::newGame({.map = 1, .people = false});
    game.give(ArmouryKey);
    const Ref<DoorControl> door = standBefore(game, Armoury);
    const Object& frame = door->object();
    const Vec3 middle = frame.position(), in = normalized(flat(frame.forward()));
    game.teleport(middle - in * 1.0f);
    game.wait(1);
    game.readGuide();
    ASSERT_TRUE(isShown("btn_opbtn0"));
    ASSERT_FALSE(door->isOpened());
    const Texture* shutOnTheButton = onTheButton();
    const Texture* shutOverTheDoor = overTheDoor(Armoury);
    game.tap("btn_opbtn0");
    game.wait(1.5f);
    ASSERT_TRUE(door->isOpened());
    EXPECT_NE(onTheButton(), shutOnTheButton) << "the button looks the same open as shut";
    EXPECT_NE(overTheDoor(Armoury), shutOverTheDoor) << "the sign looks the same open as shut";
    // In, and back into its frame, where he stood.
    holdKeys(keysToward(in), 1);
    game.teleport(middle + in * 0.4f);
    game.wait(0.5f);
    game.tap("btn_opbtn0");
    game.wait(0.5f);
    game.teleport(middle + in * 1.2f);
    game.wait(1.5f);
    ASSERT_FALSE(door->isOpened());
    EXPECT_EQ(onTheButton(), shutOnTheButton) << "shut again, the button still says open";
    EXPECT_EQ(overTheDoor(Armoury), shutOverTheDoor) << "shut again, the sign still says open";
}

}  // namespace
}  // namespace test
