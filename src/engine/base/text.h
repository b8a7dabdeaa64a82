#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Text is UTF-8 in a std::string. So are bytes: a file's content, a response's body.
namespace engine {

/// Only ASCII letters change.
std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);
/// Without the ASCII white space at both ends.
std::string_view trim(std::string_view text);
/// Every piece, empty ones included: an empty text gives one.
std::vector<std::string> split(std::string_view text, char separator);
std::string join(std::span<const std::string> pieces, std::string_view separator);
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);
std::string_view withoutByteOrderMark(std::string_view text);

/// The whole text as a decimal number; a sign and surrounding blanks are allowed. Nothing when it is
/// not one, does not fit or is not finite.
std::optional<int> parseInt(std::string_view text);
std::optional<std::int64_t> parseInt64(std::string_view text);
std::optional<float> parseFloat(std::string_view text);

/// A malformed sequence reads as U+FFFD.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view characters);
int characterCount(std::string_view text);
std::string firstCharacters(std::string_view text, int count);

}  // namespace engine
