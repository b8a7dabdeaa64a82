/*
 * Plays generated sounds and films through the desktop audio and video back ends and measures what
 * comes out. The sound tests make a tone with sox, and either read back the raw samples that SDL
 * wrote to a file or watch how long the source says it is playing. The video tests make a fading
 * film with ffmpeg, serve it from a local server, and compare the picture's red and the amount of
 * sound with the time passed. Devices are installed before play is called, because they are
 * process-wide.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "desktop/av_video.h"
#include "desktop/sdl_speaker.h"
#include "engine/media/audio_source.h"
#include "engine/media/video_player.h"
#include "engine/net/loopback_server.h"
#include "support/app/process.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/sandbox.h"

namespace engine {
namespace {

using namespace test;

// Null if the bytes decode to an asset of another type than T.
template <class T>
std::shared_ptr<T> assetOf(const std::string& name, const std::string& bytes) {
    return std::dynamic_pointer_cast<T>(decodeAsset(name, bytes, {}));
}

// A gain of -6 dB makes the sine peak at about half of the full range, which the expected volumes
// build on.
std::shared_ptr<AudioClip> tone(const std::string& seconds) {
    const Path file = Sandbox::folder() / "tone.mp3";
    Process::run({"sox", "-n", "-r", "22050", file, "synth", seconds, "sine", "440", "gain", "-6"});
    return assetOf<AudioClip>("tone.mp3", *readFile(file));
}

/// The real speaker, with a sound driver that writes what it would play into a file.
struct Recording {
    Recording() {
        // SDL reads these variables when its audio starts, so they must be set before the speaker
        // is opened.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        Speaker::install(openSdlSpeaker());
    }
    ~Recording() { Speaker::install(nullptr); }

    /// Whether the latest stretch of output comes to peak between two shares of the full range.
    bool reaches(float least, float most) const {
        return eventually(
            [&] {
                // The file keeps growing, so every try reads it afresh and looks only at its last
                // 2048 samples; older, louder output must not count. Too short a file is no answer
                // yet, rather than silence.
                const std::string bytes = readFile(file).value_or("");
                const std::span samples(reinterpret_cast<const std::int16_t*>(bytes.data()), bytes.size() / 2);
                if (samples.size() < 2048) return false;
                const float peak = std::ranges::max(samples.last(2048)) / 32768.0f;
                return peak >= least && peak <= most;
            },
            10);
    }

    Path file = Sandbox::folder() / "heard.raw";
};

TEST(Sound, ShortAndLongClipsReachTheDeviceAtTheirVolume) {
    const Recording recording;
    Ref<AudioSource> source = Object::create()->add<AudioSource>();
    // Looping keeps the half-second clip sounding for as long as the recording is polled.
    source->loop = true;
    for (const char* seconds : {"0.5", "10"}) {
        SCOPED_TRACE(seconds);
        source->clip = tone(seconds);
        source->setVolume(1);
        Speaker::current().setListenerVolume(1);
        source->play();
        EXPECT_TRUE(recording.reaches(0.4f, 0.6f));
        source->setVolume(0.5f);
        Speaker::current().setListenerVolume(0.5f);
        // Source and listener volumes multiply: 0.5 * 0.5 * 0.5 = 0.125.
        EXPECT_TRUE(recording.reaches(0.1f, 0.15f));
        source->stop();
        EXPECT_TRUE(recording.reaches(0, 0));
    }
}

TEST(Sound, WithoutADeviceAClipStillLastsItsLength) {
    // SDL has no driver of this name, so no device opens and the clip's end has to come from the
    // passing of time alone.
    setenv("SDL_AUDIODRIVER", "none", 1);
    Speaker::install(openSdlSpeaker());
    Ref<AudioSource> source = Object::create()->add<AudioSource>();
    source->clip = tone("1");
    source->play();
    runSeconds(0.95f);
    EXPECT_TRUE(source->isPlaying());
    runSeconds(0.2f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_ANY_THROW(decodeAsset("broken.mp3", "ID3 but no sound", {}));
}

struct Video : testing::Test {
    struct CountingSpeaker : Speaker {
        // Samples come in interleaved pairs, hence the division by 2. The sum is static because
        // the speaker itself is given away to install.
        void stream(std::span<const std::int16_t> samples) override { seconds += samples.size() / 2.0 / StreamRate; }
        static inline double seconds = 0;
    };

    void SetUp() override {
        // The fade covers 25 frames, one second at ffmpeg's default rate for this source, so red
        // falls from full to none over the whole film.
        Process::run({"ffmpeg", "-f", "lavfi", "-i", "color=red:s=70x40:d=1,fade=out:0:25", "-f", "lavfi", "-i",
                      "sine=d=1:r=22050", file});
        VideoDevice::install(std::make_unique<AvVideoDevice>());
        Speaker::install(std::make_unique<CountingSpeaker>());
    }
    void expectItFadesOutWithItsSound() {
        CountingSpeaker::seconds = 0;
        player->play();
        // Opening takes a while; the picture is examined only once the clock has moved.
        ASSERT_TRUE(waitUntil([&] { return player->time() > 0; }));
        EXPECT_EQ(player->texture()->width(), 70);
        EXPECT_GT(player->texture()->pixels().back().r, 230);
        runSeconds(0.5f);
        EXPECT_NEAR(player->texture()->pixels().back().r, 128, 20);
        // 0.5 + 0.6 seconds is past the film's single second, so it must have stopped by itself.
        runSeconds(0.6f);
        EXPECT_FALSE(player->isPlaying());
        EXPECT_NEAR(CountingSpeaker::seconds, 1, 0.1);
    }

    Path file = Sandbox::folder() / "fade.mp4";
    Ref<VideoPlayer> player = Object::create()->add<VideoPlayer>();
    LoopbackServer server{Sandbox::folder()};
};

TEST_F(Video, PlaysFromAnAddressAndFromAClip) {
    player->url = server.url() + "/fade.mp4";
    expectItFadesOutWithItsSound();
    player->url = "";
    player->clip = assetOf<VideoClip>("fade.mp4", *readFile(file));
    expectItFadesOutWithItsSound();
}

TEST_F(Video, ABrokenOneIsLoggedAndSkipped) {
    writeFile(Sandbox::folder() / "cut.mp4", readFile(file)->substr(0, 900));
    // The last address names the intact film, yet must fail like the others: the player takes no
    // file address.
    for (const std::string& url :
         {server.url() + "/cut.mp4", server.url() + "/missing.mp4", "file://" + file.string()}) {
        const LogCapture log;
        player->url = url;
        player->play();
        EXPECT_TRUE(waitUntil([&] { return !player->isPlaying(); }));
        EXPECT_THAT(log.failures(), testing::ElementsAre(testing::StartsWith("The video cannot be played"))) << url;
    }
}

}  // namespace
}  // namespace engine
