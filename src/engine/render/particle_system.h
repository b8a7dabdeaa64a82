#pragma once

#include <cstdint>
#include <optional>

#include "engine/render/renderer.h"
#include "engine/runtime/layers.h"
#include "engine/runtime/signal.h"

namespace engine {

enum class ParticleLook : int { Soft, Disc, Square };
ENGINE_ENUM(ParticleLook, {"soft", ParticleLook::Soft}, {"disc", ParticleLook::Disc}, {"square", ParticleLook::Square})

/// Emits and moves particles, with or without a display. It has its own source of chance, so effects never
/// change the game's draws. Disabling it drops its particles. A `Vec2` field is a range to draw from.
class ParticleSystem final : public EffectRenderer {
public:
    bool playOnEnable = true;
    bool loop = true;
    float duration = 1;  ///< seconds of emission, or of one round when it loops
    float rate = 0;      ///< particles a second
    int burst = 0;       ///< particles at the start of each round
    int maxParticles = 2000;

    Vec3 offset;  ///< the centre of the box that particles start in
    Vec3 area;    ///< its size
    Vec3 direction = Up;
    float spread = 0;  ///< degrees off `direction`; 180 is every way
    Vec2 speed{1};
    Vec2 lifetime{1};
    float gravity = 0;       ///< downward acceleration; negative rises
    float drag = 0;          ///< share of the speed lost each second
    float flutter = 0;       ///< speed of a sideways wobble
    bool worldSpace = true;  ///< otherwise particles move with the object
    /// Colliders on these layers that lie overhead, seen from the object, keep falling particles off: none starts
    /// above or below one. A template lists the layers by name, as `shelterLayers`.
    LayerMask shelters = 0;
    /// Colliders on these layers, overhead of the object, screen the ground below them from falling particles: none
    /// is drawn where, seen by the eye, it stands in front of that ground. A roof that is cut away to show a room so
    /// keeps the rain that falls outside from being seen falling in the room. `screenLayers` in a template.
    LayerMask screens = 0;

    ParticleLook look = ParticleLook::Soft;
    std::shared_ptr<Texture> picture;  ///< in place of the look
    Vec2 size{0.2f};
    float growth = 1;   ///< the size at the end of life, as a multiple
    float stretch = 0;  ///< seconds of travel that a particle is drawn out over
    float spin = 0;     ///< most degrees a second
    Color color;
    std::optional<Color> endColor;  ///< without one, a particle fades in the last third of its life

    /// Raised in the frame when emission has ended and the last particle, also of the systems below, is gone.
    Signal<> stopped;

    /// These three also act on the systems below the object. `play` starts a round unless one is under way.
    void play();
    /// Ends emission; the particles live out their time.
    void stop();
    void clear();
    /// From `play` until `stopped`.
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    Bounds bounds() const override;
    void buildQuads(const Object& eye, std::vector<EffectVertex>& corners) const override;
    std::shared_ptr<Texture> texture() const override;
    void fields(Fields& f) override;
    void enabled() override;
    void disabled() override;
    void afterFrame() override;

private:
    struct Particle {
        Vec3 position, velocity;
        float age, lifetime, size;
        float phase;  ///< -1 to 1: sets its spin and wobble apart from the others'
    };

    void begin();
    void advance(float seconds);
    void emitFor(float seconds);
    void emit(int count);
    bool isSheltered(const Particle& particle) const;
    bool isScreened(Vec3 position, Vec3 eye) const;
    bool isAnyBelowPlaying() const;
    Color colorAt(float life) const;
    float draw(float from, float to);

    std::vector<Particle> particles_;
    bool playing_ = false, emitting_ = false, burstDue_ = false;
    float roundTime_ = 0, owed_ = 0;
    std::uint32_t chance_ = 0;
};

}  // namespace engine
