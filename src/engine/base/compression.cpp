/*
 * Packs and unpacks gzip and LZMA data. The in-memory functions set up a codec stream, leave its
 * cleanup to a guard and let `pump` run it into a growing string. `lzmaDecompressFile` has its own
 * loop, which moves pieces of 64 KiB from file to file. Unpacking reports bad input through the
 * return value, while packing throws. Limits are checked piece by piece, before the output is
 * kept.
 */
#include "engine/base/compression.h"

#define ZLIB_CONST
#include <lzma.h>
#include <zlib.h>

#include "engine/base/files.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <stdexcept>

namespace engine {

namespace {

constexpr std::size_t NoLimit = std::numeric_limits<std::size_t>::max();
// In zlib, adding 16 to the window bits selects the gzip wrapper instead of the zlib one.
constexpr int GzipWindow = MAX_WBITS + 16;
constexpr int ZlibMemoryLevel = 8;
// The .lzma header has one byte of properties and four of dictionary size before the eight-byte
// length.
constexpr std::size_t LzmaLengthOffset = 5;
// The header states the dictionary size, so the decoder's memory is capped; a stream that needs
// more is treated as damaged.
constexpr std::uint64_t LzmaMemoryLimit = 256u << 20;

enum class Progress { More, Finished, Failed };

/// Runs a zlib or LZMA stream, whose members have the same names, over all of `input`.
template <class Stream, class Step>
std::optional<std::string> pump(Stream& stream, std::string_view input, std::size_t limit, Step step) {
    // zlib counts input in an `unsigned int`, so longer input is refused rather than cut.
    if (input.size() > std::numeric_limits<decltype(stream.avail_in)>::max()) return std::nullopt;
    stream.next_in = reinterpret_cast<const std::uint8_t*>(input.data());
    stream.avail_in = static_cast<decltype(stream.avail_in)>(input.size());

    std::string output;
    char buffer[1 << 16];
    for (Progress progress = Progress::More; progress != Progress::Finished;) {
        stream.next_out = reinterpret_cast<std::uint8_t*>(buffer);
        stream.avail_out = sizeof buffer;
        progress = step();
        const std::size_t count = sizeof buffer - stream.avail_out;
        // `output` never exceeds `limit`, so the subtraction cannot wrap. With a limit of 100000,
        // a first full piece leaves 34464, and a second piece longer than that ends the run. Input
        // that is cut short stops making progress, which both libraries report as an error.
        if (progress == Progress::Failed || count > limit - output.size()) return std::nullopt;
        output.append(buffer, count);
    }
    return output;
}

Progress zlibProgress(int code) {
    return code == Z_OK ? Progress::More : code == Z_STREAM_END ? Progress::Finished : Progress::Failed;
}

std::optional<std::string> pumpLzma(lzma_stream& stream, std::string_view input, std::size_t limit) {
    const std::unique_ptr<lzma_stream, void (*)(lzma_stream*)> closer(&stream, lzma_end);
    return pump(stream, input, limit, [&] {
        const lzma_ret code = lzma_code(&stream, LZMA_FINISH);
        return code == LZMA_OK ? Progress::More : code == LZMA_STREAM_END ? Progress::Finished : Progress::Failed;
    });
}

}  // namespace

std::string gzip(std::string_view bytes) {
    constexpr int QuickLevel = 2;  // a save is written within one frame
    z_stream stream{};
    if (deflateInit2(&stream, QuickLevel, Z_DEFLATED, GzipWindow, ZlibMemoryLevel, Z_DEFAULT_STRATEGY)) {
        throw std::bad_alloc();
    }
    const std::unique_ptr<z_stream, int (*)(z_stream*)> closer(&stream, deflateEnd);
    return pump(stream, bytes, NoLimit, [&] { return zlibProgress(deflate(&stream, Z_FINISH)); }).value();
}

std::optional<std::string> gunzip(std::string_view bytes, std::size_t limit) {
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindow) != Z_OK) return std::nullopt;
    const std::unique_ptr<z_stream, int (*)(z_stream*)> closer(&stream, inflateEnd);
    return pump(stream, bytes, limit, [&] { return zlibProgress(inflate(&stream, Z_NO_FLUSH)); });
}

// The dictionary starts at the preset's 8 MiB and is halved while half of it would still hold the
// input: 100000 bytes end up with 131072.
std::string lzmaCompress(std::string_view bytes) {
    lzma_options_lzma options;
    lzma_lzma_preset(&options, LZMA_PRESET_DEFAULT);
    // A dictionary larger than the input only costs memory, here and when decoding.
    while (options.dict_size / 2 >= std::max<std::size_t>(bytes.size(), LZMA_DICT_SIZE_MIN)) options.dict_size /= 2;

    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_alone_encoder(&stream, &options) != LZMA_OK) throw std::bad_alloc();
    std::string packed = pumpLzma(stream, bytes, NoLimit).value();
    // The encoder leaves the length unknown.
    const std::uint64_t length = bytes.size();
    for (std::size_t i = 0; i < sizeof length; ++i) packed[LzmaLengthOffset + i] = static_cast<char>(length >> 8 * i);
    return packed;
}

std::optional<std::string> lzmaDecompress(std::string_view bytes, std::size_t limit) {
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_alone_decoder(&stream, LzmaMemoryLimit) != LZMA_OK) return std::nullopt;
    return pumpLzma(stream, bytes, limit);
}

Unpacked lzmaDecompressFile(const std::filesystem::path& input, const std::filesystem::path& output,
                            std::uint64_t limit) {
    std::ifstream source(input, std::ios::binary);
    if (!source) return Unpacked::Damaged;
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_alone_decoder(&stream, LzmaMemoryLimit) != LZMA_OK) return Unpacked::Damaged;
    const std::unique_ptr<lzma_stream, void (*)(lzma_stream*)> closer(&stream, lzma_end);

    FileWriter target(output);
    std::uint64_t written = 0;
    std::string in(1 << 16, '\0'), out(1 << 16, '\0');
    for (lzma_action action = LZMA_RUN;;) {
        // Refills only when the decoder has used up its input. The end of the source switches to
        // `LZMA_FINISH`, after which missing data makes the decoder fail instead of asking for
        // more.
        if (stream.avail_in == 0 && action == LZMA_RUN) {
            source.read(in.data(), std::ssize(in));
            if (source.bad()) return Unpacked::Damaged;
            stream.next_in = reinterpret_cast<const std::uint8_t*>(in.data());
            stream.avail_in = static_cast<std::size_t>(source.gcount());
            if (source.eof()) action = LZMA_FINISH;
        }
        stream.next_out = reinterpret_cast<std::uint8_t*>(out.data());
        stream.avail_out = out.size();
        const lzma_ret code = lzma_code(&stream, action);
        const std::size_t count = out.size() - stream.avail_out;
        if (count > limit - written) return Unpacked::TooLarge;
        written += count;
        // The call that returns `LZMA_STREAM_END` can still deliver bytes, so they are written
        // before the code is looked at.
        target.write(std::string_view(out).substr(0, count));
        if (code == LZMA_STREAM_END) break;
        if (code != LZMA_OK) return Unpacked::Damaged;
    }
    // Reached only after the end of the stream; the earlier returns leave the target uncommitted.
    target.commit();
    return Unpacked::Done;
}

}  // namespace engine
