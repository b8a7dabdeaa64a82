#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// How tables and bundle files are made unreadable to a casual look. It is no protection against a determined one.
namespace engine::scramble {

/// A scrambled bundle has `Marker` at `MarkerAt`; the bytes that belong there are kept at `KeptAt`.
inline constexpr std::string_view Marker = "T.z";
inline constexpr std::size_t MarkerAt = 128, KeptAt = 14;
/// The part of a bundle that is XORed with the key. A file no longer than `End` is never restored.
inline constexpr std::size_t Begin = 64, End = 576;

/// The setting `scrambleKey`. Throws when it is empty.
std::string key();

/// Every byte XORed with the key: scrambles a table, and restores a scrambled one.
std::string table(std::string bytes);
/// Scrambles a plain bundle, which must be longer than `End`.
std::string bundle(std::string bytes);

}  // namespace engine::scramble
