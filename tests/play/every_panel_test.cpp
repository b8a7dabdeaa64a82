#include <gtest/gtest.h>

#include "engine/runtime/input.h"
#include "support/app/playtest.h"
#include "ui/framework/ui_manager.h"

namespace test {
namespace {

using namespace game;

TEST(EveryPanel, HasAClassAndATemplateThatOpen) {
    Playtest game = Playtest::newGame({.map = 1});
    for (int number = 1; number <= static_cast<int>(UIPanelType::CloudSave); ++number) {
        const auto type = static_cast<UIPanelType>(number);
        // The motorbike is driven from the main screen, which is open already.
        if (panelName(type).empty() || type == UIPanelType::MotorControl || type == UIPanelType::Main) continue;
        EXPECT_TRUE(UIManager::inst().PushPanel(type)) << panelName(type);
        UIManager::inst().popPanelWithType(type);
        runFrames();
    }
    EXPECT_EQ(UIManager::inst().showingPanels().size(), 1u);
    EXPECT_FALSE(UIManager::isLockPlayer);
}

// As a newcomer played it: he closes a dialog or a panel and walks on by the keys, holding them from before the tap
// that closes it or pressing them just after.
TEST(ClosedPanels, GiveTheKeysBackAtOnce) {
    constexpr int ClinicBed = 4002;
    Playtest game = Playtest::newGame({.map = 4, .people = false});
    game.clearCreatures();
    const auto walksOn = [&](const std::string& what, Vec2 keys) {
        const Vec3 from = game.position();
        Input::setAxes(keys);
        game.wait(0.5f);
        Input::setAxes({});
        runFrames();
        EXPECT_FALSE(UIManager::isLockPlayer) << what;
        EXPECT_GT(distanceOnGround(game.position(), from), 0.5f) << what;
    };

    Input::setAxes({0, 1});
    game.readGuide();
    walksOn("the guide, held", {0, 1});
    const struct {
        std::function<void()> open;
        const char* close;
    } panels[] = {{[&] { game.tap("btn_minimap"); }, "PanelMap/btn_return"},
                  {[&] { game.tap("btn_task"); }, "PanelActor/btn_return"},
                  {[&] { game.tap("btn_bag"); }, "PanelActor/btn_return"},
                  {[&] { game.use(ClinicBed); }, "PanelSave/btn_return"}};
    for (const auto& [open, close] : panels) {
        for (const float way : {-1.0f, 1.0f}) {
            open();
            game.wait(0.5f);
            const bool held = way > 0;
            if (held) Input::setAxes({way, 0});
            game.tap(close);
            walksOn(format("{0}, {1}", close, held ? "held" : "pressed after"), {way, 0});
        }
    }
}

}  // namespace
}  // namespace test
