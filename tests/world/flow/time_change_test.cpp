/*
 * Moves one directional light through the hours of a day and checks its direction, its strength
 * and the air around it. The cases run one after another on the same component, so the result has
 * to follow from the given minute and not from the one before.
 */
#include "world/flow/time_change.h"

#include "support/scenery.h"

namespace game {
namespace {

TEST(TimeChange, TheSunCrossesTheSkyAndFadesInTheTwilightHours) {
    const Ref<Object> sun = Object::create("Directional Light");
    sun->setEulerAngles({90, 0, 0});
    sun->add<Light>()->intensity = 2;
    RenderSettings& air = sun->add<Environment>()->settings;
    air.ambientSkyColor = {0.5f, 0.5f, 0.5f};
    air.fogDensity = 0.02f;
    const Ref<TimeChange> time = sun->add<TimeChange>();

    // Light fades from minute 1020 to 1080 and returns from 360 to 420. Halfway, at 1050, daylight
    // is 0.5 and the fog 0.02 * 1.5 = 0.03. Ambient light stops at 0.05 instead of 0, and 1440 +
    // 390 counts as minute 390 of a day.
    const struct {
        int minute;
        float daylight, ambient;
    } cases[] = {{720, 1, 0.5f}, {1020, 1, 0.5f}, {1050, 0.5f, 0.25f},       {1080, 0, 0.05f},
                 {0, 0, 0.05f},  {360, 0, 0.05f}, {1440 + 390, 0.5f, 0.25f}, {420, 1, 0.5f}};
    for (auto [minute, daylight, ambient] : cases) {
        SCOPED_TRACE(minute);
        time->change(minute);
        EXPECT_NEAR(sun->get<Light>()->intensity, 2 * daylight, 1e-4);
        EXPECT_NEAR(air.ambientSkyColor.g, ambient, 1e-4);
        EXPECT_NEAR(air.reflectionIntensity, daylight, 1e-4);
        EXPECT_NEAR(air.fogDensity, 0.02f * (2 - daylight), 1e-5);
    }

    time->change(1080);
    EXPECT_THAT(sun->forward(), test::isNear(Right));
    time->change(720);
    EXPECT_THAT(sun->forward(), test::isNear(-Up));
}

}  // namespace
}  // namespace game
