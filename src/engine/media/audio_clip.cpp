/*
 * Measures an MP3 by walking its frame headers, without decoding the sound. `decode` skips a
 * leading ID3 tag, adds up the duration of one frame after another until no whole frame follows,
 * and then keeps the bytes as they came, tag included.
 */
#include "engine/media/audio_clip.h"

#include <optional>

namespace engine {

ENGINE_ASSET(AudioClip, mp3);

namespace {

constexpr std::size_t FrameHeaderSize = 4;

struct Frame {
    std::size_t size;
    double seconds;
};

/// The layer III frame at the front of `bytes`, if one starts there.
std::optional<Frame> frameAt(std::string_view bytes) {
    constexpr int kilobits[2][15] = {{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
                                     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}};
    constexpr int fullRates[] = {44100, 48000, 32000};
    constexpr int rateDivisors[] = {4, 0, 2, 1};  // by version: 2.5, none, 2, 1

    const auto byte = [&](int index) { return static_cast<unsigned char>(bytes[index]); };
    // The sync bits must be set and the layer bits must be 01, which means layer III. The version
    // and checksum bits are left out of the test.
    if (byte(0) != 0xFF || (byte(1) & 0xE6) != 0xE2) return {};
    const int divisor = rateDivisors[byte(1) >> 3 & 3], bitrate = byte(2) >> 4, rateIndex = byte(2) >> 2 & 3;
    if (divisor == 0 || bitrate == 0 || bitrate == 15 || rateIndex == 3) return {};

    const int rate = fullRates[rateIndex] / divisor, samples = divisor == 1 ? 1152 : 576, padding = byte(2) >> 1 & 1;
    // Version 1 at 128 kbit/s and 44100 Hz gives 144 * 128 * 1000 / 44100 = 417 bytes, or 418 with
    // padding, lasting about 26 ms.
    return Frame{static_cast<std::size_t>(samples / 8 * kilobits[divisor == 1][bitrate] * 1000 / rate + padding),
                 static_cast<double>(samples) / rate};
}

std::string_view withoutTag(std::string_view bytes) {
    constexpr std::size_t TagHeaderSize = 10;
    if (!bytes.starts_with("ID3") || bytes.size() < TagHeaderSize) return bytes;
    std::size_t size = 0;
    // Each size byte carries seven bits: 0, 0, 2, 1 is 2 * 128 + 1 = 257, so the sound starts at
    // byte 267.
    for (const char part : bytes.substr(6, 4)) size = size << 7 | (part & 0x7F);
    return bytes.substr(std::min(bytes.size(), TagHeaderSize + size));
}

}  // namespace

void AudioClip::decode(std::string_view bytes, const AssetResolver&) {
    double seconds = 0;
    for (std::string_view rest = withoutTag(bytes); rest.size() >= FrameHeaderSize;) {
        const std::optional<Frame> frame = frameAt(rest);
        // A cut-off last frame or a trailing tag ends the walk and is not counted.
        if (!frame || frame->size > rest.size()) break;
        seconds += frame->seconds;
        rest.remove_prefix(frame->size);
    }
    if (seconds == 0) throw std::runtime_error("not an MP3 sound");
    bytes_ = bytes;
    length_ = static_cast<float>(seconds);
}

}  // namespace engine
