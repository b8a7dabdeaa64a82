/*
 * Works out once per view which light, fog and colour grade a camera's picture gets, and hands
 * them to shaders as uniforms. The constructor takes the sun first, then the lamps, whose number
 * and strength depend on the daylight, and lets clouds dim the sun last. After that the members no
 * longer change. A pass asks `lampsOn` what lights its bounds, picks a shader with `macrosFor`,
 * and gives the same set to `apply`, so that slots and shader agree.
 */
#include "desktop/gl/scene_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/overcast.h"

namespace engine::gl {

namespace {

constexpr Vec3 Luminance{0.3f, 0.59f, 0.11f};
/// The sine of the sun's least height: lower, it would leave the ground dark and the shadows endless.
constexpr float LowestSun = 0.4f;
constexpr float HighestWarmSun = 0.65f;
constexpr Vec3 LowSunTint{1.25f, 0.85f, 0.55f};
/// What comes through clouds, of the light that they take from the sun.
constexpr Vec3 CloudLight{0.08f, 0.08f, 0.1f};
/// In light as bright as this, lamps hardly show, so only the nearest few are paid for.
constexpr float FullDaylight = 0.75f;
constexpr int LampsByDay = 2;
constexpr float LampShareByDay = 0.15f;
/// The last lamp fades over this distance before a nearer one takes its slot.
constexpr float LampHandover = 3;
/// Beyond this share of its range, a lamp's light is too faint to change a pixel.
constexpr float VisibleReach = 0.9f;
/// Each number of lamps needs a shader of its own.
constexpr std::array LampSlots{1, 2, 3, 4, 6, SceneView::MostLamps};
constexpr float SpotEdgeShare = 0.45f;
constexpr float MiddleGrey = 0.45f;

Vec3 rgb(Color color) { return glm::max(Vec3(toVector(color)), Vec3(0)); }

/// The box round what a ball and a box share.
Bounds intersection(Vec3 center, float squaredRadius, const Bounds& box) {
    const Vec3 gap = center - glm::clamp(center, box.min, box.max);
    const float spare = squaredRadius - glm::dot(gap, gap);
    if (!(spare > 0)) return {};
    // Each axis gets its own gap back, as only the other two gaps shorten the reach along it. With
    // a squared radius of 25 and a gap of (3, 0, 0), 16 is spare and the reach is (5, 4, 4).
    const Vec3 reach = glm::sqrt(spare + gap * gap);
    return {glm::max(box.min, center - reach), glm::min(box.max, center + reach)};
}

}  // namespace

// `vignette.xy` is 2 / screen size, which maps pixels to -1..1. `edge` is then 1 in a corner and
// 0.5 at the middle of a side, where the vignette has a quarter of its strength.
const char* const SceneView::ShaderLibrary = R"(
uniform mat4 viewProjection, grade;
uniform vec3 eye, ambient, sunlight, sunward, fogColor, gradedFog, skyColor, vignette;
uniform float fogDensity, fogFrom, reflection;
#if defined(LAMPS)
uniform vec4 lampPlaces[LAMPS], lampColors[LAMPS], lampCones[LAMPS];
#endif

float clearness(vec3 point) {
    float path = max(length(point - eye) - fogFrom, 0.0) * fogDensity;
    return exp(-path * path);
}

#ifndef VERTEX
float vignetteShare() {
    vec2 fromCenter = gl_FragCoord.xy * vignette.xy - 1.0;
    float edge = dot(fromCenter, fromCenter) * 0.5;
    return 1.0 - vignette.z * edge * edge;
}

vec3 graded(vec3 color) { return (grade * vec4(color, 1)).rgb * vignetteShare(); }
#endif
)";

SceneView::SceneView(const Camera& camera, Vec2 screenSize)
    : camera_(camera),
      settings_(RenderSettings::current()),
      screenSize_(screenSize),
      viewProjection_(camera.viewProjection()),
      frustum_(viewProjection_),
      ambient_(rgb(settings_.ambientSkyColor) + rgb(settings_.moonColor)) {
    findSun();
    findLamps();
    // After the lamps are chosen, so that a grey day does not pay for a night's number of them.
    const float cover = Overcast::current();
    // Reads the sunlight before the next line dims it; under full cover there would be nothing
    // left to take a share of.
    ambient_ += CloudLight * (cover * glm::dot(sunlight_, Luminance) * sunward_.y);
    sunlight_ *= 1 - cover;
}

