/*
 * Computes MD5 digits and 128-bit XXH3 hashes. Hash128::ofFile feeds a file through Hash128Builder
 * in blocks and gets the same hash as Hash128::of over all its bytes, while parse reads back what
 * text writes.
 */
#include "engine/base/hash.h"

#include <fmt/format.h>
#include <md5.h>
#include <xxhash.h>

#include <charconv>
#include <fstream>
#include <new>

namespace engine {

std::string md5Hex(std::string_view bytes) {
    char digits[MD5_DIGEST_STRING_LENGTH];
    // An empty view may hold a null pointer, so a real address is passed instead.
    return MD5Data(reinterpret_cast<const std::uint8_t*>(bytes.empty() ? "" : bytes.data()), bytes.size(), digits);
}

Hash128 Hash128::of(std::string_view bytes) {
    const XXH128_hash_t hash = XXH3_128bits(bytes.data(), bytes.size());
    return {hash.high64, hash.low64};
}

std::optional<Hash128> Hash128::ofFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // On some platforms a folder opens as a stream without an error, so it is tested for
    // separately.
    if (!file || std::filesystem::is_directory(path)) return std::nullopt;
    Hash128Builder hash;
    std::string block(1 << 16, '\0');
    while (file) {
        file.read(block.data(), std::ssize(block));
        // The last read usually falls short and sets the fail bit, but gcount still tells how many
        // bytes have to be hashed.
        hash.add(std::string_view(block).substr(0, static_cast<std::size_t>(file.gcount())));
    }
    // Stopping before the end means a read error, and a hash of part of the file must not pass for
    // the whole.
    if (!file.eof()) return std::nullopt;
    return hash.result();
}

Hash128 Hash128::parse(std::string_view text) {
    constexpr std::size_t HalfDigits = 16;
    const auto readHalf = [](const char* digits, std::uint64_t& half) {
        return std::from_chars(digits, digits + HalfDigits, half, 16).ptr == digits + HalfDigits;
    };
    Hash128 hash;
    const bool valid = text.size() == 2 * HalfDigits && readHalf(text.data(), hash.high) &&
                       readHalf(text.data() + HalfDigits, hash.low);
    // The high half may already be filled when the low one fails, hence the fresh zero hash.
    return valid ? hash : Hash128{};
}

std::string Hash128::text() const { return fmt::format("{:016x}{:016x}", high, low); }

struct Hash128Builder::State {
    XXH3_state_t* xxh = XXH3_createState();
};

Hash128Builder::Hash128Builder() : state_(std::make_unique<State>()) {
    if (!state_->xxh || XXH3_128bits_reset(state_->xxh) != XXH_OK) throw std::bad_alloc();
}

Hash128Builder::~Hash128Builder() { XXH3_freeState(state_->xxh); }

void Hash128Builder::add(std::string_view bytes) {
    if (!bytes.empty()) XXH3_128bits_update(state_->xxh, bytes.data(), bytes.size());
}

Hash128 Hash128Builder::result() const {
    const XXH128_hash_t hash = XXH3_128bits_digest(state_->xxh);
    return {hash.high64, hash.low64};
}

}  // namespace engine
