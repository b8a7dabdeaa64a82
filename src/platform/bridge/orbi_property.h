#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/fields.h"
#include "engine/base/text.h"
#include "platform/bridge/caseless_map.h"
#include "platform/bridge/orbi_node.h"
#include "platform/bridge/orbi_value.h"

namespace game {

/// The keys of a property where they differ from its name. Each is one or more aliases separated by "|":
/// any of them is read, and the first is written.
struct OrbiKeyAttributes {
    std::string JsonKey;
    std::string JsonKeyIn;   ///< for reading only
    std::string JsonKeyOut;  ///< for writing only; it outranks `JsonKey`
    bool JsonKeyIgnore = false;
    bool JsonKeyInIgnore = false;
    bool JsonKeyOutIgnore = false;
};

/// How each type that a property may have is read from a document and seen as a value. `read` answers
/// whether the node fits, and changes nothing when it does not.
struct OrbiCodec {
    static bool read(const OrbiNode& node, OrbiText& text);
    static bool read(const OrbiNode& node, bool& flag);
    static bool read(const OrbiNode& node, int& number);
    static bool read(const OrbiNode& node, std::int64_t& number);
    static bool read(const OrbiNode& node, float& number);
    static bool read(const OrbiNode& node, double& number);
    /// The enumeration needs an ENGINE_ENUM.
    template <class Enum>
    requires std::is_enum_v<Enum>
    static bool read(const OrbiNode& node, Enum& value) {
        value = static_cast<Enum>(engine::parseInt(node.text()).value_or(0));
        for (const auto& member : enumNames(Enum{})) {
            if (equalIgnoringCase(member.name, node.text())) value = member.value;
        }
        return true;
    }
    template <class Entity>
    static bool read(const OrbiNode& node, std::shared_ptr<Entity>& entity) {
        auto filled = std::make_shared<Entity>();
        filled->fromJson(node.text());
        entity = std::move(filled);
        return true;
    }
    template <class Element>
    static bool read(const OrbiNode& node, std::optional<std::vector<Element>>& list) {
        const auto* nodes = node.as<OrbiNode::Array>();
        if (!nodes) return false;
        list.emplace();
        for (const OrbiNode& each : *nodes) {
            // In a list, only an object fills an entity.
            const bool blank = std::convertible_to<Element, OrbiValue::Entity> && !each.as<OrbiNode::Members>();
            if (Element element{}; read(blank ? OrbiNode() : each, element)) list->push_back(std::move(element));
        }
        return true;
    }

    template <class T>
    static OrbiValue valueOf(const T& single) {
        if constexpr (std::is_enum_v<T>) {
            return {OrbiValue::Member{engine::enumName(single), static_cast<int>(single)}};
        } else {
            return {single};
        }
    }
    template <class T>
    static OrbiValue valueOf(const std::optional<T>& optional) {
        return optional ? valueOf(*optional) : OrbiValue();
    }
    template <class Element>
    static OrbiValue valueOf(const std::vector<Element>& elements) {
        OrbiValue::List list;
        for (const Element& element : elements) list.push_back(valueOf(element));
        return {std::move(list)};
    }
};

/// A named member of an entity: an `OrbiText`, a bool, a number, an enumeration, a shared_ptr to an entity,
/// or an optional vector of those. It refers to the member, so it must not outlive the entity.
struct OrbiProperty {
    template <class T>
    OrbiProperty(std::string_view name, T& member, OrbiKeyAttributes keys = {})
        : name(name),
          keys(std::move(keys)),
          value([&member] { return OrbiCodec::valueOf(member); }),
          read([&member](const OrbiNode& node) { return OrbiCodec::read(node, member); }) {}

    /// Whether a document's member of that name belongs to this property, in any letter case.
    bool takes(std::string_view memberName) const;
    /// Nothing when the property is not written.
    OrbiText writtenKey() const;

    std::string name;
    OrbiKeyAttributes keys;
    std::function<OrbiValue()> value;
    std::function<bool(const OrbiNode&)> read;
};

using OrbiProperties = std::vector<OrbiProperty>;

/// One property for each member, named by a list separated by commas.
template <class... Members>
OrbiProperties orbiProperties(std::string_view nameList, Members&... members) {
    const std::vector<std::string> names = engine::split(nameList, ',');
    auto name = names.begin();
    return {OrbiProperty(engine::trim(*name++), members)...};
}

}  // namespace game
