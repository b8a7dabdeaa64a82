#pragma once

#include <random>

#include "pack/value.h"

namespace pack {

/// Chance for content: the same seed gives the same draws on every machine.
class Dice {
public:
    explicit Dice(std::string_view seed);

    /// From `low` up to but not including `high`.
    double between(double low, double high) { return low + (high - low) * std::ldexp(generator_() >> 11, -53); }

private:
    std::mt19937_64 generator_;
};

/// What `$name` stands for at some place of a source.
struct Scope {
    const Scope* outer = nullptr;
    Value names;
    Dice* dice = nullptr;  ///< for `low~high`; may be null

    Scope inner() const { return {this, {}, dice}; }
    const Value* find(std::string_view name) const;

    /// A copy in which every `$name` and `$(expression)` is replaced. A scalar that is nothing but one
    /// `$name` becomes that value, whatever its kind.
    Value evaluate(const Value& value) const;
    /// The same for a text, whose first line is the line of `at`. "$$" is a dollar sign.
    std::string substitute(std::string_view text, const Value& at) const;
};

}  // namespace pack
