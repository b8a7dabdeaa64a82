#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/date_time.h"

namespace engine {

/// One argument of `format`.
struct FormatArgument {
    template <class T>
    requires std::integral<T> || std::is_enum_v<T> FormatArgument(T number)
        : value(static_cast<std::int64_t>(number)) {}
    FormatArgument(bool flag) : value(std::string_view(flag ? "True" : "False")) {}
    FormatArgument(float number) : value(number) {}
    FormatArgument(double number) : value(number) {}
    FormatArgument(const char* text) : value(std::string_view(text)) {}
    FormatArgument(std::string_view text) : value(text) {}
    FormatArgument(const std::string& text) : value(std::string_view(text)) {}
    FormatArgument(DateTime moment) : value(moment) {}

    std::variant<std::int64_t, float, double, std::string_view, DateTime> value;
};

std::string formatList(std::string_view pattern, std::initializer_list<FormatArgument> arguments);

/// Fills the numbered places of a pattern, whatever the locale.
///
///     {0}        as it is; a float in its shortest form
///     {0:00}     at least that many digits      {0:0.000}  that many decimals     {0:0.##}  at most that many
///     {0:F2}     that many decimals             {0:P}      a percentage           {0:D3}    at least that many digits
///     {0:HH:mm}  a date, as `DateTime::text`    {{ and }}  a brace
///
/// A half rounds away from zero. Patterns come from tables, so a place with no argument stays as written.
template <class... Arguments>
std::string format(std::string_view pattern, const Arguments&... arguments) {
    return formatList(pattern, {FormatArgument(arguments)...});
}

}  // namespace engine
