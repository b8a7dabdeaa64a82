/*
 * Converts document nodes into the types that entity members have, and settles which document
 * names a property takes and which one it is written under. The conversions here accept a node of
 * whatever kind and fall back to zero, false or an empty text.
 */
#include "platform/bridge/orbi_property.h"

#include <limits>

#include "foundation/prelude.h"
#include "platform/bridge/orbi_entity.h"

namespace game {

bool OrbiCodec::read(const OrbiNode& node, OrbiText& text) {
    text = node.text();
    return true;
}

// Of the numbers, just those that convert to 1 are true, so 2 gives false; other nodes go by their
// text.
bool OrbiCodec::read(const OrbiNode& node, bool& flag) {
    flag = node.as<double>() ? toInt(node.number()) == 1 : OrbiEntity::readsAsTrue(node.text());
    return true;
}

bool OrbiCodec::read(const OrbiNode& node, int& number) {
    number = toInt(node.number());
    return true;
}

// Goes through the text because a double is exact only up to 2^53: a quoted "9007199254740993"
// keeps its last digit.
bool OrbiCodec::read(const OrbiNode& node, std::int64_t& number) {
    number = parseInt64(node.text()).value_or(0);
    return true;
}

bool OrbiCodec::read(const OrbiNode& node, float& number) {
    constexpr double Largest = std::numeric_limits<float>::max();
    // Converting a double beyond the float range is undefined, so 1e300 becomes the largest float.
    number = static_cast<float>(std::clamp(node.number(), -Largest, Largest));
    return true;
}

bool OrbiCodec::read(const OrbiNode& node, double& number) {
    number = node.number();
    return true;
}

bool OrbiProperty::takes(std::string_view memberName) const {
    if (keys.JsonKeyIgnore || keys.JsonKeyInIgnore) return false;
    // The property's own name is taken even when keys are given.
    return std::ranges::any_of(split(keys.JsonKey + '|' + keys.JsonKeyIn + '|' + name, '|'),
                               [&](const std::string& alias) { return equalIgnoringCase(alias, memberName); });
}

OrbiText OrbiProperty::writtenKey() const {
    if (keys.JsonKeyIgnore || keys.JsonKeyOutIgnore) return {};
    // With no JsonKeyOut and a JsonKey of "uid|id", this gives "uid".
    for (const std::string& aliases : {keys.JsonKeyOut, keys.JsonKey}) {
        if (std::string first = split(aliases, '|').front(); !first.empty()) return first;
    }
    return name;
}

}  // namespace game
