#pragma once

#include <string>
#include <string_view>

#include "platform/bridge/caseless_map.h"
#include "platform/bridge/orbi_property.h"
#include "platform/bridge/orbi_value.h"

namespace game {

/// What crosses the SDK bridge: named values that make one JSON object. They are the properties of a
/// subclass, a map of texts and a map of other values. Every key ignores letter case.
class OrbiEntity {
public:
    virtual ~OrbiEntity() = default;

    /// In both, a null value removes the key.
    OrbiEntity& put(std::string_view key, OrbiText val);
    OrbiEntity& putObj(std::string_view key, OrbiValue value);

    /// The text form of the first there is: a text entry, a property, an object entry.
    OrbiText get(std::string_view key) const;
    std::string get(std::string_view key, const std::string& fallback) const { return get(key).value_or(fallback); }
    std::string get(std::string_view key, const char* fallback) const { return get(key).value_or(fallback); }
    /// Also the fallback when the value is not a whole number.
    int get(std::string_view key, int fallback) const;
    /// The fallback only when the key is missing.
    bool get(std::string_view key, bool fallback) const;
    template <std::derived_from<OrbiEntity> Entity>
    Entity get(std::string_view key, Entity fallback) const {
        const OrbiText json = get(key);
        return json ? Entity(*json) : fallback;
    }

    /// `entity[key]` reads as `get` and is assigned to as `put`.
    struct Item {
        operator OrbiText() const { return entity.get(key); }
        void operator=(OrbiText val) { entity.put(key, std::move(val)); }

        OrbiEntity& entity;
        std::string key;
    };
    Item operator[](std::string_view key) { return {*this, std::string(key)}; }
    OrbiText operator[](std::string_view key) const { return get(key); }

    CaselessMap<std::string>& getDictionary() { return texts_; }
    const CaselessMap<std::string>& getDictionary() const { return texts_; }
    CaselessMap<OrbiValue>& getDictionaryObj() { return objects_; }
    const CaselessMap<OrbiValue>& getDictionaryObj() const { return objects_; }

    virtual std::string ToString() const { return toJson(); }
    /// Adds the members of a JSON object; any other text is ignored. Throws as `OrbiNode::parse`.
    virtual void fromJson(std::string_view json);
    /// Compact, without null members.
    virtual std::string toJson() const;

    /// In the order they are written. See ORBI_ENTITY.
    virtual OrbiProperties properties() { return {}; }
    /// The same list, only for looking at the values.
    OrbiProperties viewProperties() const { return const_cast<OrbiEntity*>(this)->properties(); }

    static std::string listToString(const OrbiValue::List& list);
    /// "1", or "true" in any letter case.
    static bool readsAsTrue(std::string_view text) { return text == "1" || equalIgnoringCase(text, "true"); }

private:
    CaselessMap<std::string> texts_;
    CaselessMap<OrbiValue> objects_;
};

/// The entity of requests and of answers' data. It keeps a text that is not a JSON object under "_result_".
class OrbiParam : public OrbiEntity {
public:
    OrbiParam() = default;
    explicit OrbiParam(std::string_view json) { fromJson(json); }

    void fromJson(std::string_view json) override;
    void putResult(std::string text) { put("_result_", std::move(text)); }
    /// Keeps the type along a chain of calls.
    OrbiParam& put(std::string_view key, OrbiText val) {
        OrbiEntity::put(key, std::move(val));
        return *this;
    }
};

/// Inside a subclass of `OrbiParam`: makes the listed members its properties, and lets it be made empty
/// or from a JSON text.
#define ORBI_ENTITY(Type, ...)                               \
    Type() = default;                                        \
    explicit Type(std::string_view json) { fromJson(json); } \
    ::game::OrbiProperties properties() override { return ::game::orbiProperties(#__VA_ARGS__, __VA_ARGS__); }

}  // namespace game
