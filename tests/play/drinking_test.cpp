#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/scenes.h"
#include "support/app/drawn_edge.h"
#include "support/app/playtest.h"
#include "ui/framework/panel_message.h"
#include "world/map/operation_icon_control.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

constexpr int Water = 1201, EmptyBottle = 1202;
constexpr int Woods = 3;

// A thirsty player who walks up to the lake of the woods drinks and fills his bottles wherever he meets the water:
// at its corners, where two stretches of shore meet, as well as along them.
TEST(TheLake, IsDrunkFromAndFillsBottlesWhereverThePlayerStepsUpToIt) {
    Playtest game = Playtest::newGame({.map = Woods});
    GameData& data = GameData::inst();
    game.clearCreatures();
    const Vec3 middle{20, 0, -3};
    const struct {
        const char* where;
        Vec3 shore;
    } cases[] = {
        {"west, by the jetty", {2.5f, 0, -8}}, {"north-west corner", {5, 0, 4}},   {"north", {18.5f, 0, 10.5f}},
        {"east corner", {38, 0, -3}},          {"south-east", {29.5f, 0, -15.5f}}, {"south corner", {17, 0, -17}},
    };
    for (const auto& [where, shore] : cases) {
        // From a few steps up the bank, straight down to the water until it stops him.
        const Vec3 toWater = glm::normalize(flat(middle - shore));
        game.walkTo(shore - toWater * 3.0f);
        game.steer(toWater, 1.5f);
        game.wait(0.5f);
        EXPECT_LT(distanceOnGround(game.position(), shore), 1.5f) << where << ": he stands at the water's edge";
        const auto& near = OperationIconControl::enterList;
        const auto water = std::ranges::find(near, OperationIconType::well, &OperationIconControl::type);
        ASSERT_NE(water, near.end()) << where << ": no water is offered at the shore";
        if (where == cases[0].where) game.screenshot("lake_shore");

        data.playerData.thirsty = 20;
        game.tap(format("btn_opbtn{0}", water - near.begin()));
        game.waitForPanel(UIPanelType::Well);
        game.tap("btn_drink");
        game.waitFor("a drink", [&] { return game.shows("s_welldrink_ok"); });
        EXPECT_GT(data.playerData.thirsty, 90) << where;
        game.wait(2);
    }

    const int full = data.getItemCount(Water);
    game.give(EmptyBottle, 2);
    game.useNearest();
    game.waitForPanel(UIPanelType::Well);
    game.tap("btn_fill");
    game.waitFor("full bottles", [&] { return game.shows("装满了2个水瓶"); });
    EXPECT_EQ(data.getItemCount(Water), full + 2);
    EXPECT_EQ(data.getItemCount(EmptyBottle), 0);
}

