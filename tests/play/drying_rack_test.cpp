#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

/// The corners of a world object's model that are drawn, and those of them drawn in this colour: a corner's own
/// colour as its mesh's renderer tints it.
Corners cornersColoured(const Object& thing, Texture::Pixel colour) {
    Corners corners;
    for (const Ref<MeshRenderer> renderer : thing.getAllInChildren<MeshRenderer>()) {
        if (!renderer->isLive() || !renderer->mesh()) continue;
        const Color tint = renderer->color();
        for (const Mesh::Part& part : renderer->mesh()->parts()) {
            for (const Mesh::Vertex& corner : part.vertices) {
                const Texture::Pixel drawn =
                    Texture::Pixel::of({corner.color.r / 255.0f * tint.r, corner.color.g / 255.0f * tint.g,
                                        corner.color.b / 255.0f * tint.b});
                ++corners.all;
                corners.matching += drawn.r == colour.r && drawn.g == colour.g && drawn.b == colour.b;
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

/// The meshes that its model draws now.
std::vector<Ref<MeshRenderer>> drawnParts(const Object& thing) {
    std::vector<Ref<MeshRenderer>> drawn;
    for (const Ref<MeshRenderer> renderer : thing.getAllInChildren<MeshRenderer>()) {
        if (renderer->isLive() && renderer->mesh()) drawn.push_back(renderer);
    }
    return drawn;
}

// A newcomer hung a fish on the rack and came back two days later for the dried fish, and the rack stood bare all the
// while. What hangs on it is drawn on it, one piece for each, until it is taken; a piece dried looks otherwise than it
// did fresh.
TEST(DryingRack, ShowsWhatHangsOnItUntilItIsTaken) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    game.give(Fish, 2);
    game.walkTo(Rack);
    const Ref<OperationIconControl> rack = findLive(OperationIconControl::mInstances, Rack);
    ASSERT_TRUE(rack);
    const std::vector<Ref<MeshRenderer>> bare = drawnParts(rack->object());
    const auto hung = [&] {
        game.wait(1);
        std::vector<Color> pieces;
        for (const Ref<MeshRenderer> part : drawnParts(rack->object())) {
            if (std::ranges::count(bare, part) == 0) pieces.push_back(part->color());
        }
        return pieces;
    };
    const auto openTheRack = [&] {
        game.use(Rack);
        ASSERT_TRUE(game.isOpen(UIPanelType::Dryrack));
    };
    openTheRack();
    game.tapSlot("bagitemlistview", Fish);
    game.tap("PanelItemTips/btn_putitem");
    game.tap("btn_add");
    game.tap("PanelItemNum/btn_putitem");
    ASSERT_EQ(GameData::inst().getStorageItemCount(Rack, Fish), 2);
    game.tap("btn_return");
    const std::vector<Color> fresh = hung();
    ASSERT_EQ(fresh.size(), 2u) << "two fish hang on a rack that shows none";
    EXPECT_GT(cornersColoured(rack->object(), Texture::Pixel::of(Color::rgb(0xa7b0b6))).matching, 0) << "nor as fish";
    game.screenshot("rack_fish_hung");

    game.skipMinutes(GameConfig::getDryingInfo(Fish)->time + 10);
    openTheRack();
    game.tap("btn_return");
    const std::vector<Color> dried = hung();
    ASSERT_EQ(dried.size(), 2u);
    EXPECT_NE(dried.front(), fresh.front()) << "the dried fish looks as it did fresh";
    game.screenshot("rack_fish_dried");

    openTheRack();
    game.tap("btn_pickall");
    if (game.isOpen(UIPanelType::Dryrack)) game.tap("btn_return");
    EXPECT_TRUE(hung().empty()) << "what was taken still hangs there";
}

}  // namespace
}  // namespace test
