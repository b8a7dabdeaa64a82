#include "platform/bridge/orbi_entity.h"

#include "foundation/prelude.h"
#include "platform/bridge/orbi_json.h"

namespace game {

OrbiEntity& OrbiEntity::put(std::string_view key, OrbiText val) {
    val ? texts_.set(key, std::move(*val)) : texts_.erase(key);
    return *this;
}

OrbiEntity& OrbiEntity::putObj(std::string_view key, OrbiValue value) {
    value.isNull() ? objects_.erase(key) : objects_.set(key, std::move(value));
    return *this;
}

OrbiText OrbiEntity::get(std::string_view key) const {
    if (const std::string* text = texts_.find(key)) return *text;

    const OrbiProperties all = viewProperties();
    if (auto exact = std::ranges::find(all, key, &OrbiProperty::name); exact != all.end()) return exact->value().text();
    for (const OrbiProperty& property : all) {
        if (!equalIgnoringCase(property.name, key)) continue;
        if (OrbiText text = property.value().text()) return text;
    }

    const OrbiValue* object = objects_.find(key);
    return object ? object->text() : std::nullopt;
}

int OrbiEntity::get(std::string_view key, int fallback) const { return parseInt(get(key, "")).value_or(fallback); }

bool OrbiEntity::get(std::string_view key, bool fallback) const {
    const OrbiText text = get(key);
    return text ? readsAsTrue(*text) : fallback;
}

void OrbiEntity::fromJson(std::string_view json) { OrbiJsonUtil::JsonStringToOrbiEntity(json, *this); }
std::string OrbiEntity::toJson() const { return OrbiJsonUtil::OrbiEntityToJsonStringWithoutNull(*this); }
std::string OrbiEntity::listToString(const OrbiValue::List& list) { return OrbiJsonUtil::listToString(list); }

void OrbiParam::fromJson(std::string_view json) {
    if (json.size() > 1 && json.starts_with('{')) {
        OrbiEntity::fromJson(json);
    } else if (!json.empty()) {
        putResult(std::string(json));
    }
}

}  // namespace game
