#include <gtest/gtest.h>

#include "core/config/game_config.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/application.h"
#include "support/app/drawn_edge.h"
#include "support/app/playtest.h"
#include "ui/framework/item_grid.h"
#include "world/map/operation_icon_control.h"
#include "world/player/aim_lines.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

constexpr int Rod = 2019, Bait = 1505;
constexpr int Camp = 1, Woods = 3, LodgeStove = 3082, LakeSpot = 3027, Mushroom = 1102, Berry = 1101, BaitRecipe = 17;

struct FishingSpots : testing::Test {
    void SetUp() override { game.clearCreatures(); }

    void equipTheRod() {
        game.give(Rod);
        game.tap("btn_bag");
        game.tapSlot("grid_items", Rod);
        game.tap("PanelItemTips/btn_useitem");
        game.tap("btn_return");
        ASSERT_TRUE(data.getEquipmentItem(Rod));
    }

    /// The fishing spots whose mark the game's camera shows, nearest first.
    std::vector<Ref<OperationIconControl>> spotsInView() const {
        std::vector<Ref<OperationIconControl>> seen;
        const Vec2 screen = Application::screenSize();
        for (const Ref<OperationIconControl>& point : OperationIconControl::mInstances) {
            const Ref<Object> mark =
                point->type == OperationIconType::fishing ? point->object().find("op_icon") : nullptr;
            if (!mark || !mark->isActive()) continue;
            const Vec3 onScreen = Camera::main()->worldToScreenPoint(mark->position());
            if (onScreen.z > 0 && onScreen.x > 0 && onScreen.y > 0 && onScreen.x < screen.x && onScreen.y < screen.y)
                seen.push_back(point);
        }
        std::ranges::sort(
            seen, {}, [&](const auto& spot) { return distanceOnGround(spot->object().position(), game.position()); });
        return seen;
    }

    /// Down from the camp to the river bank, and on to the nearest spot that shows from there, until it is offered.
    void walkToTheNearestSpotInView() {
        game.walkTo(Vec3{0, 0, -15.5f});
        game.walkTo(spotsInView().front()->object());
        game.waitFor("fishing offered", [&] { return offersFishing(); });
    }

    bool offersFishing() const {
        const Ref<OperationIconControl> first = OperationIconControl::FirstIcon();
        return first && first->type == OperationIconType::fishing && isShown("btn_opbtn0");
    }

    Playtest game = Playtest::newGame({.map = Camp});
    GameData& data = GameData::inst();
};

TEST_F(FishingSpots, TheRodButtonNeverSwingsAndSaysWhereToFish) {
    equipTheRod();
    game.tap("attackjoy");
    EXPECT_TRUE(game.shows("s_fishing_nospot"));
    {
        const Finger held("attackjoy");
        game.wait(1);
        EXPECT_EQ(game.player().AnimState(), EPS_IDLE) << "a rod is no weapon";
    }
    EXPECT_FALSE(game.isOpen(UIPanelType::Fishing));
}

TEST_F(FishingSpots, ANewcomerWalksToASpotHeSeesIsToldHeLacksBaitAndThenFishes) {
    equipTheRod();
    // Straight down from the camp to the river bank.
    game.walkTo(Vec3{0, 0, -15.5f});
    const auto seen = spotsInView();
    ASSERT_FALSE(seen.empty()) << "a fishing spot shows from the bank";
    game.screenshot("fishing_spot_seen");
    game.walkTo(seen.front()->object());
    game.waitFor("fishing offered", [&] { return offersFishing(); });

    game.tap("attackjoy");
    EXPECT_TRUE(game.shows("S_fishing_fail_1"));
    EXPECT_FALSE(game.isOpen(UIPanelType::Fishing));
    game.screenshot("fishing_no_bait");

    game.give(Bait, 2);
    game.wait(3);
    game.tap("attackjoy");
    game.waitForPanel(UIPanelType::Fishing);
    EXPECT_EQ(game.player().AnimState(), EPS_FISHING_START);
    game.screenshot("fishing_cast");
    game.waitFor(
        "the end of the cast", [&] { return !game.isOpen(UIPanelType::Fishing); }, 60);
    EXPECT_EQ(data.getItemCount(Bait), 1) << "one bait a cast";
}

// At a spot, with the rod in the bag and no bait, he hears of both, the rod first; with bait, of the rod alone.
TEST_F(FishingSpots, WhoLacksTheRodInHandIsToldOfItFirst) {
    game.give(Rod);
    walkToTheNearestSpotInView();
    game.tap("btn_opbtn0");
    EXPECT_TRUE(game.shows("s_fishing_fail_both"));
    EXPECT_FALSE(game.shows("S_fishing_fail_1"));
    game.give(Bait);
    game.wait(4);
    game.tap("btn_opbtn0");
    EXPECT_TRUE(game.shows("S_fishing_fail_2"));
    EXPECT_FALSE(game.isOpen(UIPanelType::Fishing));
}

