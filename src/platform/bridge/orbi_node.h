#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace game {

/// A JSON document in the bridge's wire format. The native SDK is looser than standard JSON, which is
/// why the bridge does not use the reader of the save files.
class OrbiNode {
public:
    using Array = std::vector<OrbiNode>;
    using Members = std::vector<std::pair<std::string, OrbiNode>>;
    using Value = std::variant<std::monostate, bool, double, std::string, Array, Members>;

    OrbiNode() = default;
    explicit OrbiNode(Value value) : value_(std::move(value)) {}

    /// Lenient: an unquoted token is a boolean, null, a number or else a text, and open brackets close
    /// at the end. Throws `ReadError` for an unclosed quotation, a closing bracket without an opening
    /// one, or nesting too deep to walk.
    static OrbiNode parse(std::string_view json);
    /// Compact; numbers have up to 15 significant digits.
    std::string json() const;

    bool isNull() const { return value_.index() == 0; }
    /// Null when the node is of another kind.
    template <class Kind>
    const Kind* as() const {
        return std::get_if<Kind>(&value_);
    }
    /// A text as it is, a number as printed, "True" or "False", an object's JSON; empty for the rest.
    std::string text() const;
    /// A number, or a text read as one; 0 for the rest.
    double number() const;

    /// Adds to an array, which ignores the name, or to an object. A name already there keeps its place,
    /// and an empty one is replaced by a unique one.
    void add(std::string name, OrbiNode node);

private:
    Value value_;
};

}  // namespace game
