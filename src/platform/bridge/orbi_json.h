#pragma once

#include <string>
#include <string_view>

#include "platform/bridge/orbi_node.h"
#include "platform/bridge/orbi_value.h"

namespace game {

/// The mapping between entities and documents.
struct OrbiJsonImpl {
    /// A text that is not a JSON object changes nothing. Throws as `OrbiNode::parse`.
    static void JsonStringToOrbiEntity(std::string_view json, OrbiEntity& entity);
    /// Each member goes to the first property that takes its name, else to one of the entity's two maps.
    /// Null members are skipped.
    static void JSONObjectToOrbiEntity(const OrbiNode::Members& members, OrbiEntity& entity);

    static std::string OrbiEntityToJsonString(const OrbiEntity& entity, bool withNull);
    /// The properties, then the text entries, then the object entries.
    static OrbiNode OrbiEntityToJSONObject(const OrbiEntity& entity, bool withNull);

    /// The elements' text forms, unquoted, as in [a,1,True]. Throws for a null element.
    static std::string listToString(const OrbiValue::List& list);
    static void LogErr(std::string_view text);
};

/// The part of the mapping that the entities call.
struct OrbiJsonUtil : private OrbiJsonImpl {
    using OrbiJsonImpl::JsonStringToOrbiEntity;
    using OrbiJsonImpl::listToString;
    static std::string OrbiEntityToJsonStringWithoutNull(const OrbiEntity& entity) {
        return OrbiEntityToJsonString(entity, false);
    }
};

}  // namespace game
