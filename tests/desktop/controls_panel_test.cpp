/*
 * Puts a panel of controls over the camp scene at three screen sizes and uses it as a player
 * would. By day it checks the text, the number of draw batches, tapping, typing and a dialog, and
 * it notes the colour of one button for each width. It then darkens the scene and expects the same
 * colour again. A new panel is made for each size and destroyed at the end.
 */
#include <gmock/gmock.h>

#include <map>

#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/runtime/application.h"
#include "engine/runtime/scenes.h"
#include "engine/ui/draw_list.h"
#include "foundation/resources/resources_manager.h"
#include "foundation/resources/scene_resources_manager.h"
#include "support/app/screenshots.h"
#include "support/core/shipped_content.h"
#include "support/folders.h"
#include "support/frames.h"
#include "support/ui_driver.h"

using namespace engine;
using namespace test;
using testing::IsEmpty;

namespace {

/// The colour of the screen at the middle of a control.
Vec3 colorOf(const Target& target) {
    const Texture screen = takeScreenshot();
    const Vec2 point = target.get().position();
    // Positions count up from the bottom but rows are stored from the top, so y is turned round.
    // On 1280x720 the point (640, 0) is pixel 719 * 1280 + 640 = 920960. The point must be on the
    // screen.
    const Texture::Pixel pixel =
        screen.pixels()[(screen.height() - 1 - toInt(point.y)) * screen.width() + toInt(point.x)];
    return {pixel.r, pixel.g, pixel.b};
}

}  // namespace

constexpr std::pair<int, int> ScreenSizes[] = {{1280, 720}, {1920, 1080}, {2400, 1080}};

TEST(Theme, PanelOfEveryControlHoldsAtEveryScreenSize) {
    useFixturePackage();
    launchShippedContent();
    ASSERT_TRUE(game::SceneResourcesManager::LoadSceneAsync("camp"));
    ASSERT_TRUE(waitUntil([] { return bool(Scenes::findObject("campfire")); }));
    const auto panel = game::ResourcesManager::LoadRes<Template>("fixtures/controls.prefab");
    std::map<int, Vec3> dayColors;

    for (auto [width, height] : ScreenSizes) {
        SCOPED_TRACE(width);
        Application::setScreenSize(width, height);
        const Ref<Object> canvas = panel->instantiate();
        // Lets the new panel be laid out before it is measured or tapped.
        runFrames();
        saveScreenshot(fmt::format("controls_{}", width));
        // The width serves as the key, since two sizes share the height 1080. Taken before the
        // taps, which could change the button.
        dayColors[width] = colorOf("btn_ok");
        EXPECT_THAT(textFaults(), IsEmpty());
        DrawList list;
        drawInterface(list);
        EXPECT_LE(list.batches.size(), 12u);

        // The order matters: the slot is tapped before its panel is closed, and nickname comes
        // last so that the typed text goes there.
        for (const char* name : {"slot299", "sound", "low", "volume", "btn_roll", "btn_ok", "PanelClickClose", "tab1",
                                 "task11", "nickname"}) {
            tap(name);
        }
        type("守夜人");
        EXPECT_FALSE(isShown("slots"));
        saveScreenshot(fmt::format("controls_used_{}", width));

        Target("question").get().setActive(true);
        EXPECT_THAT(textFaults(), IsEmpty());
        EXPECT_TRUE(canTap("btn_yes"));
        // The open dialog must keep taps from the button behind it.
        EXPECT_FALSE(canTap("btn_ok"));
        saveScreenshot(fmt::format("controls_dialog_{}", width));
        // Names are looked up across the scene, so the old panel must go before the next one
        // brings the same names.
        destroy(canvas);
    }

    // The game puts the sun out at night and takes the ambient light to a tenth; the panel must not go with them.
    Scenes::findObject("Directional Light")->get<Light>()->intensity = 0;
    Color& ambient = RenderSettings::current().ambientSkyColor;
    ambient = ambient.scaled(0.1f);
    for (auto [width, height] : ScreenSizes) {
        SCOPED_TRACE(width);
        Application::setScreenSize(width, height);
        const Ref<Object> canvas = panel->instantiate();
        runFrames();
        saveScreenshot(fmt::format("controls_night_{}", width));
        // Compared at the same width, with a small tolerance for rendering.
        EXPECT_LT(glm::distance(colorOf("btn_ok"), dayColors[width]), 4);
        EXPECT_THAT(textFaults(), IsEmpty());
        EXPECT_TRUE(canTap("btn_ok"));
        destroy(canvas);
    }
}
