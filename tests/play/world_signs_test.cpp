#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/runtime/frame_loop.h"
#include "engine/ui/image.h"
#include "support/app/drawn_edge.h"
#include "support/app/playtest.h"
#include "world/creatures/monster.h"
#include "world/creatures/monster_base.h"
#include "world/creatures/pet_control.h"
#include "world/map/operation_icon_control.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

constexpr int Camp = 1, Goat = 302, Walker = 105, Plank = 10002;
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
    game.steerUntil(flat(body->object().position() - game.position()),
                    [] { return OperationIconControl::enterList.size() >= 3; }, 3);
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
// search, the bar stopped, and nothing came. A body that he searches, or whose loot he looks at, stays until he is done,
// as a creature's does.
TEST_F(WorldSigns, AFallenPetStaysWhileItsBodyIsSearched) {
    fallWithTwoWalkers();
    const Ref<OperationIconControl> body = goatsPoint();
    game.steerUntil(flat(body->object().position() - game.position()),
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

}  // namespace
}  // namespace test