TEST_F(FishingSpots, APullThatComesAfterTheCastHasEndedCastsNoNewLine) {
    // A player who is slow to react taps the pull button just after the catch window closed, and again a moment
    // later, thinking the first was lost. Neither may cast again and spend another bait behind his back.
    equipTheRod();
    game.give(Bait, 3);
    walkToTheNearestSpotInView();
    game.tap("attackjoy");
    game.waitForPanel(UIPanelType::Fishing);
    const Vec2 pull = Rect::of(Target("btn_exit").get()).screenArea().center();
    game.waitFor(
        "the end of the cast", [&] { return !game.isOpen(UIPanelType::Fishing); }, 60);
    ASSERT_EQ(data.getItemCount(Bait), 2);

    for (float late : {0.1f, 0.6f}) {
        game.wait(late);
        tapAt(pull);
        game.wait(0.5f);
        EXPECT_FALSE(game.isOpen(UIPanelType::Fishing)) << late << " s late";
    }
    game.wait(15);
    EXPECT_EQ(data.getItemCount(Bait), 2) << "no bait but the first cast's";
}

TEST_F(FishingSpots, APullOnTheButtonsWordsLandsWhileTheFishBites) {
    // A thumb comes down on the button where it was drawn before the bite, on its word, at any moment of the shake.
    equipTheRod();
    game.give(Bait, 20);
    walkToTheNearestSpotInView();
    int bites = 0;
    for (float after = 0.05f; after < 1; after += 0.1f) {
        game.wait(0.5f);
        game.tap("attackjoy");
        game.waitForPanel(UIPanelType::Fishing);
        const Vec2 word = Rect::of(Target("btn_exit/label").get()).screenArea().center();
        const bool bit =
            runUntil([&] { return game.shows("s_fishing_bite") || !game.isOpen(UIPanelType::Fishing); }, 60) &&
            game.isOpen(UIPanelType::Fishing);
        if (bit) {
            ++bites;
            game.wait(after);
            tapAt(word);
            EXPECT_TRUE(game.shows("s_fishing_reel")) << "a pull " << after << " s into the bite";
        }
        game.waitFor(
            "the end of the cast", [&] { return !game.isOpen(UIPanelType::Fishing); }, 60);
    }
    EXPECT_GE(bites, 6) << "of ten casts";
}

TEST_F(FishingSpots, NoBaitIsLostToAFishThatNeverShowed) {
    // A newcomer casts and waits without a tap. Each cast he loses, he loses to a bite he was shown long enough to
    // answer; a roll that found no fish once reeled the line in with no bite at all.
    equipTheRod();
    game.give(Bait, 12);
    walkToTheNearestSpotInView();
    for (int cast = 0; cast < 12; ++cast) {
        game.wait(0.5f);
        game.tap("attackjoy");
        game.waitForPanel(UIPanelType::Fishing);
        const float cast_at = Time::now();
        float bit_at = -1, lost_at = -1;
        bool reeled = false;
        game.waitFor(
            "the end of the cast",
            [&] {
                if (bit_at < 0 && game.shows("s_fishing_bite")) bit_at = Time::now();
                if (lost_at < 0 && game.shows("s_fishing_lost")) lost_at = Time::now();
                reeled = reeled || game.shows("s_fishing_reel");
                return !game.isOpen(UIPanelType::Fishing);
            },
            60);
        ASSERT_GE(bit_at, 0) << "cast " << cast << " ended " << lost_at - cast_at << " s after the cast, unbitten";
        EXPECT_GE(bit_at - cast_at, 2.5f) << "cast " << cast << ": a bite before the line has settled";
        EXPECT_GE(lost_at - bit_at, 4.5f) << "cast " << cast << ": the bite shown that long";
        // Nor is he told that he reels in a line that he never pulled.
        EXPECT_FALSE(reeled) << "cast " << cast << ": reeling, untapped";
    }
    EXPECT_EQ(data.getItemCount(Bait), 0);
}

// Every cast costs a bait, a pull before the bite too: he is told so as he casts, and again when he pulls too soon.
TEST_F(FishingSpots, APullBeforeTheBiteSaysTheBaitWentAndTheCastSaidSoFirst) {
    equipTheRod();
    game.give(Bait, 2);
    walkToTheNearestSpotInView();
    game.wait(0.5f);
    game.tap("attackjoy");
    game.waitForPanel(UIPanelType::Fishing);
    game.wait(0.5f);
    ASSERT_FALSE(game.shows("s_fishing_bite"));
    game.screenshot("fishing_cast");
    EXPECT_TRUE(game.shows("咬钩前收竿也要用掉一份鱼饵"));
    game.tap("btn_exit");
    EXPECT_TRUE(game.shows("鱼还没咬钩，这份鱼饵白费了"));
    game.waitFor("the end of the cast", [&] { return !game.isOpen(UIPanelType::Fishing); });
    EXPECT_EQ(data.getItemCount(Bait), 1);
}

