/*
 * Reads the states, transitions and parameter values of a controller's document, and lets one
 * state inherit from another. A state's members are told apart by name: one with a dot is a curve,
 * and the others must match a setting. Transitions and states are only read; writing them gives
 * null.
 */
#include "engine/animation/state_source.h"

#include <algorithm>

namespace engine {

void FieldCodec<ParameterValue>::read(ParameterValue& parameter, const ValueReader& reader) {
    // A boolean is tried first, and its ReadError leads on to the integer. Thus true is stored as
    // 1 and is later written as 1.
    try {
        parameter.value = reader.boolean();
    } catch (const ReadError&) {
        FieldCodec<int>::read(parameter.value, reader);
    }
}

void FieldCodec<ParameterValue>::write(const ParameterValue& parameter, ValueWriter& writer) {
    writer.integer(parameter.value);
}

void FieldCodec<TransitionSource>::read(TransitionSource& transition, const ValueReader& reader) {
    if (!reader.isMap()) return FieldCodec<std::string>::read(transition.to, reader);
    reader.record([&](Fields& f) {
        auto& [to, when, at, fade] = transition;
        ENGINE_FIELDS(f, to, when, at, fade);
    });
}

void FieldCodec<TransitionSource>::write(const TransitionSource&, ValueWriter& writer) { writer.null(); }

void FieldCodec<StateSource>::read(StateSource& state, const ValueReader& reader) {
    if (reader.isNull()) return;
    const auto settings = fieldsOf([&](Fields& f) {
        // The binding has to name each member, but curves is left out of the fields below, so a
        // member called "curves" is refused.
        auto& [when, next, like, tag, length, fade, loop, events, curves] = state;
        ENGINE_FIELDS(f, when, next, like, tag, length, fade, loop, events);
    });
    reader.members([&](std::string_view name, const ValueReader& member) {
        if (name.find('.') != name.npos) return state.curves[std::string(name)].read(member);
        const auto setting = std::ranges::find(settings, name, &std::pair<std::string_view, Field>::first);
        if (setting == settings.end())
            throw ReadError("\"" + std::string(name) + "\" is neither a field nor part.channel");
        setting->second.read(member);
    });
}

void FieldCodec<StateSource>::write(const StateSource&, ValueWriter& writer) { writer.null(); }

// What is already set wins, even a loop of false or an empty events map. Events are taken over
// whole, while curves are merged by name: a state with arm.x that inherits arm.x and arm.y gains
// only arm.y.
void StateSource::inherit(const StateSource& other) {
    if (!length) length = other.length;
    if (!fade) fade = other.fade;
    if (!loop) loop = other.loop;
    if (!events) events = other.events;
    curves.insert(other.curves.begin(), other.curves.end());
}

}  // namespace engine
