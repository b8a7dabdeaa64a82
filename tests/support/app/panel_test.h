#pragma once

#include <gmock/gmock.h>

#include "core/state/game_data.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/ui_driver.h"
#include "ui/framework/ui_manager.h"

namespace test {

/// The shipped templates and tables, the canvas, and a new game with an empty bag; no map and no player.
void startPanels();

/// A fixture on `startPanels`. The test fails if an exception is logged.
///
///     TEST_F(PanelTest, WellFillsTheBottle) {
///         give(1201);
///         open(UIPanelType::Well);
///         look("well");
///         tap("btn_fill");
///     }
class PanelTest : public testing::Test {
protected:
    void SetUp() override { startPanels(); }
    void TearDown() override;

    /// Pushes the panel and runs frames until it has entered.
    template <class Panel = game::UIPanelBase>
    static engine::Ref<Panel> open(game::UIPanelType type, game::PanelArgs args = {}) {
        const engine::Ref<Panel> panel = game::UIManager::inst().push<Panel>(type, std::move(args));
        runFrames(2);
        return panel;
    }
    static bool isOpen(game::UIPanelType type) { return game::UIManager::inst().isOpen(type); }
    /// Adds items to the bag and answers the last stack that holds some.
    static game::ItemPtr give(int item, int count = 1);
    /// The texts of the toast lines, oldest first.
    static std::vector<std::string> toasts();
    /// Expects no text fault on the screen, and saves a screenshot when they are asked for.
    static void look(const std::string& name);

    game::GameData& data = game::GameData::inst();
    LogCapture log;
};

/// The slot of the stack of that definition below `list`, to tap. Throws when there is none.
engine::Object& slotOf(const Target& list, int item);
/// The definitions that the slots below `list` show, in order.
std::vector<int> itemsIn(const Target& list);

}  // namespace test
