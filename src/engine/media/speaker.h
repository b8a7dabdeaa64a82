#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/media/audio_clip.h"

namespace engine {

/// The device that makes sound heard. The base is silent. Main thread only.
class Speaker {
public:
    /// Tells the sounds that play at the same time apart; the caller chooses it.
    using Voice = std::uint64_t;
    /// Streamed sound has this many pairs of left and right samples a second.
    static constexpr int StreamRate = 44100;

    static Speaker& current();
    static void install(std::unique_ptr<Speaker> speaker);

    virtual ~Speaker() = default;

    /// The listener's volume, from 0 to 1, which scales every sound.
    float listenerVolume() const { return listenerVolume_; }
    virtual void setListenerVolume(float volume) { listenerVolume_ = clamp01(volume); }

    /// Replaces what the voice played.
    virtual void play(Voice, std::shared_ptr<const AudioClip>, bool /*loop*/, float /*volume*/) {}
    virtual void setVolume(Voice, float /*volume*/) {}
    virtual void stop(Voice) {}

    /// Appends to the one stream, which a video's sound plays through.
    virtual void stream(std::span<const std::int16_t> /*samples*/) {}
    virtual void clearStream() {}

private:
    float listenerVolume_ = 1;
};

}  // namespace engine
