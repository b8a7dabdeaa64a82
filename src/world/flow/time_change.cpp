/*
 * Sets sun, ambient light, reflections and fog from the time of day. created stores the noon
 * values and change works from those, so repeated calls do not add up.
 */
#include "world/flow/time_change.h"

#include "core/config/game_config.h"

namespace game {

namespace {
constexpr float HorizonDegrees = 90, TwilightDegrees = 15;
constexpr float NightAmbient = 0.1f;

/// The sun's turn from its noon height, in degrees: 0 at noon, ±90 at the horizon.
float sunAngle(int gametimemin) {
    const float hour = static_cast<float>(gametimemin % MinutesPerDay) / MinutesPerHour;
    // 15 degrees an hour: 9:00 gives -45 and 18:00 gives 90.
    return (hour - 12) / 24 * 360;
}

}  // namespace

bool TimeChange::isSunUp(int gametimemin) { return std::abs(sunAngle(gametimemin)) < HorizonDegrees; }

void TimeChange::created() {
    mLight = object().get<Light>();
    if (!mLight) return;
    mRotate = object().rotation();
    mLightIntensity = mLight->intensity;
    noon_ = RenderSettings::current();
}

void TimeChange::change(int gametimemin) {
    if (!mLight) return;
    const float angle = sunAngle(gametimemin);
    object().setRotation(turnAbout(Forward, angle) * mRotate);

    // Light fades over the last 15 degrees above the horizon, which is one hour: 17:30 gives 82.5
    // degrees and (90 - 82.5) / 15 = 0.5. Below the horizon it is clamped to 0.
    const float daylight = clamp01((HorizonDegrees - std::abs(angle)) / TwilightDegrees);
    mLight->intensity = daylight * mLightIntensity;
    RenderSettings& air = RenderSettings::current();
    air.ambientSkyColor = noon_.ambientSkyColor.scaled(std::max(NightAmbient, daylight));
    air.reflectionIntensity = daylight * noon_.reflectionIntensity;
    // Fog runs from the noon density in full daylight to twice that at night.
    air.fogDensity = (2 - daylight) * noon_.fogDensity;
}

}  // namespace game
