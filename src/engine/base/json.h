#pragma once

#include <string>
#include <string_view>

#include "engine/base/fields.h"

/// JSON text for anything that can be a field (fields.h), without the JSON library's header.
namespace engine {

std::string writeJson(Field value);
void readJson(std::string_view text, Field value);

/// Compact, with a record's fields in listed order.
template <class T>
std::string toJson(const T& value) {
    return writeJson(Field(const_cast<T&>(value)));
}

/// Unknown members are ignored and missing ones keep their constructed values. Throws `ReadError` when
/// the text is not JSON or a value has the wrong type. A byte-order mark is accepted.
template <class T>
T fromJson(std::string_view text) {
    T value{};
    readJson(text, Field(value));
    return value;
}

}  // namespace engine
