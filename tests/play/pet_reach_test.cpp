#include <gtest/gtest.h>

#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "support/app/door_walk.h"
#include "support/app/drawn_edge.h"
#include "support/app/playtest.h"
#include "world/creatures/pet_control.h"
#include "world/map/door_control.h"
#include "world/map/operation_icon_control.h"
#include "world/map/registry.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

constexpr int Dog = 301, Goat = 302;

// A newcomer stood beside his goat and had no button for it until he shifted a little. A pet that follows comes to heel
// facing him, and its reach, a square round its feet, ended a hand's breadth past its nose: walked at from its head he
// stood against it with no button. Its button comes up a step before he reaches what is drawn of it, from its head and
// its rump as from its flanks, and not much further out than a box's does.
TEST(PetsInReach, ShowTheirButtonAStepBeforeHeReachesThemFromEverySide) {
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

bool inReach(const PetControl& pet) {
    return std::ranges::any_of(OperationIconControl::enterList, [&](const auto& point) {
        return point && point->object().isInside(Ref(&pet.object()));
    });
}

/// Moves the pet by its own legs, as it does when it steps clear of a doorway, a stride a frame.
void walkOff(Playtest& game, PetControl& pet, Vec3 to) {
    for (int frames = 0; frames < 200 && glm::length(flat(to - pet.object().position())) > 0.1f; ++frames) {
        const Vec3 left = flat(to - pet.object().position());
        pet.mController->move(normalized(left) * std::min(glm::length(left), 0.05f));
        game.wait(0.02f);
    }
}

// A newcomer and his goat stood in the radio room's doorway together, and the buttons of the door and of the goat
// showed. The goat stepped off, clear of the opening, as a pet does; by the time his finger came down its button had
// gone, and the tap did nothing. While he stands where he saw it and the goat stays by him, its button stays and does
// what it showed; once he walks on, or it strays from him, the button goes as any does.
TEST(PetsInReach, KeepTheButtonHeSawWhileHeStandsAndTheyStepOffByHim) {
    constexpr int RadioRoom = 5005;
    Playtest game = Playtest::newGame({.map = 1, .people = false});
    GameData::inst().addPet(Goat, 0);
    const Ref<DoorControl> door = standBefore(game, RadioRoom);
    game.clearCreatures();
    game.walkTo(RadioRoom);
    game.readGuide();
    game.use(RadioRoom);
    game.wait(1.5f);
    const Vec3 middle = door->object().position(), in = normalized(flat(door->object().forward()));
    const Vec3 across = glm::cross(Up, in);
    PetControl& goat = *PetControl::pets.at(0);
    const struct {
        const char* what;
        std::vector<Vec3> goesBy;  ///< the way the goat walks off, from beside him in the opening
        Vec3 heGoesTo;             ///< and where he goes meanwhile; where he stood, for a player who stands
        bool kept;
    } cases[] = {
        {"it steps clear of the opening, to one side",
         {middle - in * 1.3f + across * 0.3f, middle - in * 1.3f + across * 1.3f},
         middle,
         true},
        {"it steps clear of the opening, to the other",
         {middle - in * 1.3f + across * 0.3f, middle - in * 1.4f - across * 1.2f},
         middle,
         true},
        {"it strays off", {middle - in * 1.3f + across * 0.3f, middle - in * 1.3f + across * 4.5f}, middle, false},
        {"he walks on, away from it",
         {middle - in * 1.3f + across * 0.3f, middle - in * 1.3f + across * 1.3f},
         middle + in * 3.f,
         false},
    };
    for (const auto& [what, goesBy, heGoesTo, kept] : cases) {
        game.walkTo(middle + in * 0.2f - across * 0.3f, 0.2f);
        goat.stay(true);
        goat.object().setPosition(middle + across * 0.3f + Up * 0.05f);
        goat.object().setRotation(lookRotation(in));
        game.wait(0.5f);
        ASSERT_TRUE(inReach(goat)) << what;
        ASSERT_TRUE(isShown("btn_opbtn1")) << what << ": the door's and the goat's buttons, side by side";
        for (const Vec3& to : goesBy) walkOff(game, goat, to);
        if (heGoesTo != middle) game.walkTo(heGoesTo, 0.3f);
        game.wait(0.8f);  // his finger comes down
        const float apart = glm::length(flat(goat.object().position() - game.position()));
        EXPECT_EQ(inReach(goat), kept) << what << ", " << apart << " m from him";
        if (!kept) continue;
        ASSERT_TRUE(isShown("btn_opbtn1")) << what;
        game.tap("btn_opbtn1");
        game.waitForPanel(UIPanelType::Pet, 2);
        game.tap("btn_return");
        game.wait(0.3f);
    }
}

// A newcomer stood at a thing with his goat beside him: 1 was the goat's button, 2 the thing's. The goat wandered off
// and back while his finger went for 2, and the tap opened the goat's panel. While he stands, each button keeps what it
// showed as things leave and come again, and a tap acts on what its button showed.
TEST(PetsInReach, LeaveTheButtonsOfOtherThingsWhereTheyWereAsTheyWanderOffAndBack) {
    constexpr int Merchant = 1003;
    Playtest game = Playtest::newGame({.map = 1});
    game.clearCreatures();
    GameData::inst().addPet(Goat, 0);
    game.walkTo(Merchant);
    game.wait(0.5f);
    const Ref<OperationIconControl> stall = findLive(OperationIconControl::mInstances, Merchant);
    ASSERT_TRUE(stall);
    PetControl& goat = *PetControl::pets.at(0);
    goat.stay(true);
    const Vec3 at = game.position(), away = normalized(flat(at - stall->object().position()));
    const Vec3 across = glm::cross(Up, away);
    const auto inReachOf = [](const Ref<OperationIconControl>& point) {
        return std::ranges::count(OperationIconControl::enterList, point) > 0;
    };
    // Back off the stall with the goat beside him, then step up to it again: the goat's button comes first.
    for (float back = 0.5f; back < 3 && inReachOf(stall); back += 0.5f) game.walkTo(at + away * back, 0.2f);
    ASSERT_FALSE(inReachOf(stall));
    const Vec3 back = game.position();
    goat.object().setPosition((back + at) / 2.f + across * 0.6f + Up * 0.05f);
    game.wait(0.5f);
    ASSERT_TRUE(inReach(goat));
    game.walkTo(Merchant);
    game.wait(0.5f);
    ASSERT_TRUE(inReachOf(stall));
    ASSERT_TRUE(inReach(goat)) << glm::length(flat(back - game.position())) << " m from where the goat came";
    const auto offers = [](int button) {
        return Target(format("btn_opbtn{0}/icon", button)).get().get<Image>()->picture();
    };
    ASSERT_TRUE(isShown("btn_opbtn1"));
    const auto stallsPicture = stall->getIcon();
    const int stallsButton = offers(1) == stallsPicture ? 1 : 0;
    ASSERT_EQ(offers(stallsButton), stallsPicture);
    const std::string button = format("btn_opbtn{0}", stallsButton);

    const Vec3 beside = goat.object().position();
    walkOff(game, goat, beside + away * 4.5f);
    game.wait(0.5f);
    ASSERT_FALSE(inReach(goat)) << glm::length(flat(goat.object().position() - game.position())) << " m off";
    EXPECT_TRUE(isShown(button) && offers(stallsButton) == stallsPicture) << "with the goat gone, " << button;
    walkOff(game, goat, beside);
    game.wait(0.5f);
    ASSERT_TRUE(inReach(goat));
    EXPECT_TRUE(isShown(button) && offers(stallsButton) == stallsPicture) << "with the goat back, " << button;
    game.tap(button);
    game.wait(0.5f);
    EXPECT_FALSE(game.isOpen(UIPanelType::Pet)) << "the tap on the stall's button opened the goat's panel";
    EXPECT_TRUE(game.isOpen(UIPanelType::Shop));
}

}  // namespace
}  // namespace test
