/*
 * Checks what the on-screen joysticks report while a simulated finger presses, drags and lifts,
 * and which of them also follows the key axes. A finger's reading is its distance from the middle
 * or from the press point, cut off at full deflection, and it drops to zero on lifting.
 */
#include "engine/runtime/input.h"
#include "support/app/player_test.h"
#include "world/player/player_input.h"

namespace test {
using namespace game;

using JoyStickTest = PlayerTest;

TEST_F(JoyStickTest, ReadsFromThePressNearItsMiddleAndFromTheMiddleOtherwise) {
    JoyStick& stick = *PlayerInput::attackJoy;
    const Rect& base = Rect::of(stick.object());
    const struct {
        Vec2 press, drag, reading;
        bool isDrag;
    } cases[] = {
        {{20, 0}, {20, 0}, {0, 0}, false},    {{20, 0}, {20, 50}, {0, 0.5f}, true}, {{60, 0}, {60, 0}, {0.6f, 0}, true},
        {{0, 0}, {25, 0}, {0.25f, 0}, false}, {{0, 0}, {0, -200}, {0, -1}, true},
    };
    for (const auto& [press, drag, reading, isDrag] : cases) {
        Finger finger(base.toScreen(press));
        finger.moveTo(base.toScreen(drag));
        // Full deflection is 100 units. A press at 60 counts from the middle and reads 0.6 at
        // once, while a press at 20 followed by a drag 50 upwards counts from the press and reads
        // (0, 0.5). The drag to 25 reads 0.25 yet is not a drag, so small movements are reported
        // without being one.
        EXPECT_LT(glm::distance(stick.reading(), reading), 0.01f) << drag.x << "," << drag.y;
        EXPECT_EQ(stick.isDrag(), isDrag);
        finger.lift();
        EXPECT_FALSE(stick.isDown());
        EXPECT_EQ(stick.reading(), Vec2{});
    }
}

TEST_F(JoyStickTest, OnlyTheMainOneAnswersToTheKeys) {
    Input::setAxes({1, -1});
    runFrames();
    EXPECT_TRUE(PlayerInput::moveJoy->isDrag());
    EXPECT_EQ(PlayerInput::moveJoy->reading(), Vec2(1, -1));
    EXPECT_FALSE(PlayerInput::attackJoy->isDrag());
    EXPECT_EQ(PlayerInput::attackJoy->reading(), Vec2{});
}

TEST_F(JoyStickTest, OneThatHidesItsBaseCanStillBePressedAndReportsItsLastReading) {
    const Ref<Object> base = &Rect::create("grenade", UIManager::inst().canvas()->object(), {200, 200})->object();
    const Ref<Image> picture = base->add<Image>();
    const Ref<JoyStick> stick = base->add<JoyStick>();
    stick->BGAutoHide = true;
    Vec2 released;
    // A lifted stick reads zero, so the last vector has to be copied while the callback runs.
    stick->PointerUpCallback = [&](const PointerEvent&) { released = stick->inputVector; };
    runFrames();
    EXPECT_FALSE(picture->isEnabled());

    Finger finger("grenade");
    finger.moveBy({300, 0});
    EXPECT_TRUE(picture->isEnabled());
    finger.lift();
    EXPECT_FALSE(picture->isEnabled());
    EXPECT_NEAR(released.x, 1, 0.01);
}

}  // namespace test
