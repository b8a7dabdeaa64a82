#include <gtest/gtest.h>

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "support/app/playtest.h"
#include "world/map/operation_icon_control.h"
#include "world/map/registry.h"

namespace test {
namespace {

using namespace game;

constexpr int Rack = 1025, Meat = 1106, Fish = 1107;
constexpr int Camp = 1;

struct Corners {
    int all = 0, matching = 0;
};

/// The corners of a world object's model, and those of them drawn in this colour.
Corners cornersColoured(const Object& thing, Texture::Pixel colour) {
    Corners corners;
    for (const Ref<MeshRenderer> renderer : thing.getAllInChildren<MeshRenderer>()) {
        if (!renderer->mesh()) continue;
        for (const Mesh::Part& part : renderer->mesh()->parts()) {
            for (const Mesh::Vertex& corner : part.vertices) {
                ++corners.all;
                corners.matching +=
                    corner.color.r == colour.r && corner.color.g == colour.g && corner.color.b == colour.b;
            }
        }
    }
    return corners;
}

TEST(DryingRack, LooksAsEmptyAsItsPanelSays) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    GameData& data = GameData::inst();
    game.walkTo(Rack);
    const Ref<OperationIconControl> rack = findLive(OperationIconControl::mInstances, Rack);
    ASSERT_TRUE(rack);
    // The colours in which meat and fish are drawn.
    const Texture::Pixel meat = Texture::Pixel::of(Color::rgb(0xb8574f)),
                         fish = Texture::Pixel::of(Color::rgb(0xa7b0b6));
    ASSERT_GT(cornersColoured(rack->object(), meat).all, 0) << "the rack has a model";
    game.screenshot("rack_model");

    game.use(Rack);
    ASSERT_TRUE(game.isOpen(UIPanelType::Dryrack));
    EXPECT_EQ(data.getStorageItemCount(Rack, Meat), 0) << "a new rack holds nothing";
    game.screenshot("rack_empty");
    EXPECT_EQ(cornersColoured(rack->object(), meat).matching, 0) << "no meat hangs on a rack whose panel lists nothing";
    EXPECT_EQ(cornersColoured(rack->object(), fish).matching, 0) << "nor fish";
}

// A piece on the rack says on its slot how long it still has to hang, and the figure falls as it dries: a bar alone
// tells nothing of hours.
TEST(DryingRack, APieceSaysHowLongItStillHas) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    game.give(Fish);
    game.walkTo(Rack);
    game.use(Rack);
    ASSERT_TRUE(game.isOpen(UIPanelType::Dryrack));
    game.tapSlot("bagitemlistview", Fish);
    game.tap("PanelItemTips/btn_putitem");
    ASSERT_EQ(GameData::inst().getStorageItemCount(Rack, Fish), 1);
    const int total = GameConfig::getDryingInfo(Fish)->time;
    EXPECT_TRUE(game.shows(format("约{0}小时", total / 60))) << total << " minutes to go";
    game.screenshot("rack_time_left");

    game.wait(61);  // a second is a minute
    EXPECT_TRUE(game.shows(format("约{0}小时", total / 60 - 1))) << "an hour later";
    game.screenshot("rack_time_later");
}

}  // namespace
}  // namespace test
