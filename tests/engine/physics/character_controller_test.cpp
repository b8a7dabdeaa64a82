/*
 * Drives character controllers frame by frame through small scenes and compares where they end,
 * what they touched and whether they stayed on the ground. The walk helper turns a velocity into
 * one move per frame and adds a fall while the character is airborne, so a result of zero means
 * that it never lost the ground. Expected places are worked out from the obstacles: a character's
 * centre stops 0.31 before a vertical face and its foot rests Skin above the floor.
 */
#include "engine/base/random.h"
#include "engine/physics/physics.h"
#include "support/frames.h"
#include "support/scenery.h"

namespace engine {
namespace {

using namespace test;
constexpr float Skin = CharacterController::Skin;

/// As the game's characters do: gravity only while in the air. Answers how many moves ended there.
int walk(Ref<CharacterController> character, Vec3 velocity, float seconds) {
    int airborne = 0;
    // Rounding keeps a quotient just below a whole number from losing a frame.
    for (int frame = 0; frame < roundToInt(seconds / FrameSeconds); ++frame) {
        // The fall has a constant speed of 20; it does not accelerate. The grounded state used is
        // the one left by the previous move.
        character->move((velocity - Up * (character->isGrounded() ? 0.0f : 20.0f)) * FrameSeconds);
        airborne += !character->isGrounded();
    }
    return airborne;
}

Vec3 placeOf(Ref<CharacterController> character) { return character->object().position(); }

struct Bumps : Component {
    void touched(const Contact& contact) override { contacts.push_back(contact); }
    std::vector<Contact> contacts;
};

TEST(Character, SlidesAlongAWallIntoACornerAndReportsBoth) {
    makeFloor();
    Ref<BoxCollider> wall = makeBox("wall", {0, 1, 2}, {20, 2, 0.02f});
    makeBox("side", {5, 1, 0}, {1, 2, 20});
    Ref<CharacterController> character = makeCharacter("walker", {});
    Ref<Bumps> bumps = character->object().add<Bumps>();

    EXPECT_EQ(walk(character, {1, 0, 2}, 3), 0);
    // The wall's near face is at 2 - 0.01 = 1.99, so the walker stops at 1.68, while x still
    // covers the full 1 * 3.
    EXPECT_THAT(placeOf(character), isNear({3, Skin, 1.68f}));
    EXPECT_EQ(bumps->contacts.back().collider, wall);
    EXPECT_THAT(bumps->contacts.back().normal, isNear(-Forward));

    bumps->contacts.clear();
    // One huge move has to stop at both faces instead of passing through. The side's face is at
    // 4.5, hence x = 4.19, and each collider is reported once.
    character->move({500, 0, 500});
    EXPECT_THAT(placeOf(character), isNear({4.19f, Skin, 1.68f}));
    EXPECT_EQ(bumps->contacts.size(), 2u);
}

TEST(Character, PushedAtASlantGlidesAlongWallsAndRoundCornersAndPosts) {
    // Each obstacle stands 1 ahead along +z; a slant turns the push toward +x, or toward -x past the box's corner,
    // which juts 0.1 into the walker's way.
    enum Shape { Wall, Corner, Post };
    const struct {
        Shape shape;
        float degrees;
    } cases[] = {{Wall, 30}, {Wall, 60}, {Corner, 0}, {Corner, 30}, {Corner, 60}, {Post, 15}, {Post, 30}, {Post, 60}};
    constexpr float Speed = 2.7f, Seconds = 2;
    makeFloor();
    float x = -130;
    for (const auto& [shape, degrees] : cases) {
        // Lanes 30 apart keep the 20 wide walls of neighbouring cases from touching.
        x += 30;
        if (shape == Wall) makeBox("wall", {x, 1, 1.5f}, {20, 2, 1});
        if (shape == Corner) makeBox("box", {x + 0.6f, 0.5f, 1.5f}, {1, 1, 1});
        if (shape == Post)
            Object::create("post")->add<CapsuleCollider>(0.3f, 1.2f)->object().setPosition({x, 0.3f, 1.3f});
        Ref<CharacterController> character = makeCharacter("walker", {x, 0, 0});
        character->stepOffset = 0.35f;
        const float turn = glm::radians(degrees);
        const Vec3 push = Vec3{shape == Corner ? -std::sin(turn) : std::sin(turn), 0, std::cos(turn)} * Speed;

        walk(character, push, 1);
        // The first second brings the walker to the obstacle; progress is measured from here, so
        // the approach does not count.
        const Vec3 met = placeOf(character);
        EXPECT_EQ(walk(character, push, Seconds), 0) << shape << " at " << degrees;
        const Vec3 gone = placeOf(character) - met;
        if (shape == Wall) {
            EXPECT_NEAR(met.z, 0.69f, 0.01f) << degrees;
            // Along a wall the sideways part of the push is kept in full: at 30 degrees, 2.7 * 0.5
            // * 2 = 2.7.
            EXPECT_NEAR(gone.x, push.x * Seconds, 0.05f) << degrees;
            EXPECT_NEAR(gone.z, 0, 0.01f) << degrees;
        } else {
            // Rounding a corner or post may cost a tenth of the way at most: 4.86 of 5.4.
            EXPECT_GT(glm::length(flat(gone)), 0.9f * Speed * Seconds) << shape << " at " << degrees;
        }
    }
}

TEST(Character, ClimbsStepsUpToItsOffsetAtAnySpeed) {
    makeFloor();
    float x = 0;
    for (float height : {0.05f, 0.2f, 0.3f, 0.34f, 0.6f}) {
        for (float speed : {0.3f, 1.6f, 12.0f}) {
            x += 5;
            makeBox("step", {x, height / 2, 6}, {3, height, 10});
            Ref<CharacterController> character = makeCharacter("walker", {x, 0, 0});
            // The time is 3 / speed, so each speed covers the same distance of 3.
            EXPECT_EQ(walk(character, Forward * speed, 3 / speed), 0) << height << " at " << speed;
            // The step's face is at z = 6 - 5 = 1. A climbed step lets the walker reach z = 3 on
            // top; a refused one stops it at 0.69. The limit lies between 0.3 and 0.34.
            const Vec3 end = height <= 0.3f ? Vec3{x, height + Skin, 3} : Vec3{x, Skin, 0.69f};
            EXPECT_THAT(placeOf(character), isNear(end, 0.04f)) << height << " at " << speed;
        }
    }
}

TEST(Character, WalksUpAndDownGentleSlopesOnly) {
    makeFloor();
    float x = 0;
    for (float degrees : {15.0f, 44.0f, 50.0f, 75.0f}) {
        x += 10;
        // The ramp turns about its centre at z = 2, y = 0, so its slope passes through floor level
        // there.
        makeBox("ramp", {x, 0, 2}, {4, 0.1f, 20}, {-degrees, 0, 0});
        Ref<CharacterController> character = makeCharacter("walker", {x, 0, 0});
        const int airborne = walk(character, Forward * 2.0f, 3);
        if (degrees > 45) {
            EXPECT_LT(placeOf(character).y, 0.05f) << degrees;
            continue;
        }
        // Six forward ends 4 beyond the ramp's centre, so the height is 4 * tan: about 1.07 at 15
        // degrees.
        EXPECT_NEAR(placeOf(character).y, 4 * std::tan(glm::radians(degrees)), 0.25f) << degrees;
        // Walking down must keep contact as well; a walker leaving the slope at each frame would
        // count as airborne.
        EXPECT_EQ(airborne + walk(character, Forward * -2.0f, 3), 0) << degrees;
        EXPECT_THAT(placeOf(character), isNear({x, Skin, 0}, 0.05f)) << degrees;
    }
}

TEST(Character, CrossesSeamsFarFromTheOriginAndFallsOffTheEdge) {
    for (int tile = 0; tile < 10; ++tile) {
        // Ten tiles, each 1 long, form a strip with its top at y = 5 and a seam at each unit. At
        // coordinates near 700 floats are coarser, which makes false catches on seams more likely.
        makeBox("tile", {700, 4.5f, 700 + tile}, {4, 1, 1});
        makeBox("wall", {701, 6, 700 + tile}, {1, 2, 1});
    }
    makeBox("below", {700, 0, 700}, {100, 0.02f, 100});
    Ref<CharacterController> character = makeCharacter("walker", {700, 5, 700});
    EXPECT_EQ(walk(character, {1, 0, 2}, 4), 0);
    // The wall's face is at 700.5, hence 700.19.
    EXPECT_THAT(placeOf(character), isNear({700.19f, 5 + Skin, 708}, 0.03f));
    // The strip ends at z = 709.5; from 708, two more seconds lead past it.
    EXPECT_GT(walk(character, Forward * 2.0f, 2), 5);
    EXPECT_NEAR(placeOf(character).y, 0.02f, 2e-3);
}

TEST(Character, IsPlacedByItsPositionAndWorksItsWayOutOfSolids) {
    makeFloor();
    makeBox("door", {20, 1, 0}, {3, 2, 0.2f});
    Ref<CharacterController> character = makeCharacter("walker", {0, -0.5f, 0});
    // A move of zero still resolves overlaps, here half a unit of sinking into the floor.
    character->move({});
    EXPECT_THAT(placeOf(character), isNear({0, Skin, 0}));
    EXPECT_TRUE(character->isGrounded());

    character->object().setPosition({20, 0, 0.05f});
    character->move({});
    // The nearest way out is through the face at z = 0.1, which gives 0.1 + 0.31.
    EXPECT_THAT(placeOf(character), isNear({20, Skin, 0.41f}));

    character->setEnabled(false);
    character->move(Forward);
    EXPECT_THAT(placeOf(character), isNear({20, Skin, 0.41f}));
}

TEST(Character, CharactersBlockEachOtherUnlessTheirLayersPass) {
    makeFloor();
    Ref<CharacterController> a = makeCharacter("a", {}), b = makeCharacter("b", {0, 0, 2});
    walk(a, Forward * 3.0f, 1);
    // Two radii of 0.3 and one Skin separate the centres: 2 - 0.61 = 1.39.
    EXPECT_THAT(placeOf(a), isNear({0, Skin, 1.39f}));

    // Dropped straight onto the other, the character has to slide off and reach the floor beside
    // it.
    a->object().setPosition({0, 5, 2});
    walk(a, {}, 1);
    EXPECT_NEAR(placeOf(a).y, Skin, 2e-3) << "does not stand on the other";
    EXPECT_GE(glm::distance(placeOf(a), placeOf(b)), 0.6f);

    a->object().setPosition({});
    b->object().setLayer(Layers::number("ghost"));
    Physics::setLayersCollide(0, Layers::number("ghost"), false);
    walk(a, Forward * 3.0f, 1);
    // With the layers passing each other, the walker goes through z = 2 and covers its full 3.
    EXPECT_NEAR(placeOf(a).z, 3, 2e-3);
}

TEST(Character, NeverEndsInsideClutterNorGetsStuckInIt) {
    // The fixed seed makes a failure repeatable.
    Random::seed(3);
    const auto any = [](float from, float to) { return Random::range(from, to); };
    makeFloor();
    for (int index = 0; index < 80; ++index) {
        const float tilt = index % 3 ? 0 : any(-60, 60);
        makeBox("clutter", {any(-12, 12), 0, any(-12, 12)}, {any(0.1f, 2), any(0.1f, 3), any(0.1f, 2)},
                {tilt, any(0, 360), 0});
    }
    Ref<CharacterController> character = makeCharacter("walker", {0, 3, 0});
    // On its own layer the walker is left out of the overlap check below, which looks at layer 0
    // alone.
    character->object().setLayer(Layers::number("walker"));
    float lately = 0;
    for (int leg = 1; leg <= 600; ++leg) {
        const Vec3 start = placeOf(character);
        walk(character, normalized(flat(Vec3{any(-12, 12), 0, any(-12, 12)} - start)) * any(1, 8), 0.5f);
        ASSERT_FALSE(Physics::overlapsAny(character->volume(), Layers::bit(0))) << leg;
        lately += glm::distance(start, placeOf(character));
        // Single legs may be blocked, so progress is summed over 20 legs and then reset.
        if (leg % 20 == 0) {
            ASSERT_GT(std::exchange(lately, 0), 3) << leg;
        }
    }
}

}  // namespace
}  // namespace engine
