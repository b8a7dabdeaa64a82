#pragma once

#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace engine {

/// One video being decoded.
class VideoStream {
public:
    virtual ~VideoStream() = default;

    /// Puts the frame that is due `seconds` after the start into `picture`, and streams the sound that goes
    /// with it to the speaker. False once the video has ended. Throws when it is damaged.
    virtual bool advance(double seconds, Texture& picture) = 0;
};

/// The device that decodes videos. The base knows no format. Main thread only.
class VideoDevice {
public:
    static VideoDevice& current();
    static void install(std::unique_ptr<VideoDevice> device);

    virtual ~VideoDevice() = default;

    /// Throws when the bytes are no video that it can play.
    virtual std::unique_ptr<VideoStream> open(std::string bytes);
};

}  // namespace engine
