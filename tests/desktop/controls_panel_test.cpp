#include <gmock/gmock.h>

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

TEST(Theme, PanelOfEveryControlHoldsAtEveryScreenSize) {
    useFixturePackage();
    launchShippedContent();
    ASSERT_TRUE(game::SceneResourcesManager::LoadSceneAsync("camp"));
    ASSERT_TRUE(waitUntil([] { return bool(Scenes::findObject("campfire")); }));
    const auto panel = game::ResourcesManager::LoadRes<Template>("fixtures/controls.prefab");

    for (auto [width, height] : {std::pair{1280, 720}, {1920, 1080}, {2400, 1080}}) {
        SCOPED_TRACE(width);
        Application::setScreenSize(width, height);
        const Ref<Object> canvas = panel->instantiate();
        runFrames();
        saveScreenshot(fmt::format("controls_{}", width));
        EXPECT_THAT(textFaults(), IsEmpty());
        DrawList list;
        drawInterface(list);
        EXPECT_LE(list.batches.size(), 12u);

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
        EXPECT_FALSE(canTap("btn_ok"));
        saveScreenshot(fmt::format("controls_dialog_{}", width));
        destroy(canvas);
    }
}
