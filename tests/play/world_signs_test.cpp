#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/frame_loop.h"
#include "engine/ui/image.h"
#include "support/app/drawn_edge.h"
#include "support/app/path_finder.h"
#include "support/app/playtest.h"
#include "world/creatures/monster.h"
#include "world/creatures/monster_base.h"
#include "world/creatures/npc_control.h"
#include "world/creatures/pet_control.h"
#include "world/map/operation_icon_control.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

constexpr int Camp = 1, Outpost = 5, Goat = 302, Walker = 105, Plank = 10002;
constexpr Vec3 Meadow{-33, 0.5f, 4};

/// The signs over things in the world, against what the main screen's buttons offer for them.
struct WorldSigns : testing::Test {
    void SetUp() override {
        game.clearCreatures();
        game.teleport(Meadow);
        GameData::inst().addPet(Goat, 0);
        game.wait(0.5f);
    }

    static PetControl& goat() { return *PetControl::pets.at(0); }
    static Ref<OperationIconControl> goatsPoint() { return goat().object().getInChildren<OperationIconControl>(); }

    /// The goat carries a plank, and falls beside him with two walkers, as after a fight by the road.
    void fallWithTwoWalkers() {
        const ItemPtr plank = game.give(Plank);
        ASSERT_EQ(GameData::inst().petPushItem(goat().id, plank->id, 1), Stored);
        const Vec3 ahead = game.player().object().forward(), side = glm::cross(Up, ahead);
        goat().object().setPosition(Meadow + ahead * 1.2f - side * 0.6f);
        std::vector<Ref<MonsterBase>> walkers;
        for (const Vec3& spot : {ahead * 1.6f + side * 0.5f, ahead * 2.2f - side * 0.1f})
            walkers.push_back(Monster::create(Walker, Meadow + spot, lookRotation(-ahead)));
        game.wait(0.3f);
        for (const Ref<MonsterBase>& walker : walkers) walker->kill();
        goat().kill();
        fell = Time::now();
        game.wait(1);
    }

    /// Each numbered sign in reach, with the picture of the button that bears its number.
    std::vector<std::string> signsUnlikeTheirButtons() const {
        std::vector<std::string> unlike;
        for (const Ref<OperationIconControl>& point : OperationIconControl::enterList) {
            const int number = point ? point->shownNumber() : 0;
            if (number == 0) continue;
            const Ref<Object> icon = point->object().find("op_icon");
            const std::string button = format("btn_opbtn{0}", number - 1);
            if (!icon || !isShown(button)) {
                unlike.push_back(format("sign {0} with no button", number));
                continue;
            }
            if (icon->get<SpriteRenderer>()->sprite != Target(button + "/icon").get().get<Image>()->picture())
                unlike.push_back(format("sign {0} of kind {1} shows another picture than its button", number,
                                        static_cast<int>(point->type)));
        }
        return unlike;
    }

    Playtest game = Playtest::newGame({.map = Camp});
    float fell = 0;  ///< when the goat fell
};

// After a fight by the road the goat lay dead between two bodies. Its sign still showed the paw of a living pet while
// its button, numbered alike, showed the hand of a body to search: the number over it and the number on the button
// named two different things, and the newcomer tapped one for the other.
TEST_F(WorldSigns, OverAFallenPetShowTheBodyItsButtonSearches) {
    fallWithTwoWalkers();
    const Ref<OperationIconControl> body = goatsPoint();
    ASSERT_TRUE(body);
    game.steerUntil(
        flat(body->object().position() - game.position()), [] { return OperationIconControl::enterList.size() >= 3; },
        3);
    game.wait(0.5f);
    game.screenshot("signs_fallen_goat");
    ASSERT_GE(OperationIconControl::enterList.size(), 2u);
    ASSERT_GT(body->shownNumber(), 0) << "the goat's body in reach and numbered";
    EXPECT_THAT(signsUnlikeTheirButtons(), testing::IsEmpty());

    game.tap(format("btn_opbtn{0}", body->shownNumber() - 1));
    game.waitForPanel(UIPanelType::Pick);
    game.tapSlot("finditemlistview", Plank);
    EXPECT_EQ(OperationIconControl::FirstIcon(), body);
}

