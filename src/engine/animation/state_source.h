#pragma once

#include <map>

#include "engine/animation/curve.h"

/// The states of an animation controller as its document gives them; see docs/animation.md.
namespace engine {

/// Reads one value or a list of them.
template <class T>
struct OneOrMany : std::vector<T> {};

template <class T>
struct FieldCodec<OneOrMany<T>> : FieldCodec<std::vector<T>> {
    static void read(OneOrMany<T>& values, const ValueReader& reader) {
        if (reader.isList()) return FieldCodec<std::vector<T>>::read(values, reader);
        values.assign(1, T{});
        FieldCodec<T>::read(values.front(), reader);
    }
};

/// An integer, or a boolean as 1 or 0.
struct ParameterValue {
    int value = 0;
};
ENGINE_FIELD_CODEC(ParameterValue, Int);

using ConditionsSource = OrderedMap<std::string, OneOrMany<ParameterValue>>;

/// Also read from just the name of the state.
struct TransitionSource {
    std::string to;
    ConditionsSource when;
    std::optional<float> at, fade;
};
ENGINE_FIELD_CODEC(TransitionSource, Other);

struct StateSource {
    std::optional<ConditionsSource> when;
    OneOrMany<TransitionSource> next;
    OneOrMany<std::string> like;
    std::string tag;

    // What `like` hands on.

    std::optional<float> length, fade;
    std::optional<bool> loop;
    std::optional<OrderedMap<std::string, OneOrMany<float>>> events;
    std::map<std::string, Curve> curves;  ///< by "part.channel"

    /// Takes from `other` whatever this state does not have.
    void inherit(const StateSource& other);
};
ENGINE_FIELD_CODEC(StateSource, Other);

}  // namespace engine
