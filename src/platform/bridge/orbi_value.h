#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace game {

class OrbiEntity;

/// A text that may be absent, which the bridge tells apart from an empty one.
using OrbiText = std::optional<std::string>;

/// Whatever an entity can hold. The default is null.
struct OrbiValue {
    using Entity = std::shared_ptr<OrbiEntity>;
    using List = std::vector<OrbiValue>;
    /// A member of an enumeration: it reads as its name and travels as its number.
    struct Member {
        std::string name;
        int number;
    };

    bool isNull() const;
    /// A number in decimal, "True" or "False", an entity's JSON, a list as by `OrbiJsonUtil::listToString`.
    OrbiText text() const;

    std::variant<std::monostate, std::string, bool, int, std::int64_t, float, double, Member, Entity, List> held;
};

}  // namespace game