// Takes the first directional light alone: when its intensity is not above 0, no other is tried.
void SceneView::findSun() {
    const auto lights = Light::live();
    const auto found = std::ranges::find(lights, LightType::Directional, &Light::type);
    if (found == lights.end() || !((*found)->intensity > 0)) return;

    const Light& sun = **found;
    sunward_ = -sun.object().forward();
    if (sunward_.y < LowestSun) {
        // Keeps the heading and raises the height: a level part of sqrt(1 - 0.16), about 0.917,
        // and 0.4 upward make a unit vector again.
        sunward_ = normalized(normalized(flat(sunward_)) * std::sqrt(1 - LowestSun * LowestSun) + Up * LowestSun);
    }
    const Vec3 tint = mix(LowSunTint, Vec3(1), (sunward_.y - LowestSun) / (HighestWarmSun - LowestSun));
    sunlight_ = rgb(sun.color) * tint * sun.intensity;
    hasShadows_ = sun.shadows && settings_.shadowDistance > 0;
}

void SceneView::findLamps() {
    struct Candidate {
        const Light* lamp;
        float distance;
    };
    std::vector<Candidate> candidates;
    // Measured from a point ahead, so that lamps in front of the camera win slots over those
    // equally far behind it.
    const Vec3 focus = airEye() + eye().forward() * 10.0f;
    for (const Light* lamp : Light::live()) {
        if (lamp->type == LightType::Directional || !(lamp->intensity > 0 && lamp->range > 0)) continue;
        const Vec3 place = lamp->object().position();
        const float distance = glm::distance(place, focus);
        if (std::isfinite(distance) && frustum_.touches({place - lamp->range, place + lamp->range})) {
            candidates.push_back({lamp, distance});
        }
    }
    std::ranges::stable_sort(candidates, {}, &Candidate::distance);

    const float daylight = clamp01(glm::dot(openAirLight(), Luminance) / FullDaylight);
    const std::size_t slots = daylight < 1 ? MostLamps : LampsByDay;
    // Infinity when all lamps fit, which turns the handover fade off. Otherwise a lamp at 20, with
    // the first one left out at 21.5, gets half; two lamps that trade places are both at 0 then.
    const float firstLeftOut = candidates.size() > slots ? candidates[slots].distance : INFINITY;
    candidates.resize(std::min(candidates.size(), slots));
    for (auto [lamp, distance] : candidates) {
        // `lampCount_` is this lamp's index, since `addLamp` raises it. At a daylight of 0.5 the
        // first two get 0.575 and the others 0.5; those others reach 0 just as the slots drop to
        // two, so none vanishes at a jump.
        const float share = mix(1.0f, lampCount_ < LampsByDay ? LampShareByDay : 0, daylight);
        addLamp(*lamp, share * clamp01((firstLeftOut - distance) / LampHandover));
    }
}

// Does not check for room: `findLamps` has already cut the list to at most `MostLamps`.
void SceneView::addLamp(const Light& lamp, float share) {
    const Vec3 color = rgb(lamp.color);
    lampPlaces_[lampCount_] = {lamp.object().position(), 1 / (lamp.range * lamp.range)};
    // The colour is squared to make it linear, to match the square root that `brightnessAt` takes
    // of the sum.
    lampColors_[lampCount_] = {color * color * lamp.currentIntensity() * share, 0};
    lampCones_[lampCount_] = {0, 0, 0, 1};
    if (lamp.type == LightType::Spot) {
        spots_.set(lampCount_);
        const float rim = std::cos(glm::radians(std::clamp(lamp.spotAngle, 1.0f, 179.0f)) / 2);
        // Scaled so that the share is 0 at the rim. A spot of 120 degrees has a rim of 0.5 and a
        // divisor of 0.225, so it lets all through from a cosine of 0.725 on. The angle's limits
        // keep the divisor above 0.
        lampCones_[lampCount_] = Vec4(lamp.object().forward(), -rim) / ((1 - rim) * SpotEdgeShare);
    }
    ++lampCount_;
}

