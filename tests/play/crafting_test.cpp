/*
 * Plays the crafting stations as a player would, through the panel that a station opens. A test
 * puts ingredients in the bag, visits a station, holds the make button for a measured time, and
 * then reads the item counts, the messages and the texts on the panel. The fixture gives each test
 * a new game and an empty bag, so the expected counts can be exact. Other tests compare what
 * stations offer, how the button and dial are drawn, and which sounds play.
 */
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "engine/media/audio_source.h"
#include "engine/ui/rect.h"
#include "foundation/audio/audio_manage.h"
#include "support/app/playtest.h"
#include "support/app/screenshots.h"
#include "ui/framework/item_grid.h"
#include "world/map/operation_icon_control.h"

namespace test {
namespace {

using namespace game;

constexpr int CookingFire = 1021, Stove = 1034;
constexpr int Wood = 10001, Herb = 1301, Meat = 1106, Roast = 1108, Burnt = 1119;

// The bag belongs to the global GameData, so it is emptied after the new game has started; tests
// that expect no items at all depend on that.
class Station : public testing::Test {
protected:
    Station() {
        game.clearCreatures();
        data.playerData.items.clear();
    }

    void visit(int station) {
        game.teleportTo(station);
        game.use(station);
        game.waitForPanel(UIPanelType::Make);
    }
    // Reads the slots of the panel that is open now, so call it after visit() and again after each
    // reopening.
    static std::vector<Ref<GridComponent>> recipes() {
        return Target("Makeitemlistview").get().getAllInChildren<GridComponent>();
    }
    // Counts whatever plays under the audio manager, so a result means something only against an
    // earlier one.
    static int soundsPlaying() {
        return std::ranges::count_if(AudioManage::Instance().object().getAllInChildren<AudioSource>(),
                                     [](auto source) { return source->isPlaying(); });
    }

