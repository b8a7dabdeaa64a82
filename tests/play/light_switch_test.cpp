#include <gtest/gtest.h>

#include "core/state/game_data.h"
#include "engine/render/texture.h"
#include "support/app/playtest.h"
#include "support/app/screenshots.h"
#include "support/ui_driver.h"

namespace test {
namespace {

using namespace game;

/// The share of the light switch's disc, inside its battery ring, that is drawn in lamplight: bright and warm.
float litShare() {
    const Area button = Rect::of(Target("flashlightswitch").get()).screenArea();
    const float inside = button.size().x * 0.36f;
    const Texture picture = takeScreenshot();
    int lit = 0, all = 0;
    for (int y = std::max(0, toInt(button.min.y)); y < std::min(picture.height(), toInt(button.max.y)); ++y) {
        for (int x = std::max(0, toInt(button.min.x)); x < std::min(picture.width(), toInt(button.max.x)); ++x) {
            const Vec2 point = Vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f;
            if (glm::distance(point, button.center()) > inside) continue;
            const Texture::Pixel pixel =
                picture.pixels()[static_cast<std::size_t>((picture.height() - 1 - y) * picture.width() + x)];
            ++all;
            if (pixel.r >= 170 && pixel.r - pixel.b >= 90) ++lit;
        }
    }
    return all > 0 ? static_cast<float>(lit) / static_cast<float>(all) : 0;
}

// A newcomer left the torch on from dusk to the next morning and never saw it: both batteries were gone. The switch
// says plainly whether the light is on, by day as by night: lit, most of its disc glows; off, little of it does.
TEST(LightSwitch, ShowsPlainlyWhetherTheLightIsOn) {
    constexpr int Camp = 1, Torch = 8001, Battery = 10006;
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    game.give(Battery, 2);
    GameData::inst().setEquipmentItem(game.give(Torch)->id);
    game.wait(0.5f);
    ASSERT_TRUE(isShown("flashlightswitch"));
    for (const int hour : {10, 22}) {
        game.skipToHour(hour);
        ASSERT_FALSE(GameData::inst().getLightOn());
        const float off = litShare();
        game.tap("flashlightswitch");
        game.wait(1);
        ASSERT_TRUE(GameData::inst().getLightOn()) << "the tap switched it on";
        const float on = litShare();
        game.screenshot(format("light_on_{0}", hour));
        EXPECT_GT(on, 0.5f) << "share of the disc that glows while the light is on, at " << hour << ":00";
        EXPECT_LT(off, 0.2f) << "share of the disc that glows while the light is off, at " << hour << ":00";
        game.tap("flashlightswitch");
        game.wait(1);
        ASSERT_FALSE(GameData::inst().getLightOn()) << "the tap switched it off";
    }
}

// A newcomer left the light on all morning and saw only its switch go grey. It says so when it runs flat, for long
// enough to be read.
TEST(LightSwitch, TellsWhenTheLightRunsFlat) {
    constexpr int Camp = 1, Torch = 8001;
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    const ItemPtr torch = game.give(Torch);
    GameData::inst().setEquipmentItem(torch->id);
    game.wait(0.5f);
    game.tap("flashlightswitch");
    game.wait(0.5f);
    ASSERT_TRUE(GameData::inst().getLightOn());
    GameData::inst().getEquipmentItemWithIndex(EnumEquipmentPos::lighting)->np0 = 2;
    game.waitFor(
        "the light to go out", [] { return !GameData::inst().getLightOn(); }, 5);
    game.wait(0.2f);
    game.screenshot("light_ran_flat");
    float shown = 0;
    while (game.shows("S_1014") && shown < 10) {
        game.wait(0.5f);
        shown += 0.5f;
    }
    EXPECT_GE(shown, 2.0f) << "seconds that it was told that the light ran flat";
}

}  // namespace
}  // namespace test
