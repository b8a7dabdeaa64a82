/*
 * Plays an MP4 held in memory: libav reads packets through callbacks over the bytes, and one
 * decoder each handles picture and sound. A call to `advance` first reads until the sound is far
 * enough ahead, handing it to the speaker at once and queueing picture packets still compressed.
 * It then decodes pictures up to the asked time and copies the latest into the texture. One
 * picture is held decoded in advance, which is how the end is noticed. Failed checks throw
 * `std::runtime_error`.
 */
#include "desktop/av_video.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <deque>
#include <stdexcept>

#include "engine/media/speaker.h"

namespace engine {

namespace {

/// How far the sound is decoded ahead of the picture, so that a slow frame does not interrupt it.
constexpr double SoundLeadSeconds = 0.5;

// Adapts libav's release functions, which take the address of a pointer, to `std::unique_ptr`. The
// parameter is a copy, so it has an address to pass.
template <class T, void (*release)(T**)>
struct Releaser {
    void operator()(T* owned) const { release(&owned); }
};
template <class T, void (*release)(T**)>
using Owned = std::unique_ptr<T, Releaser<T, release>>;
using Packet = Owned<AVPacket, av_packet_free>;
using Frame = Owned<AVFrame, av_frame_free>;

void require(bool holds, const char* problem) {
    if (!holds) throw std::runtime_error(problem);
}

// Freeing the context leaves its buffer allocated, so the buffer goes first. It is reached through
// the context because libav may have replaced the one given at creation.
void releaseInput(AVIOContext** input) {
    av_freep(&(*input)->buffer);
    avio_context_free(input);
}

/// A container read from memory.
class Container {
public:
    explicit Container(std::string bytes) : bytes_(std::move(bytes)) {
        constexpr int BufferSize = 1 << 15;
        auto* buffer = static_cast<unsigned char*>(av_malloc(BufferSize));
        // The callbacks get `this`, so the container must stay at its address while libav uses it.
        input_.reset(avio_alloc_context(buffer, BufferSize, 0, this, read, nullptr, seek));
        AVFormatContext* format = avformat_alloc_context();
        format->pb = input_.get();
        // One format only: others, such as play lists, can name further files to open.
        require(avformat_open_input(&format, "", av_find_input_format("mp4"), nullptr) >= 0, "it is not an MP4 file");
        // Owned only from here on: when opening fails, libav has already freed the format context
        // itself.
        format_.reset(format);
    }

    AVFormatContext* get() const { return format_.get(); }

    /// Null at the end.
    Packet nextPacket() {
        Packet packet(av_packet_alloc());
        return av_read_frame(get(), packet.get()) >= 0 ? std::move(packet) : nullptr;
    }

private:
    static int read(void* container, std::uint8_t* buffer, int size) {
        auto& self = *static_cast<Container*>(container);
        // `copy` stops at the end of the bytes: with 100 bytes, position 90 and room for 32768 it
        // gives 10, and the next call gives 0, which is reported as the end. It would throw for a
        // position beyond the size, which `seek` rules out.
        const std::size_t count = self.bytes_.copy(reinterpret_cast<char*>(buffer), size, self.position_);
        self.position_ += count;
        return count > 0 ? static_cast<int>(count) : AVERROR_EOF;
    }
    static std::int64_t seek(void* container, std::int64_t offset, int whence) {
        auto& self = *static_cast<Container*>(container);
        // A question about the total length; the position stays.
        if (whence == AVSEEK_SIZE) return std::ssize(self.bytes_);
        if (whence != SEEK_SET || offset < 0 || offset > std::ssize(self.bytes_)) return -1;
        self.position_ = offset;
        return offset;
    }

    std::string bytes_;
    std::size_t position_ = 0;
    // Declared before `format_`, so that it is destroyed after the format context that reads
    // through it.
    Owned<AVIOContext, releaseInput> input_;
    Owned<AVFormatContext, avformat_close_input> format_;
};

/// The decoder of a container's picture or sound; false when it has none.
class Track {
public:
    Track(const Container& container, AVMediaType type) {
        const AVCodec* codec = nullptr;
        const int index = av_find_best_stream(container.get(), type, -1, -1, &codec, 0);
        // Also negative when libav has no decoder for the stream, so a film whose sound cannot be
        // decoded plays silently.
        if (index < 0) return;
        // The stream belongs to the container, which must therefore outlive the track.
        stream_ = container.get()->streams[index];
        decoder_.reset(avcodec_alloc_context3(codec));
        avcodec_parameters_to_context(decoder_.get(), stream_->codecpar);
        require(avcodec_open2(decoder_.get(), codec, nullptr) >= 0, "its codec cannot be opened");
    }

    explicit operator bool() const { return stream_ != nullptr; }
    bool owns(const AVPacket& packet) const { return stream_ && packet.stream_index == stream_->index; }
    // Stamps count units of the stream's time base: 45000 at 1/90000 is 0.5 seconds.
    double seconds(std::int64_t stamp) const { return static_cast<double>(stamp) * av_q2d(stream_->time_base); }