    Playtest game = Playtest::newGame({.map = 1, .people = false});
    GameData& data = GameData::inst();
};

TEST_F(Station, TheLengthOfTheHoldDecidesTheQuality) {
    visit(CookingFire);
    // Long enough for a roast, but the bag is empty, so nothing may come of it.
    hold("btn_make", 3.2f);
    EXPECT_EQ(data.getItemCount(Roast), 0);

    // Roasting takes 3 seconds, and burns after 3.5; only the roast is a success.
    const struct {
        float seconds;
        int product;
        const char* message;
    } cases[] = {{2.8f, Meat, "松手太早，只做成了生肉"},
                 {3.1f, Roast, "制作完成!"},
                 {3.4f, Roast, "制作完成!"},
                 {5, Burnt, "时间太久，做成了烤焦的食物"}};
    for (auto [seconds, product, message] : cases) {
        SCOPED_TRACE(seconds);
        // The 2.8 s case leaves its meat in the bag, and the next would then read 2/1 instead of
        // 1/1.
        data.delItem(Meat, 9, false);
        game.give(Meat);
        game.give(Wood);
        EXPECT_EQ(textOf("sel_src0"), "生肉 1/1");
        // Meat is ingredient and product at once: the one given is used up and one comes back, so
        // the count ends at 1, not 2. Roasts add up over the cases, from 0 to 1 and then from 1 to
        // 2.
        const int before = product == Meat ? 0 : data.getItemCount(product);
        hold("btn_make", seconds);
        EXPECT_TRUE(game.shows(message));
        if (product != Roast) {
            EXPECT_FALSE(game.shows("制作完成!"));
        }
        EXPECT_EQ(data.getItemCount(product), before + 1);
        EXPECT_EQ(textOf("sel_src1"), "木材 0/1");
    }
    game.wait(4);
    EXPECT_NEAR(Target("img_arrow").get().localEulerAngles().z, 0, 0.01);
    tap(recipes().back()->object());
    EXPECT_EQ(textOf("sel_time"), "难");
    game.give(Meat, 2);
    game.screenshot("crafting");
    tap("btn_make");
    EXPECT_TRUE(game.shows("材料不足"));
}

TEST_F(Station, TheMakeButtonLooksDimmedWhileTheIngredientsAreShort) {
    constexpr int Flax = 10009, Torch = 2018;
    visit(1002);
    tap(recipes().back()->object());
    EXPECT_EQ(textOf("sel_itemname"), "火把");
    game.wait(0.5f);
    const int dimmed = brightestOf("btn_make");
    hold("btn_make", 1.2f);
    EXPECT_TRUE(game.shows("材料不足"));
    EXPECT_EQ(data.getItemCount(Torch), 0);

    game.give(Wood);
    game.wait(0.5f);
    EXPECT_EQ(brightestOf("btn_make"), dimmed) << "the flax is still missing";
    game.give(Flax);
    game.wait(0.5f);
    // A clear difference is asked for, not just any: if the lit button reads 200, the dimmed one
    // must be below 150.
    EXPECT_LT(dimmed, brightestOf("btn_make") * 3 / 4);
    // Shorter than the hold that failed above, so that failure came from the ingredients and not
    // from the timing.
    hold("btn_make", 1.1f);
    EXPECT_EQ(data.getItemCount(Torch), 1);
}

TEST_F(Station, LettingGoEarlyCanWasteTheIngredients) {
    game.give(Wood, 2);
    game.give(Herb);
    visit(Stove);
    tap(recipes().at(1)->object());
    hold("btn_make", 0.5f);
    EXPECT_TRUE(game.shows("制作失败了"));
    // Neither the ingredients nor a lesser product remain, unlike at the fire, where letting go
    // early still gives meat.
    EXPECT_TRUE(data.playerData.items.empty());
}

TEST_F(Station, ClosingMidHoldMakesNothingAndFallsSilent) {
    game.give(Meat);
    game.give(Wood);
    visit(CookingFire);
    game.wait(3);
    const int quiet = soundsPlaying();
    {
        // The thumb stays in scope while the panel is closed, after a time that would have made a
        // roast had it let go.
        Finger thumb("btn_make");
        game.wait(3.1f);
        EXPECT_GT(soundsPlaying(), quiet);
        game.screenshot("crafting_held");
        tap("btn_return");
    }
    game.wait(3);
    EXPECT_LE(soundsPlaying(), quiet);
    visit(CookingFire);
    // Time for a hold that outlived its panel to finish and use up the ingredients.
    game.wait(4);
    EXPECT_EQ(data.getItemCount(Meat), 1);
    EXPECT_EQ(data.getItemCount(Wood), 1);
}

TEST_F(Station, BenchesThatLookAlikeOfferTheSameRecipes) {
    // A station's look is its prefab: two that share one and offered different recipes could not be told apart.
    std::map<int, std::set<std::vector<int>>> offers;
    for (const auto& [id, object] : GameConfig::m_mapObjInfoList) {
        // Lists are compared element by element, so the same recipes in another order count as a
        // second offer.
        if (object.type == OperationIconType::make) offers[object.src].insert(object.param);
    }
    for (const auto& [look, recipes] : offers) EXPECT_EQ(recipes.size(), 1u) << "obj" << look;

    // The camp's workbench and the tool bench beside it.
    visit(1002);
    EXPECT_EQ(textOf("sel_itemname"), "木板");
    tap("btn_return");
    visit(1020);
    EXPECT_EQ(textOf("sel_itemname"), "长矛");
}

TEST_F(Station, TheDialShowsAZoneToAimAtOnlyWhereTheTimingCounts) {
    // Drawn green: the zone where letting go makes the recipe's own product.
    const auto greenOnTheDial = [] {
        const engine::Texture screen = takeScreenshot();
        const Area area = Rect::of(Target("dial").get()).screenArea();
        int green = 0;
        for (int y = toInt(area.min.y); y <= toInt(area.max.y); ++y) {
            for (int x = toInt(area.min.x); x <= toInt(area.max.x); ++x) {
                // The picture's rows run opposite to the area's y: with a height of 720, y = 0
                // reads row 719.
                const auto pixel = screen.pixels()[(screen.height() - 1 - y) * screen.width() + x];
                // Adds 1 for a pixel clearly greener than it is red or blue: (100, 150, 80)
                // counts, (120, 150, 80) does not.
                green += pixel.g > pixel.r + 40 && pixel.g > pixel.b + 60;
            }
        }
        return green;
    };
    constexpr int MedicineTable = 1037;
    visit(MedicineTable);
    EXPECT_EQ(textOf("sel_itemname"), "绷带");
    EXPECT_EQ(textOf("hint"), "这一样不挑时候，什么时候松手都能做成");
    EXPECT_EQ(greenOnTheDial(), 0);
    tap("btn_return");

    visit(CookingFire);
    EXPECT_EQ(textOf("sel_itemname"), "烤肉");
    EXPECT_GT(greenOnTheDial(), 1000);
}

TEST_F(Station, ARecipeIsOfferedOnceItIsLearned) {
    constexpr int Antibiotics = 25, AntibioticsFormula = 1412;
    const auto offered = [&] { return std::ranges::count(recipes(), Antibiotics, [](auto slot) { return slot->id; }); };
    game.teleportTo(CookingFire);
    // Replaced before the panel opens, so the antibiotics are on the station's list but not yet
    // learned.
    OperationIconControl::FirstIcon()->param = {0, Antibiotics, 999, 11};
    visit(CookingFire);
    EXPECT_EQ(recipes().size(), 1u);
    EXPECT_EQ(offered(), 0);
    tap("btn_return");

    data.useItemLearn(game.give(AntibioticsFormula)->id);
    visit(CookingFire);
    // Exactly one slot: learning must not list the recipe twice.
    EXPECT_EQ(offered(), 1);
    EXPECT_EQ(textOf("sel_itemname"), "抗生素");
}

}  // namespace
}  // namespace test