// The line cast goes out from the rod's tip to the float on the water beyond the landing stage; the rod's slack line,
// which hung down onto the planks, is put away while it is out.
TEST_F(FishingSpots, TheCastLineEndsInTheWaterBeyondTheStage) {
    equipTheRod();
    game.give(Bait);
    walkToTheNearestSpotInView();
    game.tap("attackjoy");
    game.waitFor("the line cast", [&] { return game.player().AnimState() == EPS_FISHING; });
    game.wait(0.5f);
    game.screenshot("fishing_line_cast");
    const Object& spot = OperationIconControl::FirstIcon()->object();
    const Ref<Object> tip = game.player().object().findDeep("rod_tip");
    ASSERT_TRUE(tip);
    EXPECT_FALSE(tip->get<MeshRenderer>()->isEnabled()) << "the slack line hangs on";
    std::vector<Vec3> line;
    std::function<void(const Object&)> look = [&](const Object& object) {
        if (!object.isActive()) return;
        if (object.get<FishingLine>() && object.get<LineRenderer>()) line = object.get<LineRenderer>()->points;
        for (const Object* child : object.childrenView()) look(*child);
    };
    look(game.player().object());
    ASSERT_GE(line.size(), 2u) << "no line cast";
    EXPECT_LT(distance(line.front(), tip->position()), 0.05f) << "from the rod's tip";
    const Vec3 end = inverse(spot.rotation()) * (line.back() - spot.position());
    EXPECT_GT(end.z, 2) << "the line ends on the landing stage, " << end.z << " m out";
    EXPECT_LT(std::abs(end.y), 0.3f) << "the line ends in the air";
}

TEST_F(FishingSpots, AlongTheCampsBankOneIsAlwaysInView) {
    // The path along the north bank, from the meadow west of the camp to the wreck in the east.
    const Vec2 bank[] = {{-40, -23.4f}, {-35, -22},   {-30, -20.6f}, {-25, -19.2f}, {-20, -17.8f}, {-15, -16.4f},
                         {-10, -15.5f}, {-5, -15.5f}, {0, -15.5f},   {5, -15.5f},   {10, -15.5f},  {15, -15.5f},
                         {20, -15.5f},  {25, -15.5f}, {30, -16.8f},  {35, -18.3f},  {40, -19.9f},  {45, -20.6f}};
    for (const Vec2& place : bank) {
        game.teleport({place.x, 0.6f, place.y});
        game.wait(0.5f);
        EXPECT_FALSE(spotsInView().empty()) << "at " << place.x << ", " << place.y;
    }
}

// A fishing spot is a landing stage with a float out on the water. It draws no rod of its own: a rod drawn there read
// as one to take, while the spot told him to take his own in hand.
TEST_F(FishingSpots, DrawNoRodOfTheirOwnOverTheWater) {
    walkToTheNearestSpotInView();
    game.screenshot("fishing_spot");
    const Object& spot = OperationIconControl::FirstIcon()->object();
    float highest = 0;
    for (float x = -1; x <= 1; x += 0.05f) {
        for (float z = 1.5f; z <= 3; z += 0.05f) {
            const Vec3 above = spot.position() + spot.rotation() * Vec3(x, 3, z);
            if (const auto hit = drawnAlong(spot, above, -Up)) highest = std::max(highest, 3 - *hit);
        }
    }
    EXPECT_LT(highest, 0.3f) << "drawn out over the water that high";
    game.tap("btn_opbtn0");
    EXPECT_TRUE(game.shows("s_fishing_fail_both"));
}

// The lake is the woods' fishing: a newcomer told at the lake that mushrooms and berries make bait at a brewing stove
// finds one in the woods, by the fire outside the hunter's lodge, and makes it there.
TEST(Bait, IsMadeInTheWoodsWhoseLakeIsItsFishing) {
    Playtest game = Playtest::newGame({.map = Woods, .people = false});
    game.clearCreatures();
    GameData& data = GameData::inst();
    game.walkTo(LakeSpot);
    game.tap("btn_opbtn0");
    EXPECT_TRUE(game.shows("s_fishing_fail_both"));

    game.give(Mushroom);
    game.give(Berry);
    game.walkTo(LodgeStove);
    game.use(LodgeStove);
    game.waitForPanel(UIPanelType::Make);
    game.screenshot("bait_at_the_lodge");
    Ref<GridComponent> bait;
    for (const Ref<GridComponent>& slot : Target("Makeitemlistview").get().getAllInChildren<GridComponent>())
        if (slot->id == BaitRecipe) bait = slot;
    ASSERT_TRUE(bait) << "no bait is offered there";
    tap(bait->object());
    hold("btn_make", GameConfig::getMakeInfo(BaitRecipe)->time + 0.1f);
    EXPECT_EQ(data.getItemCount(Bait), GameConfig::getMakeInfo(BaitRecipe)->itemCount);
}

}  // namespace
}  // namespace test
