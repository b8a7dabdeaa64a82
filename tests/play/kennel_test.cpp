#include <gmock/gmock.h>

#include "support/app/playtest.h"
#include "support/ui_driver.h"
#include "ui/framework/item_grid.h"

namespace test {
namespace {

using namespace game;

constexpr int Kennel = 65;

// A newcomer built a kennel and waited for a companion to come to it; none came, and nothing he read said where one
// comes from. A kennel only stands in the camp, so what the build menu says of it tells whom to help for a companion:
// the two in the camp whose favours give one.
TEST(Kennel, ItsTextInTheBuildMenuSaysWhoGivesACompanion) {
    Playtest game = Playtest::newGame({.map = 1});
    game.clearCreatures();
    game.tap("btn_build");
    for (Ref<BuildGridComponent> slot : Target("Makeitemlistview").get().getAllInChildren<BuildGridComponent>()) {
        if (slot->id == Kennel) game.tap(slot->object());
    }
    ASSERT_EQ(textOf("sel_itemname"), "狗窝");
    const std::string said = textOf("PanelBuild/desc");
    EXPECT_THAT(said, testing::HasSubstr("小满")) << "the dog's girl";
    EXPECT_THAT(said, testing::HasSubstr("林岚")) << "who gives the goat";
    game.screenshot("kennel_in_the_build_menu");
}

}  // namespace
}  // namespace test