    /// Null says that no more will come.
    void feed(const AVPacket* packet) { require(avcodec_send_packet(decoder_.get(), packet) >= 0, "it is damaged"); }
    /// Null when it needs to be fed.
    Frame take() {
        Frame frame(av_frame_alloc());
        return avcodec_receive_frame(decoder_.get(), frame.get()) >= 0 ? std::move(frame) : nullptr;
    }

private:
    AVStream* stream_ = nullptr;
    Owned<AVCodecContext, avcodec_free_context> decoder_;
};

class AvStream final : public VideoStream {
public:
    explicit AvStream(std::string bytes)
        : container_(std::move(bytes)),
          picture_(container_, AVMEDIA_TYPE_VIDEO),
          sound_(container_, AVMEDIA_TYPE_AUDIO) {
        require(bool(picture_), "it has no picture");
        // From here on `next_` is the earliest picture not yet shown, or null after the last.
        next_ = decodePicture();
        require(next_ != nullptr, "it has no frames");
    }

    bool advance(double seconds, Texture& picture) override {
        while (sound_ && soundSeconds_ < seconds + SoundLeadSeconds && readPacket()) continue;
        // Skips pictures that are already out of date. With frames at 0, 0.04 and 0.08, a first
        // call for 0.05 shows the one at 0.04 and keeps 0.08. A call for 0.08 then shows the last
        // and answers false. When nothing is due, the texture stays as it is.
        Frame due;
        while (next_ && picture_.seconds(next_->best_effort_timestamp) <= seconds)
            due = std::exchange(next_, decodePicture());
        if (due) show(*due, picture);
        return next_ != nullptr;
    }

private:
    /// Plays sound and sets pictures aside, still compressed. False at the end.
    bool readPacket() {
        Packet packet = container_.nextPacket();
        if (!packet) return false;
        if (sound_.owns(*packet)) {
            sound_.feed(packet.get());
            while (const Frame frame = sound_.take()) play(*frame);
        } else if (picture_.owns(*packet)) {
            waiting_.push_back(std::move(packet));
        }
        // Packets of other streams are dropped, but reading goes on.
        return true;
    }

    // Asks the decoder first and feeds it only when it has nothing to give, as it may refuse
    // packets while frames wait. Reading on for a picture packet can also play sound that lies
    // before it in the file.
    Frame decodePicture() {
        for (;;) {
            if (Frame frame = picture_.take(); frame || drained_) return frame;
            while (waiting_.empty() && readPacket()) continue;
            // With no packet left, null is fed once to bring out the frames still held back.
            // `drained_` then ends the loop at the next empty answer, since feeding after that
            // would fail.
            drained_ = waiting_.empty();
            picture_.feed(drained_ ? nullptr : waiting_.front().get());
            if (!drained_) waiting_.pop_front();
        }
    }

    void show(const AVFrame& frame, Texture& picture) {
        const int width = frame.width, height = frame.height;
        // The call reuses the old scaler if size and format are unchanged, and otherwise frees it.
        // Ownership is released first so that it is not freed twice.
        scaler_.reset(sws_getCachedContext(scaler_.release(), width, height, static_cast<AVPixelFormat>(frame.format),
                                           width, height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        require(scaler_ != nullptr, "its colours cannot be converted");
        // The scaler may write past the end of a row, so it gets a frame with room to spare.
        const Frame converted(av_frame_alloc());
        require(sws_scale_frame(scaler_.get(), converted.get(), &frame) >= 0, "its colours cannot be converted");

        if (picture.width() != width || picture.height() != height) picture.resize(width, height, {});
        const std::span<Texture::Pixel> pixels = picture.edit();
        // Copied row by row, because `linesize` may exceed the four bytes per pixel that the width
        // needs.
        for (int row = 0; row < height; ++row) {
            const auto* from =
                reinterpret_cast<const Texture::Pixel*>(converted->data[0] + row * converted->linesize[0]);
            std::copy_n(from, width, pixels.begin() + row * width);
        }
    }

    // Converts to 16-bit stereo at the speaker's rate. The resampler sets itself up from the first
    // pair of frames.
    void play(const AVFrame& frame) {
        const Frame converted(av_frame_alloc());
        av_channel_layout_default(&converted->ch_layout, 2);
        converted->sample_rate = Speaker::StreamRate;
        converted->format = AV_SAMPLE_FMT_S16;
        require(swr_convert_frame(resampler_.get(), converted.get(), &frame) >= 0, "its sound cannot be converted");
        // Samples are counted per channel, so the interleaved data holds twice as many values.
        const std::size_t pairs = converted->nb_samples;
        Speaker::current().stream({reinterpret_cast<const std::int16_t*>(converted->data[0]), pairs * 2});
        soundSeconds_ += static_cast<double>(pairs) / Speaker::StreamRate;
    }

    // The order matters: the tracks are built from the container and destroyed before it.
    Container container_;
    Track picture_, sound_;
    std::unique_ptr<SwsContext, void (*)(SwsContext*)> scaler_{nullptr, sws_freeContext};
    Owned<SwrContext, swr_free> resampler_{swr_alloc()};
    std::deque<Packet> waiting_;
    Frame next_;
    // Length of the sound handed to the speaker so far, counted in converted samples rather than
    // taken from time stamps.
    double soundSeconds_ = 0;
    bool drained_ = false;
};

}  // namespace

// Throws when the bytes are no MP4 or hold no picture that can be decoded. The log level applies
// to libav in the whole process.
std::unique_ptr<VideoStream> AvVideoDevice::open(std::string bytes) {
    av_log_set_level(AV_LOG_QUIET);
    return std::make_unique<AvStream>(std::move(bytes));
}

}  // namespace engine
