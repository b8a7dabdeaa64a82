#pragma once

#include <compare>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// 32 lower-case hexadecimal digits.
std::string md5Hex(std::string_view bytes);

/// A content hash.
struct Hash128 {
    std::uint64_t high = 0, low = 0;

    static Hash128 of(std::string_view bytes);
    /// Of a whole file, read a block at a time; nothing when it is missing or cannot be read.
    static std::optional<Hash128> ofFile(const std::filesystem::path& path);
    /// The zero hash when the text is not 32 hexadecimal digits.
    static Hash128 parse(std::string_view text);
    /// 32 lower-case hexadecimal digits.
    std::string text() const;

    auto operator<=>(const Hash128&) const = default;
};

/// `Hash128::of` the bytes added so far, for bytes that arrive in pieces.
class Hash128Builder {
public:
    Hash128Builder();
    ~Hash128Builder();
    Hash128Builder(const Hash128Builder&) = delete;
    Hash128Builder& operator=(const Hash128Builder&) = delete;

    void add(std::string_view bytes);
    Hash128 result() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
