#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pack/source.h"

namespace pack {

/// A piece of a YAML document that remembers where it was written.
struct Value {
    enum class Kind { Null, Plain, Quoted, List, Map };

    Kind kind = Kind::Null;
    std::string key;           ///< its name, when it is a member of a map
    std::string text;          ///< of a scalar; a plain one that reads as a number, true or false is that
    std::vector<Value> items;  ///< of a list or a map
    const Source* source = nullptr;
    int line = 0;

    /// Anchors and merge keys are resolved. The source must outlive the value.
    static Value parse(const Source& source);

    /// A new value, written at the same place as this one.
    Value made(Kind newKind, std::string newText = "") const {
        return {newKind, "", std::move(newText), {}, source, line};
    }
    Value madeNumber(double number) const;
    Value madeVector(double x, double y, double z) const;

    bool isNull() const { return kind == Kind::Null; }
    bool isScalar() const { return kind == Kind::Plain || kind == Kind::Quoted; }
    bool isList() const { return kind == Kind::List; }
    bool isMap() const { return kind == Kind::Map; }
    std::optional<double> asNumber() const;

    // These throw `ContentError` when the value is of another kind.

    double number() const;
    std::vector<double> numbers() const;
    const std::string& scalar() const;
    /// Null counts as an empty map.
    const std::vector<Value>& members() const;
    /// Null counts as an empty list.
    const std::vector<Value>& elements() const;
    /// Refuses a map with other members than these.
    void allowOnly(std::initializer_list<std::string_view> names) const;

    const Value* find(std::string_view name) const;
    Value* find(std::string_view name);
    const Value& require(std::string_view name) const;
    Value& set(std::string name, Value value);
    /// Removes a member and answers it.
    std::optional<Value> take(std::string_view name);

    std::string json() const;
    Place place() const { return source ? source->at(line) : Place{}; }
    [[noreturn]] void fail(const std::string& problem) const { throw ContentError(place(), problem); }
};

}  // namespace pack
