#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// 32 lower-case hexadecimal digits.
std::string md5Hex(std::string_view bytes);

/// A content hash.
struct Hash128 {
    std::uint64_t high = 0, low = 0;

    static Hash128 of(std::string_view bytes);
    /// The zero hash when the text is not 32 hexadecimal digits.
    static Hash128 parse(std::string_view text);
    /// 32 lower-case hexadecimal digits.
    std::string text() const;

    auto operator<=>(const Hash128&) const = default;
};

}  // namespace engine
