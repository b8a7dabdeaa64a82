#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "core/config/game_config.h"
#include "support/app/playtest.h"
#include "ui/framework/item_grid.h"
#include "ui/framework/ui_helper.h"
#include "ui/framework/ui_manager.h"
#include "world/creatures/monster.h"
#include "world/creatures/monster_base.h"
#include "world/creatures/pet_control.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

constexpr int Camp = 1, CampCrate = 1028, Walker = 105;

// A newcomer at a body tapped 全部拾取 as a wolf that was already on him bit him: the window shut under his finger,
// nothing came into his bag, and nothing said why. A blow that shuts the window he takes things from says so, and that
// what he did not take still lies where it was; whether his finger came down before the blow or a moment after, the
// crate keeps it all.
TEST(ShutAtABlow, TheLootWindowSaysThatWhatWasNotTakenIsStillThere) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    for (const bool pressedBeforeTheBlow : {true, false}) {
        const std::string way = pressedBeforeTheBlow ? "pressed before the blow" : "tapped after it";
        game.use(CampCrate);
        game.waitForPanel(UIPanelType::Pick);
        const int held = GameData::inst().itemsWeight();
        const Vec2 takeAll = Rect::of(Target("btn_pickall").get()).screenArea().center();
        // Its chase was said before the window opened; now it only bites.
        const Vec3 ahead = game.player().object().forward();
        const Ref<MonsterBase> biter = Monster::create(Walker, game.position() + ahead * 30.0f, {});
        {
            std::optional<Finger> finger;
            if (pressedBeforeTheBlow) finger.emplace(takeAll);
            game.wait(0.1f);
            game.player().damage(5, biter);
            game.wait(0.1f);
            EXPECT_FALSE(game.isOpen(UIPanelType::Pick)) << way;
            if (!pressedBeforeTheBlow) tapAt(takeAll);
        }
        game.clearCreatures();
        game.wait(0.2f);
        EXPECT_EQ(GameData::inst().itemsWeight(), held) << way;
        EXPECT_TRUE(game.shows("s_blowshut")) << way << ": the window went with no word of why";
        game.screenshot("shut_at_a_blow");
        game.wait(3);
    }
}

/// A dog follows him on the camp, dead or alive as the case wants, and he goes through to the woods from far off.
class PetLeftBehind : public testing::TestWithParam<bool> {
protected:
    static constexpr int Dog = 301, Woods = 3;

    bool fell() const { return GetParam(); }

    Playtest game = Playtest::newGame({.map = Camp});
};

// A newcomer's goat fell to wolves in the woods while a window covered the screen, and the word of it was gone before
// he looked; he reached the outpost without it and nothing said why. A pet that fell on the map he leaves is named as
// he comes to the next, with where it fell; one that lives but was left far behind comes with him.
TEST_P(PetLeftBehind, OneThatFellIsSaidAtTheNextMapAndOneThatLivesComesAlong) {
    constexpr Vec3 Meadow{-33, 0.5f, 4};
    game.clearCreatures();
    game.teleport(Meadow);
    GameData::inst().addPet(Dog, 0);
    game.wait(0.2f);
    PetControl& dog = *PetControl::pets.at(0);
    const std::string word = tr("s_petfellbehind", dog.m_rolename, GameConfig::GetMapInfo(Camp)->name);
    if (fell()) dog.kill();
    // Far enough that it has not caught up by the time he is through.
    game.teleport({-10, 0.5f, 52});
    game.passGate(Woods);
    if (fell()) {
        EXPECT_TRUE(game.shows(word)) << "nothing said that the dog did not come, nor why";
        EXPECT_TRUE(PetControl::pets.empty());
        game.screenshot("pet_fell_behind");
    } else {
        EXPECT_FALSE(game.shows(word));
        ASSERT_EQ(PetControl::pets.size(), 1u) << "the dog that lives did not come along";
        EXPECT_LT(glm::distance(PetControl::pets.at(0)->object().position(), game.position()), 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Played, PetLeftBehind, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Fallen" : "Alive"; });

/// The picture that the bag's slot of that item shows, or none.
std::shared_ptr<Texture> slotPicture(int itemdef) {
    for (const Ref<GridComponent> slot : Target("grid_items").get().getAllInChildren<GridComponent>()) {
        if (slot->Data && slot->Data->def == itemdef)
            return UIHelper::child<Image>(slot->object(), "img_icon").picture();
    }
    return nullptr;
}

// A newcomer drank from his bottle of water and found a 瓶装水 x1 in his bag with the same picture, and could not tell
// at a glance whether it was empty: it holds four sips. Its slot shows how much is left after each, unlike after any
// other, until the last leaves the empty bottle.
TEST(ABottle, ShowsInTheBagHowMuchIsLeftInIt) {
    constexpr int Water = 1201, EmptyBottle = 1202;
    Playtest game = Playtest::newGame({.map = Camp});
    GameData& data = GameData::inst();
    // A new game begins with one.
    ASSERT_EQ(data.getItemCount(Water), 1);
    game.tap("btn_bag");
    std::vector<std::shared_ptr<Texture>> seen{slotPicture(Water)};
    ASSERT_TRUE(seen.front());
    const int sips = GameConfig::getItemInfo(Water)->durable;
    for (int sip = 1; sip < sips; ++sip) {
        data.playerData.thirsty = 0;
        game.tapSlot("grid_items", Water);
        game.tap("PanelItemTips/btn_eatitem");
        game.readGuide();
        ASSERT_EQ(data.getItemCount(Water), 1) << "after sip " << sip;
        const std::shared_ptr<Texture> picture = slotPicture(Water);
        EXPECT_TRUE(picture) << "after sip " << sip;
        EXPECT_EQ(std::ranges::count(seen, picture), 0) << "after sip " << sip << " it looks as it did before";
        seen.push_back(picture);
    }
    game.screenshot("bottle_last_sip");
    game.tapSlot("grid_items", Water);
    game.tap("PanelItemTips/btn_eatitem");
    EXPECT_EQ(data.getItemCount(Water), 0);
    EXPECT_EQ(data.getItemCount(EmptyBottle), 1);
}

}  // namespace
}  // namespace test
