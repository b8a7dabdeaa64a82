#include <gtest/gtest.h>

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

}  // namespace
}  // namespace test