// Walked straight at the lake from its bank, along every side and at every corner, he stops where its water is drawn,
// neither in it nor a long step short of it, and is offered its water there.
TEST(TheLake, StopsThePlayerWhereItsWaterIsDrawn) {
    constexpr float Into = 0.2f, Short = 0.4f, Spacing = 1.5f;
    Playtest game = Playtest::newGame({.map = Woods});
    game.clearCreatures();
    const std::vector<Vec2> outline = {{3, -12}, {2, -4},   {5, 4},    {13, 10},  {24, 11}, {33, 6},
                                       {38, -3}, {34, -13}, {25, -18}, {17, -17}, {9, -17}};
    Ref<MeshRenderer> lake;
    for (const Ref<MeshRenderer> renderer : Scenes::findComponents<MeshRenderer>()) {
        if (renderer->object().name() == "lake") lake = renderer;
    }
    ASSERT_TRUE(lake);
    const Object& water = lake->object();
    // Only the water's own surface counts, not the sand and the reeds along it.
    for (const Ref<MeshRenderer> part : water.getAllInChildren<MeshRenderer>()) part->setEnabled(part == lake);
    const auto isWaterUnder = [&](Vec3 point) { return bool(drawnAlong(water, point + Up * 2.0f, -Up)); };

    std::vector<std::string> off;
    for (std::size_t side = 0; side < outline.size(); ++side) {
        const Vec2 from = outline[side], to = outline[(side + 1) % outline.size()];
        const float length = glm::length(to - from);
        const Vec2 along = (to - from) / length, inward(-along.y, along.x);  // the water lies to the right
        for (float at = 0; at < length; at += Spacing) {
            const Vec2 shore = from + along * at;
            const Vec3 toWater{-inward.x, 0, -inward.y};
            game.player().setPosAndRotate(Vec3(shore.x, 0.5f, shore.y) - toWater * 2.5f,
                                          toEuler(lookRotation(toWater)));
            game.wait(0.2f);
            game.steer(toWater, 1.5f);
            game.wait(0.2f);
            // How far ahead of his middle the drawn water begins: below zero he stands in it.
            float ahead = -Into;
            while (ahead < 2 && !isWaterUnder(game.position() + toWater * ahead)) ahead += 0.05f;
            const std::string where = format("at ({0:0.0}, {1:0.0})", shore.x, shore.y);
            if (ahead <= -Into || ahead > Short)
                off.push_back(format("{0} the water begins {1:0.00} m ahead", where, ahead));
            const auto& near = OperationIconControl::enterList;
            if (std::ranges::count(near, OperationIconType::well, &OperationIconControl::type) == 0)
                off.push_back(where + " no water is offered");
        }
    }
    EXPECT_THAT(off, testing::IsEmpty());
}

// Where two stretches of the lake's shore meet, both answer him, but they are one water: walking down to it at every
// corner of the lake, he is offered one water button, unnumbered, and it opens the water's panel.
TEST(TheLake, OffersOneWaterButtonWhereTwoStretchesOfShoreMeet) {
    Playtest game = Playtest::newGame({.map = Woods});
    game.clearCreatures();
    const Vec3 middle{20, 0, -3};
    const struct {
        float x, z;
    } corners[] = {{3, -12}, {2, -4},   {5, 4},    {13, 10},  {24, 11}, {33, 6},
                   {38, -3}, {34, -13}, {25, -18}, {17, -17}, {9, -17}};
    const auto isWaterButton = [](int i) {
        const std::string button = format("btn_opbtn{0}", i);
        const auto& near = OperationIconControl::enterList;
        const auto water = std::ranges::find(near, OperationIconType::well, &OperationIconControl::type);
        return isShown(button) && water != near.end() &&
               Target(button + "/icon").get().get<Image>()->picture() == (*water)->getIcon();
    };
    for (const auto& [x, z] : corners) {
        const Vec3 corner{x, 0, z};
        const Vec3 toWater = glm::normalize(flat(middle - corner));
        game.walkTo(corner - toWater * 3.0f);
        game.steer(toWater, 1.5f);
        game.wait(0.5f);
        const auto& near = OperationIconControl::enterList;
        ASSERT_GE(std::ranges::count(near, OperationIconType::well, &OperationIconControl::type), 1)
            << "no water at " << x << ", " << z;
        int waterButtons = 0, buttons = 0;
        for (int i = 0; i < 3; ++i) {
            waterButtons += isWaterButton(i);
            buttons += isShown(format("btn_opbtn{0}", i));
        }
        EXPECT_EQ(waterButtons, 1) << "at the corner " << x << ", " << z << ", " << near.size() << " things in reach";
        EXPECT_FALSE(buttons == 1 && isShown("btn_opbtn0/number")) << "a lone button numbered at " << x << ", " << z;
    }
    game.screenshot("lake_corner");
    const int button = isWaterButton(0) ? 0 : 1;
    game.tap(format("btn_opbtn{0}", button));
    game.waitForPanel(UIPanelType::Well);
}

