#include <gtest/gtest.h>

#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "support/app/drawn_edge.h"
#include "support/app/playtest.h"
#include "world/creatures/pet_control.h"
#include "world/map/operation_icon_control.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

// A newcomer stood beside his goat and had no button for it until he shifted a little. A pet that follows comes to heel
// facing him, and its reach, a square round its feet, ended a hand's breadth past its nose: walked at from its head he
// stood against it with no button. Its button comes up a step before he reaches what is drawn of it, from its head and
// its rump as from its flanks, and not much further out than a box's does.
TEST(PetsInReach, ShowTheirButtonAStepBeforeHeReachesThemFromEverySide) {
    constexpr int Dog = 301, Goat = 302;
    constexpr float Step = 0.5f, Far = 0.95f, Walk = 3, Leeway = 0.05f;
    Playtest game = Playtest::newGame({.map = 1});
    game.clearCreatures();
    game.teleport({-33, 0.5f, 4});
    GameData::inst().addPet(Dog, 0);
    GameData::inst().addPet(Goat, 0);
    game.wait(0.5f);
    const float radius = game.player().mController->radius();
    std::vector<std::string> short_, far_;
    for (const Ref<PetControl> pet : PetControl::pets) {
        pet->stay(true);
        Object& body = pet->object();
        const Vec3 site = body.position();
        const Ref<OperationIconControl> point = body.getInChildren<OperationIconControl>();
        ASSERT_TRUE(point) << pet->mInfo->id;
        const auto inReach = [&] {
            return std::ranges::any_of(OperationIconControl::enterList,
                                       [&](const auto& one) { return one.get() == point.get(); });
        };
        for (const float angle : {0, 45, 90, 135, 180, 225, 270, 315}) {
            body.setPosition(site);
            body.setRotation({});
            const Vec3 way = turnAbout(Up, angle) * Forward;
            game.player().setPosAndRotate(site + way * 3.f, toEuler(lookRotation(-way)));
            game.wait(0.3f);
            // He stops at what is drawn, or at the bulk round its head where that reaches further, as it lowers it.
            const Object& bulk = *body.find("bulk");
            const BoxCollider& box = *bulk.get<BoxCollider>();
            const float bulkReach = glm::dot(flat(bulk.toWorld(box.center()) - site), way) +
                                    glm::dot(box.size() / 2.f, glm::abs(glm::inverse(bulk.rotation()) * way));
            const float edge = std::max(drawnReach(body, site, way), bulkReach) + radius;
            float shown = -1;
            game.steer(-way, Walk, [&] {
                if (shown < 0 && inReach()) shown = glm::dot(flat(game.position() - site), way);
            });
            const std::string side = format("pet {0} from {1}°: drawn to {2:0.00} m, button at {3:0.00} m",
                                            pet->mInfo->id, angle, edge - radius, shown);
            if (shown < edge + Step - Leeway) short_.push_back(side);
            if (static_cast<int>(angle) % 90 == 0 && shown > edge + Far + Leeway) far_.push_back(side);
        }
        body.setPosition(site);
    }
    EXPECT_TRUE(short_.empty()) << fmt::format("{}", fmt::join(short_, "\n"));
    EXPECT_TRUE(far_.empty()) << fmt::format("{}", fmt::join(far_, "\n"));
}

}  // namespace
}  // namespace test
