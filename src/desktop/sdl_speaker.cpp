/*
 * Plays clips through SDL_mixer and adds a queue of raw samples to its output. Each voice is tied
 * to a sound that sits either in the mixer's single music slot or on one of its channels, and an
 * ended sound stays listed until the next play. The sound thread drains the queue that callers
 * fill, so the queue and its volume are touched only under the mutex. Opening the device comes
 * before the speaker is made, and the speaker's destructor closes it.
 */
#include "desktop/sdl_speaker.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <deque>
#include <map>
#include <mutex>

#include "engine/base/log.h"

namespace engine {

namespace {

constexpr int Channels = 32;
constexpr int BufferSamples = 1024;
/// A longer clip is decoded as it plays instead of all at once. The mixer can do that for one at a time.
constexpr float LongClipSeconds = 8;

class SdlSpeaker final : public Speaker {
public:
    SdlSpeaker() {
        Mix_AllocateChannels(Channels);
        Mix_SetPostMix(mixStream, this);
    }
    ~SdlSpeaker() override {
        // The callback goes first, so that the sound thread no longer reaches into this object.
        // Music and chunks must be freed while the mixer is still open, which the members' own
        // destructors would be too late for.
        Mix_SetPostMix(nullptr, nullptr);
        music_.reset();
        chunks_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void setListenerVolume(float volume) override {
        Speaker::setListenerVolume(volume);
        for (const auto& [voice, sound] : sounds_) applyVolume(sound);
        const std::lock_guard lock(streamMutex_);
        // A copy for the sound thread, which reads it under the same lock.
        streamVolume_ = listenerVolume();
    }

    void play(Voice voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) override {
        stop(voice);
        // Must come before a channel is picked. An ended voice still listed with a reused channel
        // would otherwise halt or change the new sound.
        std::erase_if(sounds_, [](const auto& entry) { return entry.second.hasEnded(); });
        // A clip of 10 seconds is streamed if no music plays, and otherwise decoded whole onto a
        // channel.
        const bool streamed = clip->length() > LongClipSeconds && !Mix_PlayingMusic();
        const Sound sound{clip, streamed ? Sound::Music : Mix_GroupAvailable(-1), volume};
        // With every channel busy the mixer answers -1, and the new sound is dropped silently.
        if (!streamed && sound.channel < 0) return;

        // Set before the start, or the first samples would play at the level that the channel's
        // last sound left.
        applyVolume(sound);
        if (streamed ? playMusic(*clip, loop) : playChunk(clip, sound.channel, loop)) {
            sounds_[voice] = sound;
        } else {
            Log::error("The sound " + clip->path() + " cannot be played: " + Mix_GetError());
        }
    }

    void setVolume(Voice voice, float volume) override {
        const auto found = sounds_.find(voice);
        if (found == sounds_.end()) return;
        found->second.volume = volume;
        applyVolume(found->second);
    }

    void stop(Voice voice) override {
        const auto found = sounds_.find(voice);
        if (found == sounds_.end()) return;
        if (found->second.channel == Sound::Music) {
            // Freeing the music also halts it.
            music_.reset();
        } else {
            Mix_HaltChannel(found->second.channel);
        }
        sounds_.erase(found);
    }

    void stream(std::span<const std::int16_t> samples) override {
        const std::lock_guard lock(streamMutex_);
        stream_.insert(stream_.end(), samples.begin(), samples.end());
    }

    void clearStream() override {
        const std::lock_guard lock(streamMutex_);
        stream_.clear();
    }

private:
    struct Sound {
        // Differs from -1, the mixer's answer for no free channel.
        static constexpr int Music = -2;

        std::shared_ptr<const AudioClip> clip;  ///< music reads its bytes while it plays
        int channel = 0;
        float volume = 1;

        bool hasEnded() const { return !(channel == Music ? Mix_PlayingMusic() : Mix_Playing(channel)); }
    };
    using Chunk = std::unique_ptr<Mix_Chunk, decltype([](Mix_Chunk* chunk) { Mix_FreeChunk(chunk); })>;

    static SDL_RWops* bytesOf(const AudioClip& clip) {
        // Nothing is copied, so the clip must outlive the reader.
        return SDL_RWFromConstMem(clip.bytes().data(), static_cast<int>(clip.bytes().size()));
    }

    void applyVolume(const Sound& sound) const {
        // A sound at 0.5 under a listener at 0.5 gets 0.5 * 0.5 * 128 = 32.
        const int level = roundToInt(sound.volume * listenerVolume() * MIX_MAX_VOLUME);
        sound.channel == Sound::Music ? Mix_VolumeMusic(level) : Mix_Volume(sound.channel, level);
    }

    bool playMusic(const AudioClip& clip, bool loop) {
        music_.reset(Mix_LoadMUSType_RW(bytesOf(clip), MUS_MP3, SDL_TRUE));
        // Music takes the number of plays, so 1 is once; a channel takes the number of repeats, so
        // there 0 is once. In both, -1 repeats for ever.
        return music_ && Mix_PlayMusic(music_.get(), loop ? -1 : 1) == 0;
    }

    bool playChunk(const std::shared_ptr<const AudioClip>& clip, int channel, bool loop) {
        // A playing clip is kept alive by its entry in sounds_, so an expired one has no chunk in
        // use.
        std::erase_if(chunks_, [](const auto& entry) { return entry.first.expired(); });
        Chunk& chunk = chunks_[clip];
        // A clip is decoded once and its chunk is reused while the clip lives. A failed load
        // leaves null, so the next play tries again.
        if (!chunk) chunk.reset(Mix_LoadWAV_RW(bytesOf(*clip), SDL_TRUE));
        return chunk && Mix_PlayChannel(channel, chunk.get(), loop ? -1 : 0) >= 0;
    }

    /// Runs on the sound thread.
    static void mixStream(void* speaker, Uint8* bytes, int size) {
        auto& self = *static_cast<SdlSpeaker*>(speaker);
        const std::lock_guard lock(self.streamMutex_);
        for (std::int16_t& sample : std::span(reinterpret_cast<std::int16_t*>(bytes), size / 2)) {
            if (self.stream_.empty()) return;
            const float mixed = sample + self.stream_.front() * self.streamVolume_;
            // Without the clamp a loud sum would wrap round: 30000 + 10000 becomes 32767, not a
            // negative sample.
            sample = static_cast<std::int16_t>(std::clamp<float>(mixed, INT16_MIN, INT16_MAX));
            self.stream_.pop_front();
        }
    }

    std::map<Voice, Sound> sounds_;
    // Ordered by owner, which keeps a key's place stable after its clip has expired.
    std::map<std::weak_ptr<const AudioClip>, Chunk, std::owner_less<>> chunks_;
    std::unique_ptr<Mix_Music, void (*)(Mix_Music*)> music_{nullptr, Mix_FreeMusic};

    std::mutex streamMutex_;
    std::deque<std::int16_t> stream_;
    float streamVolume_ = 1;
};

}  // namespace

std::unique_ptr<Speaker> openSdlSpeaker() {
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // The 0 allows no change of format, so SDL converts for the device and mixStream can count on
    // 16-bit stereo.
    if (started && Mix_OpenAudioDevice(Speaker::StreamRate, AUDIO_S16SYS, 2, BufferSamples, nullptr, 0) == 0) {
        return std::make_unique<SdlSpeaker>();
    }
    Log::warning(std::string("There is no sound: ") + SDL_GetError());
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<Speaker>();
}

}  // namespace engine
