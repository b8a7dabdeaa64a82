#pragma once

// The second half of fields.h, which is the header to include.

#include "engine/base/text.h"

namespace engine {

namespace detail {

constexpr std::size_t countNames(std::string_view list) {
    std::size_t count = 1;
    for (char c : list) count += c == ',';
    return count;
}

template <std::size_t Count>
constexpr std::array<std::string_view, Count> splitNames(std::string_view list) {
    std::array<std::string_view, Count> names;
    for (std::string_view& name : names) {
        std::size_t length = 0;
        while (length < list.size() && list[length] != ',') ++length;
        name = list.substr(0, length);
        list.remove_prefix(length < list.size() ? length + 1 : length);
        while (name.front() == ' ') name.remove_prefix(1);
        while (name.back() == ' ' || name.back() == '_') name.remove_suffix(1);
    }
    return names;
}

template <class... Values>
void listFields(Fields& fields, const std::array<std::string_view, sizeof...(Values)>& names, Values&... values) {
    std::size_t index = 0;
    (fields(names[index++], values), ...);
}

template <class T>
T narrowed(std::int64_t value) {
    if (!std::in_range<T>(value)) throw ReadError("the number is out of range");
    return static_cast<T>(value);
}

template <class Range>
void writeList(const Range& values, ValueWriter& writer) {
    writer.beginList();
    for (const typename Range::value_type& value : values) FieldCodec<typename Range::value_type>::write(value, writer);
    writer.endList();
}

}  // namespace detail

/// Declares a codec whose two functions are defined in a source file.
#define ENGINE_FIELD_CODEC(Type, Kind)                             \
    template <>                                                    \
    struct FieldCodec<Type> {                                      \
        static constexpr FieldKind kind = FieldKind::Kind;         \
        static void read(Type& value, const ValueReader& reader);  \
        static void write(const Type& value, ValueWriter& writer); \
    }

ENGINE_FIELD_CODEC(bool, Bool);
ENGINE_FIELD_CODEC(float, Float);
ENGINE_FIELD_CODEC(double, Float);
ENGINE_FIELD_CODEC(std::string, Text);  // null reads as empty
ENGINE_FIELD_CODEC(DateTime, Other);    // ISO 8601
// Vectors are written as {"x":…,"y":…} and also read from [x, y, …] or from one number for all parts.
ENGINE_FIELD_CODEC(Vec2, Other);
ENGINE_FIELD_CODEC(Vec3, Other);
ENGINE_FIELD_CODEC(Vec4, Other);
ENGINE_FIELD_CODEC(Quat, Other);   // {"x","y","z","w"}; also read from [x, y, z] in degrees
ENGINE_FIELD_CODEC(Color, Other);  // [r, g, b, a] or [r, g, b]; also read from "#rrggbb" and "#rrggbbaa"

template <std::integral T>
struct FieldCodec<T> {
    static constexpr FieldKind kind = FieldKind::Int;
    static void read(T& value, const ValueReader& reader) { value = detail::narrowed<T>(reader.integer()); }
    static void write(const T& value, ValueWriter& writer) { writer.integer(static_cast<std::int64_t>(value)); }
};

/// Written as its number, read from a number or a name. Any number is accepted, so the enumeration needs
/// a fixed underlying type, and code that indexes by it must check.
template <class T>
requires std::is_enum_v<T>
struct FieldCodec<T> {
    using Number = std::underlying_type_t<T>;
    static constexpr FieldKind kind = FieldKind::Enum;

    static void read(T& value, const ValueReader& reader) {
        value = reader.isText() ? named(reader.text()) : static_cast<T>(detail::narrowed<Number>(reader.integer()));
    }
    static void write(const T& value, ValueWriter& writer) { writer.integer(static_cast<std::int64_t>(value)); }

