#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/fields.h"

namespace engine {

/// A parsed JSON text, for code that walks a document of no fixed shape. Members keep their order.
struct JsonValue {
    enum class Kind { Null, Boolean, Integer, Real, Text, List, Map };

    /// Throws `ReadError` when the text is not JSON or nests absurdly deep.
    static JsonValue parse(std::string_view text);

    /// A map's member, or null.
    const JsonValue* find(std::string_view key) const;

    Kind kind = Kind::Null;
    std::int64_t integer = 0;  ///< also 0 or 1 for a boolean
    double real = 0;           ///< also set for an integer
    std::string text;
    std::vector<JsonValue> items;   ///< a list's elements or a map's values
    std::vector<std::string> keys;  ///< a map's names, one for each item
};

/// What reading content needs beyond plain values. With one, reading is strict about unknown members
/// and takes a number where a text is wanted.
struct ContentContext {
    std::function<std::shared_ptr<Asset>(const std::string& path)> asset;
    std::function<Object*(const std::string& name)> link;
};

class JsonReader final : public ValueReader {
public:
    explicit JsonReader(const JsonValue& value, const ContentContext* content = nullptr)
        : value_(value), content_(content) {}

    bool isNull() const override { return value_.kind == Kind::Null; }
    bool isText() const override { return value_.kind == Kind::Text; }
    bool isList() const override { return value_.kind == Kind::List; }
    bool isMap() const override { return value_.kind == Kind::Map; }

    bool boolean() const override;
    std::int64_t integer() const override;
    double real() const override;
    std::string text() const override;
    void elements(const std::function<void(const ValueReader&)>& visit) const override;
    void members(const std::function<void(std::string_view, const ValueReader&)>& visit) const override;
    void record(const std::function<void(Fields&)>& list) const override;
    std::shared_ptr<Asset> asset() const override;
    Object* link() const override;

private:
    using Kind = JsonValue::Kind;
    class RecordReader;

    template <class Visit>
    void visitItem(std::size_t index, const Visit& visit) const;

    const JsonValue& value_;
    const ContentContext* content_;
};

}  // namespace engine
