#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "foundation/resources/error_code.h"

namespace game {

/// Bundles that the server keeps compressed: LZMA-alone streams, despite their ending. Safe on any thread.
struct Compress {
    static constexpr const char* Ending = ".7z";

    static bool IsCompressFile(const std::string& name) { return name.find(Ending) != std::string::npos; }
    static std::string GetCompressFileName(const std::string& name) { return name + Ending; }
    static std::string GetDefaultFileName(const std::string& name) { return replaceAll(name, Ending, ""); }

    /// Both leave `output` as it was unless they succeed; an empty one is named after the input.
    /// A missing or damaged input is `Fail`, and so is one that unpacks to more than `limit` bytes: unpacking
    /// goes a block at a time and stops there.
    static emIOOperateCode DecompressFile(const std::string& input, const std::string& output = "",
                                          std::uint64_t limit = std::numeric_limits<std::uint64_t>::max());
    static emIOOperateCode CompressFile(const std::string& input, const std::string& output = "");
};

}  // namespace game
