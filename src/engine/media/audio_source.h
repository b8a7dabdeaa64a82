#pragma once

#include <memory>

#include "engine/media/audio_clip.h"
#include "engine/runtime/object.h"

namespace engine {

/// Plays one sound at a time, equally loud everywhere. It falls silent when it is disabled.
class AudioSource final : public Component {
public:
    /// Both count from the next `play`.
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnEnable = false;

    float volume() const { return volume_; }
    /// From 0 to 1.
    void setVolume(float volume);

    /// From the start. Without a clip, or while it is not live, it only stops.
    void play();
    void stop();
    /// By the engine's real-time clock, so it is the same with and without a speaker.
    bool isPlaying() const;

    void fields(Fields& f) override { ENGINE_FIELDS(f, clip, loop, playOnEnable, volume_); }
    void enabled() override;
    void disabled() override { stop(); }

private:
    float volume_ = 1;
    double endTime_ = 0;
};

}  // namespace engine
