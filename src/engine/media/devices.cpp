/*
 * Gives the speaker and the video device one slot each for the whole process. While a slot is
 * empty, the next use fills it with the base: a silent speaker, or a video device whose `open`
 * throws.
 */
#include "engine/host/device_slot.h"
#include "engine/media/speaker.h"
#include "engine/media/video_device.h"

namespace engine {

Speaker& Speaker::current() { return detail::DeviceSlot<Speaker>::current(); }
void Speaker::install(std::unique_ptr<Speaker> speaker) { detail::DeviceSlot<Speaker>::installed = std::move(speaker); }

VideoDevice& VideoDevice::current() { return detail::DeviceSlot<VideoDevice>::current(); }
void VideoDevice::install(std::unique_ptr<VideoDevice> device) {
    detail::DeviceSlot<VideoDevice>::installed = std::move(device);
}

std::unique_ptr<VideoStream> VideoDevice::open(std::string) { throw std::runtime_error("there is no video device"); }

}  // namespace engine
