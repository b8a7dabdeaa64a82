/*
 * Plays a video in two phases that `frame` drives: a fetch gathers the whole file, from the clip
 * at once or over HTTP on a worker thread, and then a stream decodes it into the texture. `fetch_`
 * and `stream_` tell the phase, and with both empty the player is stopped. A failure in either
 * phase surfaces as an exception in `advance`, which `frame` logs before it stops the player.
 */
#include "engine/media/video_player.h"

#include <atomic>
#include <thread>

#include "engine/base/log.h"
#include "engine/media/speaker.h"
#include "engine/net/http.h"
#include "engine/runtime/frame_loop.h"
#include "engine/ui/image.h"

namespace engine {

ENGINE_ASSET(VideoClip, mp4);
ENGINE_COMPONENT(VideoPlayer);

/// A video's bytes on their way. The decoder is never given an address, so it never waits for the network.
struct VideoPlayer::Fetch {
    static constexpr std::size_t Largest = 256u << 20;

    explicit Fetch(const VideoClip& clip) : bytes(clip.bytes), done(true) {}
    explicit Fetch(std::string url) : worker([this, url](std::stop_token stop) { run(url, stop); }) {}

    void run(const std::string& url, std::stop_token stop) {
        const HttpReceiver receiver{[](const HttpResponse& response) { return response.status == httpStatus::Ok; },
                                    [&](std::string_view block) { return bytes.append(block).size() <= Largest; }};
        const HttpResult result = httpGet({.url = url}, receiver, stop);
        if (result.outcome != HttpOutcome::Complete) error = url + " was not served. " + result.error;
        // Set last: `advance` touches `bytes` and `error` only after it has seen this flag.
        done = true;
    }

    std::string bytes, error;
    std::atomic<bool> done = false;
    // Declared last, so it starts after the other members exist and is stopped and joined before
    // they are destroyed.
    std::jthread worker;
};

VideoPlayer::VideoPlayer() { clearTexture(); }
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::created() {
    if (Ref<Image> image = object().get<Image>()) image->setPicture(texture_);
}

void VideoPlayer::clearTexture() { texture_->resize(16, 9, {0, 0, 0, 255}); }

void VideoPlayer::play() {
    stop();
    time_ = 0;
    fetch_ = clip ? std::make_unique<Fetch>(*clip) : std::make_unique<Fetch>(url);
}

void VideoPlayer::stop() {
    // The speaker has a single stream for all, so it is cleared only if this player had got as far
    // as decoding.
    if (stream_) Speaker::current().clearStream();
    fetch_.reset();
    stream_.reset();
}

void VideoPlayer::frame() {
    try {
        advance();
    } catch (const std::exception& failure) {
        Log::error(std::string("The video cannot be played: ") + failure.what());
        stop();
    }
}

void VideoPlayer::advance() {
    // Comes before the opening below, so fetching takes no playing time and a new stream starts at
    // 0.
    if (stream_) time_ += Time::realDelta();
    if (fetch_ && fetch_->done) {
        if (!fetch_->error.empty()) throw std::runtime_error(fetch_->error);
        stream_ = VideoDevice::current().open(std::move(fetch_->bytes));
        fetch_.reset();
    }
    if (stream_ && !stream_->advance(time_, *texture_)) stream_.reset();
}

}  // namespace engine