// At a well a bottle drunk from is filled as an empty one is, and the well says how many it filled; with every
// bottle full it says that none needed water.
TEST(TheCampWell, SaysHowManyBottlesItFilled) {
    constexpr int Camp = 1, CampWell = 1022;
    Playtest game = Playtest::newGame({.map = Camp});
    GameData& data = GameData::inst();
    game.clearCreatures();
    data.playerData.items.clear();
    const ItemPtr drunkFrom = game.give(Water);
    data.decItemDurable(drunkFrom->id, 1);
    ASSERT_LT(drunkFrom->durable, drunkFrom->info()->durable);
    game.give(EmptyBottle, 2);

    game.use(CampWell);
    game.waitForPanel(UIPanelType::Well);
    game.tap("btn_fill");
    game.waitFor("full bottles", [&] { return !game.isOpen(UIPanelType::Well) && game.shows("装满了3个水瓶"); });
    game.screenshot("well_filled");
    EXPECT_EQ(drunkFrom->durable, drunkFrom->info()->durable);
    EXPECT_EQ(data.getItemCount(Water), 3);

    game.wait(3);
    game.useNearest();
    game.waitForPanel(UIPanelType::Well);
    game.tap("btn_fill");
    game.waitFor("the well's answer", [&] { return game.shows("s_fillbottle_fail"); });
}

/// A new game on the woods' map with no creature about, the player walked up to the lake's shore facing the water.
Playtest atTheLakesShore() {
    Playtest game = Playtest::newGame({.map = Woods});
    game.clearCreatures();
    const Vec3 shore{18.5f, 0, 10.5f}, middle{20, 0, -3};
    const Vec3 toWater = glm::normalize(flat(middle - shore));
    game.walkTo(shore - toWater * 3.0f);
    game.steer(toWater, 1.5f);
    game.wait(0.5f);
    return game;
}

// A player warned that he is parched drinks his fill at the lake, and the screen says that he drank and no longer that
// he must: the warning goes with the drink that answers it.
TEST(TheLake, TakesTheThirstWarningAwayWithTheDrinkThatAnswersIt) {
    Playtest game = atTheLakesShore();
    GameData& data = GameData::inst();

    data.playerData.thirsty = 10;
    data.decThirsty(1, false);
    runFrames(2);
    ASSERT_TRUE(game.shows("S_thirsty"));
    const auto& near = OperationIconControl::enterList;
    const auto water = std::ranges::find(near, OperationIconType::well, &OperationIconControl::type);
    ASSERT_NE(water, near.end());
    game.tap(format("btn_opbtn{0}", water - near.begin()));
    game.waitForPanel(UIPanelType::Well);
    game.tap("btn_drink");
    game.waitFor("a drink", [&] { return game.shows("s_welldrink_ok"); });
    game.screenshot("lake_drunk_after_warning");
    EXPECT_FALSE(game.shows("S_thirsty")) << "with thirst at " << data.playerData.thirsty;
}

// At dusk by the lake the game says that the sun sets and that something stirs, and a drink then says two lines more:
// no line on the screen lies over the player, however many came together, and the newest are all there.
TEST(TheLake, SaysABurstOfLinesClearOfThePlayer) {
    Playtest game = atTheLakesShore();

    GameData::inst().playerData.thirsty = 10;
    PanelMessage::showMessage("S_1009");
    PanelMessage::showMessage("s_dangerousTimeBegin");
    GameData::inst().decThirsty(1, false);
    game.useNearest();
    game.waitForPanel(UIPanelType::Well);
    game.tap("btn_drink");
    game.waitFor("a drink", [&] { return game.shows("s_welldrink_ok"); });
    runFrames(2);
    game.screenshot("lake_burst_of_lines");

    const float head = Camera::main()->worldToScreenPoint(game.position() + Up * 1.8f).y;
    const float feet = Camera::main()->worldToScreenPoint(game.position()).y;
    for (Object* line : Target("PanelMessageList").get().childrenView()) {
        if (!line->isActiveSelf()) continue;
        const Area area = Rect::of(*line).screenArea();
        EXPECT_TRUE(area.min.y > head || area.max.y < feet)
            << textOf(line->getInChildren<Text>()->object()) << " from " << area.min.y << " to " << area.max.y
            << " over him from " << feet << " to " << head;
    }
    EXPECT_TRUE(game.shows("S_1009") && game.shows("s_dangerousTimeBegin") && game.shows("s_welldrink_ok"));
}

}  // namespace
}  // namespace test
