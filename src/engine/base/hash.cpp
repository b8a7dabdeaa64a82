#include "engine/base/hash.h"

#include <fmt/format.h>
#include <md5.h>
#include <xxhash.h>

#include <charconv>

namespace engine {

std::string md5Hex(std::string_view bytes) {
    char digits[MD5_DIGEST_STRING_LENGTH];
    return MD5Data(reinterpret_cast<const std::uint8_t*>(bytes.empty() ? "" : bytes.data()), bytes.size(), digits);
}

Hash128 Hash128::of(std::string_view bytes) {
    const XXH128_hash_t hash = XXH3_128bits(bytes.data(), bytes.size());
    return {hash.high64, hash.low64};
}

Hash128 Hash128::parse(std::string_view text) {
    constexpr std::size_t HalfDigits = 16;
    const auto readHalf = [](const char* digits, std::uint64_t& half) {
        return std::from_chars(digits, digits + HalfDigits, half, 16).ptr == digits + HalfDigits;
    };
    Hash128 hash;
    const bool valid = text.size() == 2 * HalfDigits && readHalf(text.data(), hash.high) &&
                       readHalf(text.data() + HalfDigits, hash.low);
    return valid ? hash : Hash128{};
}

std::string Hash128::text() const { return fmt::format("{:016x}{:016x}", high, low); }

}  // namespace engine