// The newcomer began to search his fallen goat as its time to lie was running out: the body went in the middle of the
// search, the bar stopped, and nothing came. A body that he searches, or whose loot he looks at, stays until he is
// done, as a creature's does.
TEST_F(WorldSigns, AFallenPetStaysWhileItsBodyIsSearched) {
    fallWithTwoWalkers();
    const Ref<OperationIconControl> body = goatsPoint();
    game.steerUntil(
        flat(body->object().position() - game.position()),
        [&] { return body->shownNumber() > 0 || OperationIconControl::FirstIcon() == body; }, 3);
    game.wait(GameConfig::BodyShowTime - 1 - (Time::now() - fell));
    ASSERT_FALSE(PetControl::pets.empty()) << "the body lies still";
    const int number = std::max(body->shownNumber(), 1);
    game.tap(format("btn_opbtn{0}", number - 1));
    game.waitForPanel(UIPanelType::Pick, 6);
    game.wait(2);
    ASSERT_FALSE(PetControl::pets.empty()) << "the body went while its loot was shown";
    game.tap("btn_pickall");
    EXPECT_EQ(GameData::inst().getItemCount(Plank), 1);
    game.steer(-flat(game.player().object().forward()), 1.5f);
    game.waitFor(
        "the body to go once he has left it", [] { return PetControl::pets.empty(); }, 3);
}

/// Where the main camera draws a point of the world, in screen pixels.
Vec2 drawnAt(Vec3 point) { return Vec2(Camera::main()->worldToScreenPoint(point)); }

/// How far the area lies from a point of the screen, in pixels; 0 when the point is inside it.
float pixelsOff(const Area& area, Vec2 point) { return glm::length(point - glm::clamp(point, area.min, area.max)); }

/// Where the figure's crown is drawn: over its feet, at the top of what is drawn of it.
Vec2 crownOf(Object& figure) { return drawnAt({figure.position().x, drawnBounds(figure)->max.y, figure.position().z}); }

/// Where his head and shoulders are drawn, from his chest up.
Area headAndShouldersOf(Object& figure) {
    constexpr float Chest = 1.1f;
    Bounds upper = *drawnBounds(figure);
    upper.min.y = figure.position().y + Chest;
    return Camera::main()->screenAreaOf(upper).value_or(Area{});
}

// At the outpost the newcomer stood by the captain, who stood between him and the camera, a little to one side. The
// captain's sign was lifted clear over the newcomer's head, 110 px above the captain's own, and hung on the generator
// behind them, so that at first the generator seemed to talk. Wherever he stands behind a person, the person's sign
// keeps clear of his head and shoulders, and hangs by the person's head.
TEST(PeoplesSigns, HangByThePersonWhenThePlayerStandsBehind) {
    constexpr int Captain = 5;
    // A sign and a head side by side.
    constexpr float Behind = 1.3f, ByTheHead = 50;
    Playtest game = Playtest::newGame({.map = Camp});
    game.travelTo(Outpost);
    game.clearCreatures();
    game.skipToHour(10);
    const auto captain =
        std::ranges::find_if(NPCControl::npcs, [](const Ref<NPCControl>& one) { return one->id() == Captain; });
    ASSERT_NE(captain, NPCControl::npcs.end());
    Object& person = (*captain)->object();
    const Ref<OperationIconControl> talk = person.getInChildren<OperationIconControl>();
    const Vec3 away = normalized(flat(Camera::main()->object().forward()));
    int stood = 0;
    for (const float degrees : {-50.f, -30.f, -15.f, 0.f, 15.f, 30.f, 50.f}) {
        const Vec3 way = glm::angleAxis(glm::radians(degrees), Up) * away;
        const std::optional<Vec3> start =
            footing(*game.player().object().get<CharacterController>(), person.position() + way * (Behind + 0.8f));
        if (!start) continue;
        game.readGuide();
        game.teleport(*start + Up * CharacterController::Skin);
        game.wait(0.5f);
        game.steerUntil(
            -way, [&] { return distanceOnGround(game.position(), person.position()) < Behind; }, 3);
        game.wait(0.8f);
        if (OperationIconControl::FirstIcon() != talk) continue;
        ++stood;
        const Area sign = drawnSprite(*talk->object().find("op_icon"));
        const Vec2 theirs = crownOf(person);
        const std::string where = format("{0} deg off the view, {1:0.00} m off", degrees,
                                         distanceOnGround(game.position(), person.position()));
        game.screenshot(format("signs_behind_the_captain_{0}", static_cast<int>(degrees)));
        const Vec2 over = sign.within(headAndShouldersOf(game.player().object())).size();
        EXPECT_TRUE(glm::min(over.x, over.y) <= 0)
            << where << ": the sign lies " << over.x << " x " << over.y << " px over his head and shoulders";
        EXPECT_LT(pixelsOff(sign, theirs), ByTheHead)
            << where << ": the sign hangs " << pixelsOff(sign, theirs) << " px off the captain's crown";
        game.steer(way, 0.6f);
    }
    EXPECT_GE(stood, 5);
}

}  // namespace
}  // namespace test
