/*
 * Runs particles from a round's start to the last one's end and turns them into quads for the eye.
 * `begin` opens a round, and `afterFrame` then moves the old particles, emits new ones and checks
 * whether all is over. Positions and velocities are kept in the world or in the object's space, as
 * `worldSpace` says, so bounds and drawing convert only the latter. Shelter is tested once at
 * birth, screening at each drawing, as it depends on the eye.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/physics.h"
#include "engine/runtime/frame_loop.h"

namespace engine {

ENGINE_COMPONENT(ParticleSystem);

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr int MostParticles = 20000;
constexpr float WobblesPerSecond = 0.4f;
constexpr float FadingShare = 1.0f / 3;
constexpr float LowestShelter = 1.8f, ShelterRange = 10;  // above the object: a floor is no shelter

/// A white dot whose outer `softness` (0 to 1) fades away.
std::shared_ptr<Texture> makeDot(float softness) {
    constexpr int Side = 32;
    auto dot = std::make_shared<Texture>(Side, Side, Texture::Pixel{});
    const auto pixels = dot->edit();
    for (int index = 0; index < Side * Side; ++index) {
        // Measures from pixel centres, with 1 at the middle of each edge. A softness of 0.15 is
        // opaque up to radius 0.85 and clear from 1 on, so the corners stay empty.
        const float radius = glm::length((Vec2(index % Side, index / Side) + 0.5f) * (2.0f / Side) - 1.0f);
        pixels[index] = Texture::Pixel::of({1, 1, 1, glm::smoothstep(0.0f, softness, 1 - radius)});
    }
    return dot;
}

}  // namespace

void ParticleSystem::play() {
    for (Ref<ParticleSystem> system : object().getAllInChildren<ParticleSystem>()) system->begin();
}

void ParticleSystem::stop() {
    for (Ref<ParticleSystem> system : object().getAllInChildren<ParticleSystem>()) system->emitting_ = false;
}

void ParticleSystem::clear() {
    for (Ref<ParticleSystem> system : object().getAllInChildren<ParticleSystem>()) system->particles_.clear();
}

void ParticleSystem::begin() {
    // Only emission blocks a new round: after `stop`, one can begin while old particles live on.
    if (emitting_ || !isLive()) return;
    static std::uint32_t roundsBegun = 0;
    // The count is shared by all systems, so two that begin in the same frame still draw
    // differently.
    chance_ = ++roundsBegun * 0x9e3779b9u;
    playing_ = emitting_ = burstDue_ = true;
    roundTime_ = owed_ = 0;
}

void ParticleSystem::enabled() {
    EffectRenderer::enabled();
    if (playOnEnable) begin();
}

void ParticleSystem::disabled() {
    EffectRenderer::disabled();
    particles_.clear();
    // With `playing_` cleared here, `stopped` is not raised for particles dropped this way.
    playing_ = emitting_ = false;
}

void ParticleSystem::afterFrame() {
    if (!playing_) return;
    // Moving comes before emitting, so new particles are first drawn where they start, at age 0.
    advance(Time::delta());
    if (emitting_) emitFor(Time::delta());
    if (emitting_ || !particles_.empty() || isAnyBelowPlaying()) return;
    // Cleared before the signal, so that a listener may call `play` without having its new round
    // cancelled.
    playing_ = false;
    stopped();
}

bool ParticleSystem::isAnyBelowPlaying() const {
    return std::ranges::any_of(object().getAllInChildren<ParticleSystem>(), [&](Ref<ParticleSystem> system) {
        // Looks at emission and particles rather than `playing_`, so a finished system below
        // causes no wait for its own turn.
        return system.get() != this && (system->emitting_ || !system->particles_.empty());
    });
}

void ParticleSystem::advance(float seconds) {
    // An exponential makes damping independent of the frame rate: two half steps keep as much
    // speed as one whole step.
    const float kept = std::exp(-drag * seconds);
    for (Particle& particle : particles_) {
        particle.age += seconds;
        particle.velocity = (particle.velocity - Up * (gravity * seconds)) * kept;
        particle.position += particle.velocity * seconds;
        if (flutter == 0) continue;
        const float angle = (2 * particle.age * WobblesPerSecond + particle.phase) * Pi;
        // Shifts the position alone, so drag and stretch do not see the wobble. It circles once in
        // 2.5 seconds; a flutter of 1 gives a radius of about 0.4.
        particle.position += Vec3(std::cos(angle), 0, std::sin(angle)) * (flutter * seconds);
    }
    std::erase_if(particles_, [](const Particle& particle) { return !(particle.age < particle.lifetime); });
}

void ParticleSystem::emitFor(float seconds) {
    if (std::exchange(burstDue_, false)) emit(burst);
    // Fractions carry over: 0.8 owed a frame emits nothing, then one with 0.6 left. A last round
    // counts only the time left in it, so a long frame emits no extra.
    owed_ += rate * (loop ? seconds : std::min(seconds, duration - roundTime_));
    emit(toInt(owed_));
    // The whole part goes even if `emit` was held back by the limit, so refused particles are not
    // made up later.
    owed_ -= std::trunc(owed_);

    roundTime_ += seconds;
    if (roundTime_ < duration) return;
    roundTime_ = 0;
    // A looping system goes straight on, with a new burst on the next call; otherwise emission
    // ends.
    emitting_ = burstDue_ = loop;
}

void ParticleSystem::emit(int count) {
    // With a limit of 2000 and 1990 alive, 50 asked for become 10. A negative limit counts as 0.
    count = std::min(count, std::clamp(maxParticles, 0, MostParticles) - particleCount());
    if (count <= 0) return;
    const Quat aim = (worldSpace ? object().rotation() : Quat()) * lookRotation(direction);
    for (; count > 0; --count) {
        // Braces fix the order of the three draws from left to right, which parentheses would not.
        const Vec3 start = offset + area * Vec3{draw(-0.5f, 0.5f), draw(-0.5f, 0.5f), draw(-0.5f, 0.5f)};
        // Drawing the cosine, not the angle, spreads headings evenly over the cone instead of
        // crowding its middle. At 180 degrees it runs from -1 to 1, the whole sphere.
        const float ahead = draw(std::cos(glm::radians(spread)), 1), around = draw(-Pi, Pi);
        const float aside = std::sqrt(clamp01(1 - ahead * ahead));
        const Vec3 heading = aim * Vec3(aside * std::cos(around), aside * std::sin(around), ahead);
        particles_.push_back({.position = worldSpace ? object().toWorld(start) : start,
                              .velocity = heading * draw(speed.x, speed.y),
                              .age = 0,
                              .lifetime = draw(lifetime.x, lifetime.y),
                              .size = draw(size.x, size.y),
                              .phase = draw(-1, 1)});
        if (isSheltered(particles_.back())) particles_.pop_back();
    }
}

bool ParticleSystem::isSheltered(const Particle& particle) const {
    if (shelters == 0 || !worldSpace || particle.velocity.y >= 0) return false;
    const Vec3 heading = normalized(particle.velocity);
    const float drop = object().position().y + LowestShelter - particle.position.y;
    // Slides along the path to the height where shelter begins, then looks back up it. From y = 10
    // straight down over an object at 0, `drop` is -8.2 and the ray starts at 1.8. The early
    // return keeps `heading.y` below zero.
    const Vec3 overhead = particle.position + heading * (drop / heading.y);
    return Physics::raycast(overhead, -heading, ShelterRange, shelters, Triggers::Ignore).has_value();
}

bool ParticleSystem::isScreened(Vec3 position, Vec3 eye) const {
    const float ground = object().position().y;
    const Vec3 sight = position - eye;
    // Follows the sight line on to the ground at the object's height. With the eye at 10, the
    // particle at 4 and the ground at 0, it goes two thirds of `sight` further. The ray starts
    // slightly higher, clear of the floor.
    const Vec3 seenOn =
        sight.y < 0 && position.y > ground ? position + sight * ((ground - position.y) / sight.y) : position;
    return Physics::raycast(seenOn + Up * 0.1f, Up, ShelterRange, screens, Triggers::Ignore).has_value();
}

float ParticleSystem::draw(float from, float to) {
    chance_ = chance_ * 747796405u + 2891336453u;
    const std::uint32_t word = ((chance_ >> ((chance_ >> 28) + 4)) ^ chance_) * 277803737u;
    // A float holds 24 bits exactly, so the share stays below 1; all 32 bits could round up to it.
    return mix(from, to, static_cast<float>(word >> 8) / (1 << 24));
}

Color ParticleSystem::colorAt(float life) const {
    // Without an end colour, alpha holds until life 2/3 and is half at 5/6.
    return endColor ? mix(color, *endColor, life) : color.withAlpha(color.a * clamp01((1 - life) / FadingShare));
}

Bounds ParticleSystem::bounds() const {
    Bounds all;
    for (const Particle& particle : particles_) {
        // The full size, not half, also covers a turned square, whose corners lie 0.71 sizes from
        // its centre.
        const Vec3 reach = particle.size * std::max(growth, 1.0f) + glm::abs(particle.velocity) * stretch;
        all.include(Bounds{particle.position - reach, particle.position + reach});
    }
    return worldSpace ? all : all.transformed(object().worldMatrix());
}

void ParticleSystem::buildQuads(const Object& eye, std::vector<EffectVertex>& corners) const {
    const Mat4 toWorld = worldSpace ? Mat4(1) : object().worldMatrix();
    const Vec3 right = eye.right(), up = eye.up();
    // Nothing screens while nothing of the kind is overhead, which is nearly always.
    const bool mayBeScreened =
        screens != 0 && worldSpace &&
        Physics::raycast(object().position() + Up * 0.1f, Up, ShelterRange, screens, Triggers::Ignore).has_value();
    for (const Particle& particle : particles_) {
        if (mayBeScreened && isScreened(particle.position, eye.position())) continue;
        const float life = particle.age / particle.lifetime;
        const float half = particle.size * mix(1.0f, growth, life) / 2;
        const Vec3 center(toWorld * Vec4(particle.position, 1));
        if (stretch > 0) {
            const Vec3 travel(toWorld * Vec4(particle.velocity * stretch, 0));
            // Square to both travel and sight, so the streak turns its broad face to the eye.
            // Adding `half` at each end keeps slow particles from shrinking to nothing.
            const Vec3 side = normalized(glm::cross(travel, center - eye.position()));
            addQuad(corners, center, side * half, travel * 0.5f + normalized(travel) * half, colorAt(life));
        } else {
            // The phase sets both start and rate: 0.5 with a spin of 90 starts at 90 degrees and
            // turns 45 a second. Without spin, all stay upright.
            const float angle = spin == 0 ? 0 : particle.phase * (Pi + glm::radians(spin) * particle.age);
            const float cosine = std::cos(angle) * half, sine = std::sin(angle) * half;
            addQuad(corners, center, right * cosine + up * sine, up * cosine - right * sine, colorAt(life));
        }
    }
}

std::shared_ptr<Texture> ParticleSystem::texture() const {
    // Made at the first call and shared by all systems. A square without a picture returns null,
    // which draws plain colour.
    static const auto soft = makeDot(1), disc = makeDot(0.15f);
    if (picture || look == ParticleLook::Square) return picture;
    return look == ParticleLook::Disc ? disc : soft;
}

void ParticleSystem::fields(Fields& f) {
    EffectRenderer::fields(f);
    ENGINE_FIELDS(f, playOnEnable, loop, duration, rate, burst, maxParticles, offset, area, direction, spread, speed,
                  lifetime, gravity, drag, flutter, worldSpace, look, picture, size, growth, stretch, spin, color,
                  endColor);
    std::vector<std::string> shelterLayers, screenLayers;
    ENGINE_FIELDS(f, shelterLayers, screenLayers);
    // Names only add to the masks, so layers already set in code stay.
    for (const std::string& name : shelterLayers) shelters |= Layers::mask({name});
    for (const std::string& name : screenLayers) screens |= Layers::mask({name});
}

}  // namespace engine
