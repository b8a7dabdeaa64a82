#include <gtest/gtest.h>

#include <set>

#include "core/config/game_config.h"
#include "engine/render/mesh_renderer.h"
#include "support/app/panel_test.h"
#include "support/app/playtest.h"
#include "support/ui_driver.h"
#include "ui/framework/ui_helper.h"
#include "ui/hud/status_icon.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

constexpr int WornOutShirt = 4090, Water = 1201, Cap = 6001;

GameData& data() { return GameData::inst(); }

// He puts on a shirt worn to rags and is told that his clothes are torn. Each load of his save shows the mark again
// and reminds him of it, as it does of every condition he has when a map is entered.
TEST(WornOutClothes, AreToldOfWhenPutOnAndAgainAtEveryLoad) {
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
        EXPECT_TRUE(told) << "load " << load << " does not remind him that his clothes are torn";
        EXPECT_TRUE(isShown(mark)) << "load " << load;
    }
    game.screenshot("torn_clothes_loaded");
}

// A newcomer put on the cap, whose icon is red, and his figure wore a green block. What he wears on his head is of
// the icon's red, as a cap with a brim.
TEST(WornClothes, ACapIsOfTheColourOfItsIcon) {
    Playtest game = Playtest::newGame();
    game.clearCreatures();
    game.give(Cap);
    std::set<const MeshRenderer*> before;
    for (const Ref<MeshRenderer> renderer : game.player().object().getAllInChildren<MeshRenderer>())
        before.insert(&*renderer);
    game.tap("btn_bag");
    game.tapSlot("grid_items", Cap);
    game.tap("PanelItemTips/btn_useitem");
    game.tap("btn_return");
    int red = 0, other = 0;
    for (const Ref<MeshRenderer> renderer : game.player().object().getAllInChildren<MeshRenderer>()) {
        if (before.contains(&*renderer) || !renderer->mesh()) continue;
        for (const auto& piece : renderer->mesh()->parts()) {
            for (const auto& vertex : piece.vertices)
                ++(vertex.color.r > vertex.color.g + 40 && vertex.color.r > vertex.color.b + 40 ? red : other);
        }
    }
    EXPECT_GT(red, 0) << "nothing new was drawn on him";
    EXPECT_GT(red, other);
    game.screenshot("cap_worn");
}

// He drinks a bottle of water a mouthful at a time and looks at it in his bag after each. Its slot reddens as it
// empties, and its tips say what the red means: that some is gone while half is left, that it is nearly done only at
// its last mouthful.
TEST(AWaterBottle, SaysItIsNearlyDoneOnlyAtItsLastMouthful) {
    Playtest game = Playtest::newGame();
    game.clearCreatures();
    data().playerData.items.clear();
    game.give(Water);
    const struct {
        const char* left;
        float red;
        const char* note;
    } sips[] = {{"4/4", 0, ""}, {"3/4", 0, ""}, {"2/4", 0.5f, "s_wear_fill_some"}, {"1/4", 0.75f, "s_wear_fill"}};
    game.tap("btn_bag");
    for (const auto& [left, red, note] : sips) {
        data().playerData.thirsty = 10;
        EXPECT_NEAR(UIHelper::child<Image>(slotOf("grid_items", Water), "bg").alpha(), red, 0.01f) << left;
        game.tapSlot("grid_items", Water);
        EXPECT_EQ(textOf("PanelItemTips/text_durable"), left);
        const bool told = *note != 0;
        EXPECT_EQ(isShown("PanelItemTips/txt_item_wear"), told) << left;
        if (told) {
            EXPECT_EQ(textOf("PanelItemTips/txt_item_wear"), GameConfig::getStr(note)) << left;
        }
        if (std::string_view(left) == "2/4") game.screenshot("bottle_half_drunk");
        game.tap("PanelItemTips/btn_eatitem");
        game.wait(0.5f);
    }
    EXPECT_EQ(data().getItemCount(Water), 0);
}

}  // namespace
}  // namespace test
