#pragma once

#include <tsl/ordered_map.h>

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/math.h"

/// Fields by name. A record or component lists its fields once, and every reader and writer uses that list:
///
///     struct ItemData {
///         int id = 0, count = 0;
///         void fields(Fields& f) { ENGINE_FIELDS(f, id, count); }
///     };
///
/// A field may be a bool, an integer, a float, a text, an enumeration, a vector, a colour, a date, a
/// record, or a std::vector, std::array, OrderedMap, std::optional or std::shared_ptr of those. In
/// content it may also name an asset (asset.h) or an object (template.h). `FieldCodec` adds more types.
namespace engine {

/// A map that keeps insertion order. Change a value through `at`, `[]` or an iterator's `value()`.
template <class Key, class Value>
using OrderedMap = tsl::ordered_map<Key, Value>;

class Asset;
class Fields;
class Object;

/// A value does not fit its field, or a text is malformed.
class ReadError : public std::runtime_error {
public:
    explicit ReadError(std::string problem, std::vector<std::string> place = {});
    /// The same error, seen from one level further out.
    ReadError inside(std::string_view step) const;

    std::string problem;
    std::vector<std::string> place;  ///< member names and list indexes, outermost first
};

/// One value of some source. Asking for what it is not throws `ReadError`; that is all the base does.
class ValueReader {
public:
    virtual ~ValueReader() = default;

    virtual bool isNull() const { return false; }
    virtual bool isText() const { return false; }
    virtual bool isList() const { return false; }
    virtual bool isMap() const { return false; }

    virtual bool boolean() const;
    virtual std::int64_t integer() const;
    virtual double real() const;
    virtual std::string text() const;
    virtual void elements(const std::function<void(const ValueReader&)>& visit) const;
    virtual void members(const std::function<void(std::string_view, const ValueReader&)>& visit) const;
    /// Fills the fields that `list` names; those the source lacks keep their values.
    virtual void record(const std::function<void(Fields&)>& list) const;
    /// The asset at the path that the value gives.
    virtual std::shared_ptr<Asset> asset() const;
    /// The object that the value names.
    virtual Object* link() const;
};

class ValueWriter {
public:
    virtual ~ValueWriter() = default;

    virtual void null() = 0;
    virtual void boolean(bool value) = 0;
    virtual void integer(std::int64_t value) = 0;
    virtual void real(float value) = 0;
    virtual void real(double value) = 0;
    virtual void text(std::string_view value) = 0;
    virtual void beginList() = 0;
    virtual void endList() = 0;
    virtual void beginMap() = 0;
    virtual void key(std::string_view name) = 0;
    virtual void endMap() = 0;

    void record(const std::function<void(Fields&)>& list);
};

enum class FieldKind { Bool, Int, Float, Text, Enum, List, Other };

/// How values of a type are read and written: `kind`, `read(T&, const ValueReader&)` and `write(const T&,
/// ValueWriter&)`.
template <class T>
struct FieldCodec;

/// One field of one record, whatever its type.
class Field {
public:
    template <class T>
    requires(!std::same_as<std::remove_const_t<T>, Field>) explicit Field(T& value)
        : address_(&value), operations_(&operationsOf<T>) {}

    FieldKind kind() const { return operations_->kind; }
    void read(const ValueReader& reader) const { operations_->read(address_, reader); }
    void write(ValueWriter& writer) const { operations_->write(address_, writer); }

private:
    struct Operations {
        FieldKind kind;
        void (*read)(void*, const ValueReader&);
        void (*write)(const void*, ValueWriter&);
    };
    template <class T>
    static constexpr Operations operationsOf{
        FieldCodec<T>::kind,
        [](void* value, const ValueReader& reader) { FieldCodec<T>::read(*static_cast<T*>(value), reader); },
        [](const void* value, ValueWriter& writer) { FieldCodec<T>::write(*static_cast<const T*>(value), writer); }};

    void* address_;
    const Operations* operations_;
};

/// What a record lists its fields to.
class Fields {
public:
    virtual ~Fields() = default;

    template <class T>
    void operator()(std::string_view name, T& value) {
        visit(name, Field(value));
    }
    /// A value that is written with the fields but never read back.
    template <class T>
    void computed(std::string_view name, T value) {
        if (isWriting()) visit(name, Field(value));
    }
    virtual bool isWriting() const { return false; }
    virtual void visit(std::string_view name, Field field) = 0;
};

/// Lists variables under their own names. A trailing underscore is not part of the name.
#define ENGINE_FIELDS(fields, ...)                                                                  \
    do {                                                                                            \
        static constexpr auto names =                                                               \
            ::engine::detail::splitNames<::engine::detail::countNames(#__VA_ARGS__)>(#__VA_ARGS__); \
        ::engine::detail::listFields(fields, names, __VA_ARGS__);                                   \
    } while (false)

/// Lets an enumeration be read by member name. Put it after the enumeration, in the same namespace:
///
///     ENGINE_ENUM(Shape, {"box", Shape::Box}, {"cone", Shape::Cone})
#define ENGINE_ENUM(Type, ...)                                                          \
    [[maybe_unused]] inline std::span<const ::engine::EnumName<Type>> enumNames(Type) { \
        static constexpr ::engine::EnumName<Type> names[] = {__VA_ARGS__};              \
        return names;                                                                   \
    }

template <class Enum>
struct EnumName {
    std::string_view name;
    Enum value;
};

/// The member's name as given to ENGINE_ENUM, or its number when it has none.
template <class Enum>
std::string enumName(Enum value) {
    for (const auto& member : enumNames(Enum{})) {
        if (member.value == value) return std::string(member.name);
    }
    return std::to_string(static_cast<std::int64_t>(value));
}

template <class T>
concept Record = requires(T& record, Fields& fields) {
    record.fields(fields);
};

/// The fields of a record with their names, in listed order.
std::vector<std::pair<std::string_view, Field>> fieldsOf(const std::function<void(Fields&)>& list);
template <Record T>
std::vector<std::pair<std::string_view, Field>> fieldsOf(T& record) {
    return fieldsOf([&](Fields& fields) { record.fields(fields); });
}

}  // namespace engine

#include "engine/base/field_codecs.h"