    static T named(const std::string& name) {
        if constexpr (requires { enumNames(T{}); }) {
            for (const auto& member : enumNames(T{})) {
                if (member.name == name) return member.value;
            }
        }
        if (auto number = parseInt64(name)) return static_cast<T>(detail::narrowed<Number>(*number));
        throw ReadError("unknown name \"" + name + "\"");
    }
};

template <Record T>
struct FieldCodec<T> {
    static constexpr FieldKind kind = FieldKind::Other;
    static void read(T& value, const ValueReader& reader) {
        reader.record([&](Fields& fields) { value.fields(fields); });
    }
    static void write(const T& value, ValueWriter& writer) {
        writer.record([&](Fields& fields) { const_cast<T&>(value).fields(fields); });
    }
};

/// Null reads as empty.
template <class T>
struct FieldCodec<std::vector<T>> {
    static constexpr FieldKind kind = FieldKind::List;
    static void read(std::vector<T>& values, const ValueReader& reader) {
        values.clear();
        if (reader.isNull()) return;
        reader.elements([&](const ValueReader& element) {
            T value{};
            FieldCodec<T>::read(value, element);
            values.push_back(std::move(value));
        });
    }
    static void write(const std::vector<T>& values, ValueWriter& writer) { detail::writeList(values, writer); }
};

/// A shorter list leaves the last elements as they are; the end of a longer one is dropped.
template <class T, std::size_t Count>
struct FieldCodec<std::array<T, Count>> {
    static constexpr FieldKind kind = FieldKind::List;
    static void read(std::array<T, Count>& values, const ValueReader& reader) {
        if (reader.isNull()) return;
        std::size_t index = 0;
        reader.elements([&](const ValueReader& element) {
            if (index < Count) FieldCodec<T>::read(values[index++], element);
        });
    }
    static void write(const std::array<T, Count>& values, ValueWriter& writer) { detail::writeList(values, writer); }
};

/// Keys are texts or ints; an int is written in decimal. Null reads as empty.
template <class Key, class T>
struct FieldCodec<OrderedMap<Key, T>> {
    static constexpr FieldKind kind = FieldKind::Other;
    static void read(OrderedMap<Key, T>& values, const ValueReader& reader) {
        values.clear();
        if (reader.isNull()) return;
        reader.members([&](std::string_view name, const ValueReader& member) {
            if constexpr (std::same_as<Key, int>) {
                std::optional<int> key = parseInt(name);
                if (!key) throw ReadError("the key is not a number");
                FieldCodec<T>::read(values[*key], member);
            } else {
                FieldCodec<T>::read(values[Key(name)], member);
            }
        });
    }
    static void write(const OrderedMap<Key, T>& values, ValueWriter& writer) {
        writer.beginMap();
        for (const auto& [key, value] : values) {
            if constexpr (std::same_as<Key, int>) {
                writer.key(std::to_string(key));
            } else {
                writer.key(key);
            }
            FieldCodec<T>::write(value, writer);
        }
        writer.endMap();
    }
};

template <class T>
struct FieldCodec<std::optional<T>> {
    static constexpr FieldKind kind = FieldCodec<T>::kind;
    static void read(std::optional<T>& value, const ValueReader& reader) {
        value.reset();
        if (!reader.isNull()) FieldCodec<T>::read(value.emplace(), reader);
    }
    static void write(const std::optional<T>& value, ValueWriter& writer) {
        value ? FieldCodec<T>::write(*value, writer) : writer.null();
    }
};

/// A shared record is read into a new one, or is null. An asset is named by its path; null or "" is none.
template <class T>
struct FieldCodec<std::shared_ptr<T>> {
    static constexpr FieldKind kind = FieldKind::Other;
    static void read(std::shared_ptr<T>& value, const ValueReader& reader) {
        value.reset();
        if (reader.isNull()) return;
        if constexpr (std::is_base_of_v<Asset, T>) {
            if (reader.text().empty()) return;
            value = std::dynamic_pointer_cast<T>(reader.asset());
            if (!value) throw ReadError("\"" + reader.text() + "\" is another kind of asset");
        } else {
            value = std::make_shared<T>();
            FieldCodec<T>::read(*value, reader);
        }
    }
    static void write(const std::shared_ptr<T>& value, ValueWriter& writer) {
        if (!value) return writer.null();
        if constexpr (std::is_base_of_v<Asset, T>) {
            writer.text(value->path());
        } else {
            FieldCodec<T>::write(*value, writer);
        }
    }
};

}  // namespace engine