SceneView::LampSet SceneView::lampsOn(const Bounds& bounds) const {
    LampSet lamps;
    for (int index = 0; index < lampCount_; ++index) {
        const Vec4 place = lampPlaces_[index];
        lamps[index] = frustum_.touches(intersection(Vec3(place), VisibleReach * VisibleReach / place.w, bounds));
    }
    return lamps;
}

std::string SceneView::macrosFor(LampSet lamps) const {
    if (lamps.none()) return "";
    // Five lamps get the shader for 6. The search finds an entry for every count because the list
    // is sorted and ends with `MostLamps`.
    const int slots = *std::ranges::lower_bound(LampSlots, static_cast<int>(lamps.count()));
    return "#define LAMPS " + std::to_string(slots) + ((lamps & spots_).any() ? "\n#define CONES\n" : "\n");
}

Vec3 SceneView::openAirLight() const { return ambient_ + sunlight_ * sunward_.y; }

Vec3 SceneView::brightnessAt(Vec3 point) const {
    Vec3 light = openAirLight();
    for (int index = 0; index < lampCount_; ++index) {
        const Vec3 path = point - Vec3(lampPlaces_[index]);
        const float reach = clamp01(1 - glm::dot(path, path) * lampPlaces_[index].w);
        const float cone = clamp01(glm::dot(Vec4(normalized(path), 1), lampCones_[index]));
        light += Vec3(lampColors_[index]) * (reach * reach * cone / 2);
    }
    return glm::sqrt(glm::min(light, Vec3(1)));
}

Mat4 SceneView::grade() const {
    const VolumeProfile& profile = PostVolume::currentProfile();
    // Contrast turns about the scene's own middle grey, so that it does not crush a night to black.
    const float pivot = MiddleGrey * std::sqrt(clamp01(glm::dot(openAirLight(), Luminance)));
    const Vec3 lift = rgb(profile.lift), gain = rgb(profile.tint) * profile.exposure * (1.0f - lift);
    Mat4 matrix(1);
    for (int channel = 0; channel < 3; ++channel) {
        Vec3 column(Luminance[channel] * (1 - profile.saturation));
        column[channel] += profile.saturation;
        matrix[channel] = {column * profile.contrast * gain, 0};
    }
    // The offset makes up for the contrast at the pivot: pivot * contrast + pivot * (1 - contrast)
    // is the pivot, whatever the contrast.
    matrix[3] = {lift + gain * pivot * (1 - profile.contrast), 1};
    return matrix;
}

void SceneView::apply(const Program& program, LampSet lamps) const {
    const Vec3 airBrightness = glm::sqrt(glm::min(openAirLight(), Vec3(1)));
    const Vec3 fog = rgb(settings_.fogColor) * airBrightness * mix(0.5f, 1.0f, airBrightness.g);
    const Mat4 grading = grade();
    program.set("viewProjection", viewProjection_);
    program.set("grade", grading);
    program.set("vignette", Vec3(2.0f / screenSize_, PostVolume::currentProfile().vignette));
    program.set("eye", eye().position());
    program.set("ambient", ambient_);
    program.set("sunlight", sunlight_);
    program.set("sunward", sunward_);
    program.set("fogColor", fog);
    program.set("gradedFog", Vec3(grading * Vec4(fog, 1)));
    program.set("skyColor", rgb(settings_.skyColor) * airBrightness * mix(0.3f, 1.0f, airBrightness.g));
    program.set("fogDensity", settings_.fog ? settings_.fogDensity : 0.0f);
    program.set("fogFrom", camera_.standBack);
    program.set("reflection", settings_.reflectionIntensity);
    if (lamps.none()) return;

    const auto setChosen = [&](const char* name, const std::array<Vec4, MostLamps>& all) {
        // Packs the chosen lamps to the front: lamps 1 and 4 land in slots 0 and 1 of all three
        // lists. Slots left over stay zero, so that they add no light in a shader rounded up to
        // more lamps.
        std::array<Vec4, MostLamps> chosen{};
        for (int index = 0, slot = 0; index < lampCount_; ++index) {
            if (lamps[index]) chosen[slot++] = all[index];
        }
        program.setList(name, chosen);
    };
    setChosen("lampPlaces", lampPlaces_);
    setChosen("lampColors", lampColors_);
    setChosen("lampCones", lampCones_);
}

}  // namespace engine::gl
