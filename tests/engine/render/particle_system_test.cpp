/*
 * Runs particle systems for set stretches of time and checks how many particles live, how far they
 * reach and when a system counts as stopped. The effects come from JSON templates, and time passes
 * only through the frame helpers.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/assets/template.h"
#include "engine/base/random.h"
#include "support/frames.h"

using namespace engine;

namespace {

Ref<ParticleSystem> effect(const char* json) { return Template::fromJson(json)->instantiate()->get<ParticleSystem>(); }

TEST(ParticleSystem, KeepsRateTimesLifetimeAliveWithoutTouchingTheGamesChance) {
    // The first draw after seeding is noted and the seed set again. If the particles took even one
    // number from the shared generator, the draw at the end would differ.
    Random::seed(7);
    const float firstDraw = Random::value();
    Random::seed(7);

    Ref<ParticleSystem> rain = effect(
        R"({"ParticleSystem": {"rate": 240, "lifetime": 0.5, "speed": 10, "direction": [0, -1, 0], "area": [8, 0, 8]}})");
    test::runSeconds(2);
    // Rate times lifetime is 240 * 0.5 = 120, and a fall of 0.5 seconds at speed 10 ends 5 below.
    EXPECT_NEAR(rain->particleCount(), 120, 5);
    EXPECT_NEAR(rain->bounds().min.y, -5, 0.4f);
    EXPECT_NEAR(rain->bounds().size().x, 8.2f, 0.5f);

    rain->rate = 400;
    // One second is twice the lifetime, so no particle from the old rate is left and 400 * 0.5 =
    // 200 remain.
    test::runSeconds(1);
    EXPECT_NEAR(rain->particleCount(), 200, 8);
    EXPECT_EQ(Random::value(), firstDraw);
}

TEST(ParticleSystem, ReportsItsStopOnceWhenTheSystemsBelowAreDoneToo) {
    Ref<ParticleSystem> splat =
        effect(R"({"ParticleSystem": {"burst": 10, "duration": 0.1, "lifetime": 0.3, "loop": false},
        "children": [{"ParticleSystem": {"burst": 1, "duration": 0.1, "lifetime": 1, "loop": false}}]})");
    int stops = 0;
    splat->stopped.add([&] { ++stops; });
    // The second round shows that a finished system can be played again and reports again.
    for (int round = 0; round < 2; ++round) {
        splat->play();
        test::runSeconds(0.2f);
        EXPECT_EQ(splat->particleCount(), 10);
        test::runSeconds(0.5f);
        // At 0.7 seconds the system's own particles are gone, but the child's single one lives for
        // a full second and keeps the whole effect playing.
        EXPECT_TRUE(splat->isPlaying());
        EXPECT_EQ(stops, round);
        test::runSeconds(1);
        EXPECT_FALSE(splat->isPlaying());
        EXPECT_EQ(stops, round + 1);
    }
}

TEST(ParticleSystem, StartsAfreshWhenItsObjectComesBack) {
    // The absurd rate must simply fill the system to its limit.
    Ref<ParticleSystem> fire = effect(R"({"ParticleSystem": {"rate": 1e30, "maxParticles": 50}})");
    test::runFrames(3);
    EXPECT_EQ(fire->particleCount(), 50);
    fire->object().setActive(false);
    fire->object().setActive(true);
    EXPECT_EQ(fire->particleCount(), 0);
    EXPECT_TRUE(fire->isPlaying());
}

}  // namespace
