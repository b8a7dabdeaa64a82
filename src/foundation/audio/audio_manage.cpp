/*
 * Plays sound effects on a fixed set of channels, and a hum and background music on a source each.
 * All three fetch clips through the coroutine getAudioClip(), which caches them by name and hands
 * them to a callback. Each load or music change is held in a routine handle, and stopping that
 * matters as much as stopping the source, because a late clip would otherwise start to play.
 */
#include "foundation/audio/audio_manage.h"

#include "engine/media/speaker.h"
#include "foundation/resources/asset_bundle_manager.h"

namespace game {

namespace {

constexpr float RepeatGuardSeconds = 0.03f;
constexpr float MusicFadeSeconds = 1.5f;

void playOn(AudioSource& source, std::shared_ptr<AudioClip> clip, bool loop, float volume) {
    source.clip = std::move(clip);
    source.loop = loop;
    source.setVolume(volume);
    source.play();
}

}  // namespace

void AudioManage::created() {
    Scenes::keep(object());
    for (CHANNEL& effect : m_channels) effect.channel = object().add<AudioSource>();
    m_humChannel = object().add<AudioSource>();
    m_BGMusic = object().add<AudioSource>();
}

void AudioManage::setVolume(float volume) {
    m_volume = volume;
    Speaker::current().setListenerVolume(volume);
}

// Answers NoChannel for a name begun within the last 0.03 s and still playing. Otherwise it picks
// a silent channel, or else the oldest that does not loop: with all playing, begun at 4, 2 and 3
// s, and the one of 2 s looping, the one of 3 s is taken.
int AudioManage::findFreeChannel(const std::string& name) const {
    const bool justBegun = std::ranges::any_of(m_channels, [&](const CHANNEL& effect) {
        return effect.channel->isPlaying() && effect.audioName == name &&
               effect.keyOnTime >= Time::now() - RepeatGuardSeconds;
    });
    if (justBegun) return NoChannel;

    int oldest = NoChannel;
    for (int id = 0; id < AUDIO_CHANNEL_NUM; ++id) {
        const CHANNEL& effect = m_channels[id];
        if (!effect.channel->isPlaying()) {
            // A silent channel with a load under way is reserved for its clip.
            if (!effect.load.isRunning()) return id;
        } else if (!effect.loop && (oldest == NoChannel || effect.keyOnTime < m_channels[oldest].keyOnTime)) {
            oldest = id;
        }
    }
    return oldest;
}

int AudioManage::playAudio(const std::string& name, bool loop) {
    const int id = findFreeChannel(name);
    if (id == NoChannel) return id;
    CHANNEL& effect = m_channels[id];
    effect.channel->stop();
    effect.keyOnTime = Time::now();
    effect.audioName = name;
    effect.loop = loop;
    // The callback reads effect.loop when the clip arrives, so the fields are set before the load
    // starts.
    effect.load = start(getAudioClip(name, [&effect](auto clip) { playOn(*effect.channel, clip, effect.loop, 1); }));
    return id;
}

void AudioManage::stopAudioEffect(int id) {
    // Components stop their sounds as they go, which must not bring a manager back while the game quits.
    if (Ref<AudioManage> manager = existing()) manager->Stop(id);
}

void AudioManage::Stop(int id) {
    if (id < 0 || id >= AUDIO_CHANNEL_NUM) return;
    CHANNEL& effect = m_channels[id];
    effect.loop = false;
    effect.channel->stop();
    effect.load.stop();
}

void AudioManage::StopAll() {
    for (int id = 0; id < AUDIO_CHANNEL_NUM; ++id) Stop(id);
}

void AudioManage::playHumAudio(const std::string& name, bool loop) {
    m_humChannel->stop();
    humLoad_.stop();
    humLoad_ = start(getAudioClip(name, [this, loop](auto clip) { playOn(*m_humChannel, clip, loop, m_volume); }));
}

// The name is taken by value because the routine can outlive the call that started it.
Routine AudioManage::getAudioClip(std::string name, ClipHandler callback) {
    if (!_AudioClipDic.contains(name)) {
        const auto request = AssetBundleManager::Instance().LoadAssetAsync("Assets/Res/audio/" + name + ".mp3", true);
        if (!request) Log::info("load audioclip fail " + name);
        while (request && !request->IsDone()) co_await nextFrame();
        // A failed load is stored as null, so the same name is not requested again; emplace keeps
        // the first entry if two loads of a name overlap.
        _AudioClipDic.emplace(name, request ? request->Asset<AudioClip>() : nullptr);
    }
    callback(_AudioClipDic.at(name));
}

void AudioManage::playBGMusic(const std::string& audioName) {
    musicChange_.stop();
    musicChange_ = start(changeBGMusic(audioName));
}

void AudioManage::stopBGMusic() {
    musicChange_.stop();
    musicChange_ = start(_stopBGMusic());
}

Routine AudioManage::changeBGMusic(std::string name) {
    co_await _stopBGMusic();
    co_await nextFrame();
    // Without a clip the faded source stays silent, so that the next change need not fade it again.
    const ClipHandler playMusic = [this](auto clip) {
        if (clip) playOn(*m_BGMusic, clip, true, m_volume);
    };
    co_await getAudioClip(name, playMusic);
}

Routine AudioManage::_stopBGMusic() {
    while (m_BGMusic->volume() > 0) {
        // From volume 0.6 the fade takes about 0.9 s; a source already at 0 skips it.
        m_BGMusic->setVolume(m_BGMusic->volume() - Time::delta() / MusicFadeSeconds);
        co_await nextFrame();
    }
    m_BGMusic->stop();
}

}  // namespace game
