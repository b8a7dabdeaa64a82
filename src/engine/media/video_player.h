#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/media/video_device.h"
#include "engine/runtime/object.h"

namespace engine {

/// A video: an ".mp4".
class VideoClip final : public TextAsset {};

/// Plays a video with its sound into a texture, which an `Image` on the same object shows. A video that
/// cannot be fetched or decoded is logged and ends there.
class VideoPlayer final : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    /// What `play` plays: the clip, or without one the http or https address.
    std::shared_ptr<VideoClip> clip;
    std::string url;

    void play();
    /// The last frame stays in the texture.
    void stop();
    /// Also while the address is being fetched.
    bool isPlaying() const { return fetch_ || stream_; }
    /// Seconds played.
    double time() const { return time_; }

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    /// Turns the texture black.
    void clearTexture();

    void fields(Fields& f) override { ENGINE_FIELDS(f, clip, url); }
    void created() override;
    void frame() override;
    void disabled() override { stop(); }

private:
    struct Fetch;

    void advance();

    std::shared_ptr<Texture> texture_ = std::make_shared<Texture>();
    std::unique_ptr<Fetch> fetch_;
    std::unique_ptr<VideoStream> stream_;
    double time_ = 0;
};

}  // namespace engine
