#include <gtest/gtest.h>

#include "core/script/game_function.h"
#include "support/app/playtest.h"
#include "support/ui_driver.h"
#include "ui/framework/ui_manager.h"

namespace test {
namespace {

using namespace game;

// As a newcomer met it at the camp's fire: with the radio speaking and the world standing still, a key walked him on
// into the fire's ring, once the panel beneath the radio had closed. Whatever closes beneath it, the radio holds him
// where he stands until it has been read, and then he walks again.
TEST(RadioHoldsHim, WhateverClosesBeneathItWhileItSpeaks) {
    constexpr float Still = 0.05f, Walked = 0.5f;
    Playtest game = Playtest::newGame({.map = 1});
    game.clearCreatures();
    game.tap("btn_bag");
    ASSERT_TRUE(game.isOpen(UIPanelType::Actor));
    // The radio speaks up over the bag, as a task's script makes it.
    GameFunction::inst().run({}, ActionFunctionInfo::parseLines("GUIDE(100)"));
    game.wait(0.1f);
    ASSERT_TRUE(game.isOpen(UIPanelType::Guide));
    game.tap("PanelActor/btn_return");  // beside the radio's box, a tap is the bag's
    game.wait(0.3f);
    ASSERT_FALSE(game.isOpen(UIPanelType::Actor));
    ASSERT_TRUE(game.isOpen(UIPanelType::Guide));

    Vec3 before = game.position();
    holdKeys({0, 1}, 1);
    EXPECT_LT(distanceOnGround(game.position(), before), Still) << "he walked while the radio spoke";
    EXPECT_TRUE(game.isOpen(UIPanelType::Guide));

    game.readGuide();
    before = game.position();
    holdKeys({0, 1}, 1);
    EXPECT_GT(distanceOnGround(game.position(), before), Walked) << "the radio has been read";
}

}  // namespace
}  // namespace test
