#include <gtest/gtest.h>

#include "support/app/playtest.h"
#include "support/ui_driver.h"
#include "ui/hud/status_icon.h"

namespace test {
namespace {

using namespace game;

constexpr int WornOutShirt = 4090;

GameData& data() { return GameData::inst(); }

// He puts on a shirt worn to rags and is told once that his clothes are torn. Each load of his save shows the mark
// again, and says nothing: nothing wore out then.
TEST(WornOutClothes, AreToldOfWhenPutOnAndNotAtEveryLoad) {
    Playtest game = Playtest::newGame();
    game.clearCreatures();
    game.give(WornOutShirt);
    game.tap("btn_bag");
    game.tapSlot("grid_items", WornOutShirt);
    game.tap("PanelItemTips/btn_useitem");
    game.tap("btn_return");
    game.waitFor("the word that his clothes are torn", [&] { return game.shows("s_status_14"); });
    const std::string mark = "statusicons/" + StatusIcon::nameOf(StatusType::clothDamage);
    EXPECT_TRUE(isShown(mark));
    game.wait(5);
    ASSERT_FALSE(game.shows("s_status_14"));

    for (int load = 1; load <= 2; ++load) {
        game.saveAndContinue();
        ASSERT_TRUE(data().getStatus(StatusType::clothDamage)) << "load " << load;
        bool told = false;
        for (int frame = 0; frame < 120 && !told; ++frame) {
            told = game.shows("s_status_14");
            game.wait(1.0f / 30);
        }
        EXPECT_FALSE(told) << "load " << load << " says again that his clothes are torn";
        EXPECT_TRUE(isShown(mark)) << "load " << load;
    }
    game.screenshot("torn_clothes_loaded");
}

}  // namespace
}  // namespace test
