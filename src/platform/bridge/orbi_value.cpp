/*
 * Gives a held value its text by visiting the variant: members, entities and lists have forms of
 * their own, while strings, bools and numbers share the generic one.
 */
#include "platform/bridge/orbi_value.h"

#include "foundation/prelude.h"
#include "platform/bridge/orbi_entity.h"
#include "platform/bridge/orbi_json.h"

namespace game {
namespace {

struct TextForm {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(const OrbiValue::Member& member) const { return member.name; }
    std::string operator()(const OrbiValue::Entity& entity) const { return entity->toJson(); }
    std::string operator()(const OrbiValue::List& list) const { return OrbiJsonUtil::listToString(list); }
    std::string operator()(const auto& plain) const { return engine::format("{0}", plain); }
};

}  // namespace

bool OrbiValue::isNull() const {
    // A null entity pointer counts as null, but an empty text or list does not.
    const auto* entity = std::get_if<Entity>(&held);
    return entity ? !*entity : std::holds_alternative<std::monostate>(held);
}

// The null test comes first because TextForm dereferences the entity.
OrbiText OrbiValue::text() const { return isNull() ? OrbiText() : std::visit(TextForm(), held); }

}  // namespace game
