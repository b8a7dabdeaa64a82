#include <gmock/gmock.h>

#include "engine/physics/character_controller.h"
#include "engine/runtime/scenes.h"
#include "support/app/playtest.h"
#include "world/map/operation_icon_control.h"
#include "world/map/registry.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

enum Place : int { Stall = 1003, Well = 1022 };

/// A face of something solid in the camp: the middle of the thing, the way its face looks, and how far the face is from
/// the middle.
struct Face {
    std::string name;
    Vec3 centre, normal;
    float depth;
};

class Walking : public testing::Test {
protected:
    Walking() { game.clearCreatures(); }

    Face frontOf(std::string name, int id, float depth) {
        game.teleportTo(id);
        const Object& body = *findLive(OperationIconControl::mInstances, id)->object().find("body");
        return {std::move(name), body.position(), -body.forward(), depth};
    }

    /// Puts the player just off the face, pushes the stick at it turned by `degrees`, and answers how far he gets in
    /// two seconds from the moment he meets it.
    float glide(const Face& face, float degrees) {
        const Vec3 normal = normalized(flat(face.normal));
        game.player().setPosAndRotate(flat(face.centre) + normal * (face.depth + 0.45f) + Up * 0.02f, {});
        game.wait(0.3f);
        const Vec3 push = turnAbout(Up, degrees) * -normal;
        game.steer(push, 0.4f);
        const Vec3 met = game.position();
        game.steer(push, 2);
        return glm::length(flat(game.position() - met));
    }

    Playtest game = Playtest::newGame({.map = 1});
};

TEST_F(Walking, GlidesAlongAndRoundWhatHeMeetsInTheCampWhenPushedAtASlant) {
    std::vector<Face> faces{frontOf("well", Well, 0.8f), frontOf("counter", Stall, 1.0f)};
    game.teleport({-19, 0.02f, 8});
    for (const Ref<CapsuleCollider> stump : Scenes::findComponents<CapsuleCollider>()) {
        const Object& tree = stump->object();
        if (tree.name() == "tree" && stump->height() < 1.5f && glm::length(flat(tree.position())) < 60) {
            faces.push_back({"stump", tree.position(), Right, stump->radius()});
            break;
        }
    }
    for (const Ref<BoxCollider> piece : Scenes::findComponents<BoxCollider>()) {
        const Object& stake = piece->object();
        if (stake.name() == "stockade" && glm::distance(flat(stake.position()), Vec3{-19.6f, 0, 8}) < 2) {
            faces.push_back(
                {"stockade", stake.position(), stake.right() * glm::sign(stake.right().x), piece->size().x / 2});
            break;
        }
    }
    ASSERT_EQ(faces.size(), 4u);

    // Along a flat face he keeps the part of the push that runs along it; past an end or round a post, all of it.
    const float speed = game.player().speed * game.player().lowSpeed * 2;
    for (const Face& face : faces) {
        EXPECT_LT(glide(face, 0), 0.05f) << face.name << " head on";
        for (const float degrees : {30.0f, -30.0f, 60.0f, -60.0f}) {
            const float along = speed * std::sin(glm::radians(std::abs(degrees)));
            EXPECT_GT(glide(face, degrees), 0.8f * along) << face.name << " at " << degrees;
        }
    }
    game.screenshot("walking_stockade");
}

// A player who runs his stamina out reads the bar as empty while it says that he can only walk: its track flashes,
// but never so brightly that the lit track looks like a full bar.
TEST(StaminaBar, LooksEmptyWhileItsFlashSaysItIsSpent) {
    Playtest game = Playtest::newGame({.map = 1});
    game.clearCreatures();
    const auto brightness = [](const Target& part) {
        const Color color = part.get().get<Image>()->color();
        return (color.r + color.g + color.b) / 3 * color.a;
    };
    const float full = brightness("Slider_strength/track/fill");
    // Spent once he is on the move, so that the second's rest before it gives nothing back.
    const Vec3 from = game.position();
    bool spent = false;
    game.steerUntil(Forward, [&] {
        if (!spent && game.position() != from) spent = (GameData::inst().playerData.strength = 1) > 0;
        return !GameData::inst().isRun();
    });
    EXPECT_TRUE(game.shows("S_1003"));
    float brightest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        runFrames();
        brightest = std::max(brightest, brightness("Slider_strength/track"));
    }
    game.screenshot("stamina_spent");
    EXPECT_LT(brightest, full / 2) << "the flashing track of an empty bar, against the fill of a full one";
}

}  // namespace
}  // namespace test
