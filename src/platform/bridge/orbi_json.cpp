#include "platform/bridge/orbi_json.h"

#include "foundation/prelude.h"
#include "platform/bridge/orbi_entity.h"

namespace game {
namespace {

void addValue(OrbiNode& target, const std::string& key, const OrbiValue& value, bool withNull);

struct NodeForm {
    OrbiNode operator()(std::monostate) const { return {}; }
    OrbiNode operator()(const std::string& text) const { return OrbiNode(text); }
    OrbiNode operator()(bool flag) const { return OrbiNode(flag); }
    OrbiNode operator()(const OrbiValue::Member& member) const { return (*this)(member.number); }
    OrbiNode operator()(const OrbiValue::Entity& entity) const {
        return entity ? OrbiJsonImpl::OrbiEntityToJSONObject(*entity, withNull) : OrbiNode();
    }
    OrbiNode operator()(const OrbiValue::List& list) const {
        OrbiNode array{OrbiNode::Array()};
        for (const OrbiValue& element : list) {
            if (!std::holds_alternative<OrbiValue::List>(element.held)) addValue(array, "", element, withNull);
        }
        return array;
    }
    /// By way of its decimal text, so that the float 0.1 travels as 0.1.
    OrbiNode operator()(auto number) const { return OrbiNode(OrbiNode(engine::format("{0}", number)).number()); }

    bool withNull;
};

void addValue(OrbiNode& target, const std::string& key, const OrbiValue& value, bool withNull) {
    if (withNull || !value.isNull()) target.add(key, std::visit(NodeForm{withNull}, value.held));
}

template <class Element>
OrbiValue listOf(const OrbiNode& array) {
    std::optional<std::vector<Element>> list;
    OrbiCodec::read(array, list);
    return OrbiCodec::valueOf(list);
}

/// The first element decides the type of them all. Null when it is an array or null itself.
OrbiValue untypedList(const OrbiNode& array, const OrbiNode& first) {
    if (first.as<std::string>()) return listOf<OrbiText>(array);
    if (first.as<bool>()) return listOf<bool>(array);
    if (first.as<double>())
        return first.text().find('.') != std::string::npos ? listOf<double>(array) : listOf<int>(array);
    if (!first.as<OrbiNode::Members>()) return {};

    OrbiValue::List entities;
    for (const OrbiNode& each : *array.as<OrbiNode::Array>())
        entities.push_back({std::make_shared<OrbiParam>(each.json())});
    return {std::move(entities)};
}

void keepInMaps(const std::string& name, const OrbiNode& value, OrbiEntity& entity) {
    if (const auto* members = value.as<OrbiNode::Members>()) {
        auto nested = std::make_shared<OrbiParam>();
        OrbiJsonImpl::JSONObjectToOrbiEntity(*members, *nested);
        entity.putObj(name, {nested});
    } else if (const auto* elements = value.as<OrbiNode::Array>()) {
        if (!elements->empty()) entity.putObj(name, untypedList(value, elements->front()));
    } else {
        entity.put(name, value.text());
    }
}

}  // namespace

void OrbiJsonImpl::JsonStringToOrbiEntity(std::string_view json, OrbiEntity& entity) {
    if (json.size() <= 1) return;
    const OrbiNode document = OrbiNode::parse(json);
    if (const auto* members = document.as<OrbiNode::Members>()) JSONObjectToOrbiEntity(*members, entity);
}

void OrbiJsonImpl::JSONObjectToOrbiEntity(const OrbiNode::Members& members, OrbiEntity& entity) {
    const OrbiProperties properties = entity.properties();
    for (const auto& member : members) {
        const auto& [name, value] = member;
        if (value.isNull()) continue;
        const auto taker = std::ranges::find_if(properties, [&](auto& each) { return each.takes(member.first); });
        if (taker == properties.end()) {
            keepInMaps(name, value, entity);
        } else if (!taker->read(value)) {
            // Neither the entity nor the value is quoted: they may hold a login's secrets.
            LogErr(format("OrbiJson SetValue({0}) err: the value is not a list", taker->name));
        }
    }
}

std::string OrbiJsonImpl::OrbiEntityToJsonString(const OrbiEntity& entity, bool withNull) {
    return OrbiEntityToJSONObject(entity, withNull).json();
}

OrbiNode OrbiJsonImpl::OrbiEntityToJSONObject(const OrbiEntity& entity, bool withNull) {
    OrbiNode object{OrbiNode::Members()};
    for (const OrbiProperty& property : entity.viewProperties()) {
        if (OrbiText key = property.writtenKey()) addValue(object, *key, property.value(), withNull);
    }
    for (const auto& [key, text] : entity.getDictionary()) object.add(key, OrbiNode(text));
    for (const auto& [key, value] : entity.getDictionaryObj()) addValue(object, key, value, withNull);
    return object;
}

std::string OrbiJsonImpl::listToString(const OrbiValue::List& list) {
    std::vector<std::string> texts;
    for (const OrbiValue& element : list) texts.push_back(element.text().value());
    return '[' + join(texts, ",") + ']';
}

void OrbiJsonImpl::LogErr(std::string_view text) { Log::info(text); }

}  // namespace game
