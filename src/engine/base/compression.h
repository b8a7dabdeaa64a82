#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The same bytes always give the same stream.
std::string gzip(std::string_view bytes);
/// Nothing when the stream is damaged, cut short or would grow beyond `limit` bytes.
std::optional<std::string> gunzip(std::string_view stream, std::size_t limit = 256u << 20);

/// LZMA-alone: 5 property bytes, the decoded length in 8 little-endian bytes, the raw stream.
std::string lzmaCompress(std::string_view bytes);
/// Nothing when the stream is damaged, cut short or would grow beyond `limit` bytes.
std::optional<std::string> lzmaDecompress(std::string_view stream, std::size_t limit = 1024u << 20);

enum class Unpacked { Done, Damaged, TooLarge };
/// Decodes an LZMA-alone file into `output` a block at a time, so that memory stays flat, and gives up as soon
/// as the decoded bytes would pass `limit`. `output` (which may be `input`) changes only when it is `Done`.
/// Throws std::system_error when the output cannot be written.
Unpacked lzmaDecompressFile(const std::filesystem::path& input, const std::filesystem::path& output,
                            std::uint64_t limit);

}  // namespace engine
