#pragma once

#include "engine/media/video_device.h"

namespace engine {

/// Decodes MP4 videos with libav. It needs no display.
class AvVideoDevice final : public VideoDevice {
public:
    std::unique_ptr<VideoStream> open(std::string bytes) override;
};

}  // namespace engine
