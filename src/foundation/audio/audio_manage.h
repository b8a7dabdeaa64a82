#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/media/audio_source.h"
#include "foundation/singleton.h"

namespace game {

/// Plays effects, the character's own sound and the music. The sound named N is the asset
/// "Assets/Res/audio/" + N + ".mp3"; it is loaded once, and one that cannot be loaded stays silent.
class AudioManage final : public MonoSingleton<AudioManage> {
public:
    static constexpr int AUDIO_CHANNEL_NUM = 8;
    static constexpr int NoChannel = -1;

    /// On a free effect channel, else on the one whose sound began first and does not loop. Answers the
    /// channel, or `NoChannel` when all are taken or the same sound has only just begun.
    static int playAudioEffect(const std::string& effectName, bool loop = false) {
        return Instance().playAudio(effectName, loop);
    }
    /// Nothing happens for a number that is no channel.
    static void stopAudioEffect(int id);
    /// On the character's own channel, in the place of what that played.
    static void playHumEffect(const std::string& effectName, bool loop = false) {
        Instance().playHumAudio(effectName, loop);
    }
    static float Volume() { return Instance().m_volume; }

    float volume() const { return m_volume; }
    /// The master volume, which is also the listener's.
    void setVolume(float volume);

    /// Fades the old music out first. Music always loops.
    void playBGMusic(const std::string& audioName);
    void stopBGMusic();

    void Stop(int id);
    /// The effect channels only.
    void StopAll();

    void created() override;

private:
    using ClipHandler = std::function<void(std::shared_ptr<AudioClip>)>;

    struct CHANNEL {
        Ref<AudioSource> channel;
        float keyOnTime = 0;
        std::string audioName;
        bool loop = false;
        RunningRoutine load;
    };

    int playAudio(const std::string& name, bool loop);
    void playHumAudio(const std::string& name, bool loop);
    int findFreeChannel(const std::string& name) const;
    Routine getAudioClip(std::string name, ClipHandler callback);
    Routine changeBGMusic(std::string name);
    Routine _stopBGMusic();

    float m_volume = 1;
    std::array<CHANNEL, AUDIO_CHANNEL_NUM> m_channels;
    Ref<AudioSource> m_humChannel, m_BGMusic;
    RunningRoutine humLoad_, musicChange_;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> _AudioClipDic;
};

}  // namespace game
