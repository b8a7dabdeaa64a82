/*
 * Plays through the current speaker, with the component's own id as the voice, and tells whether
 * it is playing from an end time computed at the start, without asking the device.
 */
#include "engine/media/audio_source.h"

#include <limits>

#include "engine/media/speaker.h"
#include "engine/runtime/frame_loop.h"

namespace engine {

ENGINE_COMPONENT(AudioSource);

void AudioSource::setVolume(float volume) {
    volume_ = clamp01(volume);
    Speaker::current().setVolume(Ref(this).id(), volume_);
}

void AudioSource::play() {
    if (!clip || !isLive()) return stop();
    // A loop gets an infinite end, so it counts as playing until `stop` or another `play`.
    endTime_ = loop ? std::numeric_limits<double>::infinity() : Time::realNow() + clip->length();
    Speaker::current().play(Ref(this).id(), clip, loop, clamp01(volume_));
}

void AudioSource::stop() {
    endTime_ = 0;
    Speaker::current().stop(Ref(this).id());
}

bool AudioSource::isPlaying() const { return Time::realNow() < endTime_; }

void AudioSource::enabled() {
    if (playOnEnable) play();
}

}  // namespace engine
