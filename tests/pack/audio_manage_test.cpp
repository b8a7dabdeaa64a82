/*
 * Checks how effects, humming and music share voices and fade, by replacing the speaker with one
 * that records volumes instead of making sound. Each test packs three generated sounds, launches
 * on that package and installs the recorder, then plays through AudioManage and lets frames or
 * seconds pass before it reads what was recorded.
 */
#include "foundation/audio/audio_manage.h"

#include <gmock/gmock.h>

#include "engine/media/speaker.h"
#include "support/core/shipped_content.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/pack/content_folder.h"

namespace game {
namespace {

using namespace test;

/// Keeps what each voice was last told.
struct NotingSpeaker : Speaker {
    struct Sound {
        std::string name;
        float volume;
    };
    void play(Voice voice, std::shared_ptr<const AudioClip> clip, bool, float volume) override {
        voices[voice] = {clip->name(), volume};
    }
    void setVolume(Voice voice, float volume) override {
        // Indexing an absent voice would insert it, and a volume set after stop() would then look
        // like a playing sound.
        if (voices.contains(voice)) voices[voice].volume = volume;
    }
    void stop(Voice voice) override { voices.erase(voice); }

    /// -1 when it is not playing.
    static float volumeOf(const std::string& name) {
        for (const auto& [voice, sound] : voices) {
            if (sound.name == name) return sound.volume;
        }
        return -1;
    }
    // Static, so that tests can read it after the recorder itself was handed over to
    // Speaker::install().
    static inline std::map<Voice, Sound> voices;
};

struct Sounds : testing::Test {
    void SetUp() override {
        content.packOrThrow();
        Application::Folders folders = Application::folders();
        folders.package = content.options.output;
        Application::setFolders(folders);
        launchShippedContent();
        Speaker::install(std::make_unique<NotingSpeaker>());
    }
    int playAndWait(const std::string& name, bool loop = false) {
        const int channel = AudioManage::playAudioEffect(name, loop);
        // Frames have to pass between two plays of one name, since a repeat of a sound that has
        // only just begun is refused.
        runFrames(5);
        return channel;
    }

    ContentFolder content{
        {"audio/all.sox", "hit = synth 2 sine 440\nday = synth 1 sine 220\nnight = synth 1 sine 110\n"}};
};

TEST_F(Sounds, EffectsShareEightChannels) {
    for (int channel = 0; channel < 8; ++channel) EXPECT_EQ(playAndWait("hit", channel == 0), channel);
    EXPECT_EQ(AudioManage::playAudioEffect("hit"), 1) << "the oldest that does not loop";
    EXPECT_EQ(AudioManage::playAudioEffect("hit"), AudioManage::NoChannel) << "the same sound has only just begun";

    // The 2-second hits on channels 1 to 7 have ended by now while channel 0 still loops, so seven
    // looping plays fill the rest and leave none to take over.
    runSeconds(2.2f);
    for (int channel = 1; channel < 8; ++channel) EXPECT_EQ(playAndWait("hit", true), channel);
    EXPECT_EQ(playAndWait("day"), AudioManage::NoChannel);
    AudioManage::stopAudioEffect(5);
    EXPECT_EQ(playAndWait("day"), 5);
}

TEST_F(Sounds, MusicFadesOutBeforeTheNextBeginsAndOutlastsStopAll) {
    AudioManage& audio = AudioManage::Instance();
    audio.playBGMusic("day");
    AudioManage::playHumEffect("hit", true);
    runSeconds(2);
    audio.StopAll();
    EXPECT_EQ(NotingSpeaker::volumeOf("day"), 1);
    EXPECT_EQ(NotingSpeaker::volumeOf("hit"), 1);

    audio.setVolume(0.8f);
    audio.playBGMusic("night");
    runSeconds(0.75f);
    // Halfway through a straight 1.5-second fade from 1 the volume is 1 - 0.75 / 1.5 = 0.5. A fade
    // from the new 0.8 would be at 0.4 here.
    EXPECT_NEAR(NotingSpeaker::volumeOf("day"), 0.5f, 0.02f);
    EXPECT_EQ(NotingSpeaker::volumeOf("night"), -1);
    runSeconds(1);
    EXPECT_EQ(NotingSpeaker::volumeOf("day"), -1);
    EXPECT_EQ(NotingSpeaker::volumeOf("night"), 0.8f);
    EXPECT_EQ(Speaker::current().listenerVolume(), 0.8f);
}

TEST_F(Sounds, AMissingMusicLeavesTheNextChangeNothingToFade) {
    AudioManage& audio = AudioManage::Instance();
    audio.playBGMusic("day");
    runSeconds(0.5f);
    audio.playBGMusic("nothing");
    runSeconds(2);
    EXPECT_EQ(NotingSpeaker::volumeOf("day"), -1);

    audio.playBGMusic("night");
    runSeconds(0.3f);
    EXPECT_EQ(NotingSpeaker::volumeOf("night"), 1) << "the silent music has no fade-out left";
}

TEST_F(Sounds, AMissingOrCancelledSoundStaysSilent) {
    const LogCapture log;
    EXPECT_EQ(playAndWait("nothing"), 0);
    // Channel 0 again: a sound that fails to load gives its channel back.
    EXPECT_EQ(playAndWait("nothing"), 0);
    EXPECT_THAT(log.texts(), testing::Contains("load audioclip fail nothing").Times(1));

    AudioManage::stopAudioEffect(AudioManage::playAudioEffect("hit"));
    runFrames(10);
    EXPECT_TRUE(NotingSpeaker::voices.empty());
}

}  // namespace
}  // namespace game
