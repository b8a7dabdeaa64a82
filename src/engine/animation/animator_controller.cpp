/*
 * Turns a controller's JSON description into states ready for playing. Once the fields are read,
 * it merges in the controller it extends, resolves what each state builds on, and replaces the
 * names of parameters and target states by indices. The built states keep the order of their
 * sources, so an index means the same state in both. Bad references are thrown as read errors that
 * name the field.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>

namespace engine {

ENGINE_ASSET(AnimatorController, controller);

namespace {
constexpr float DefaultFade = 0.12f;
}

std::shared_ptr<AnimatorController> AnimatorController::fromJson(std::string_view json, const AssetResolver& resolve) {
    return std::static_pointer_cast<AnimatorController>(decodeAsset("unnamed.controller", json, resolve));
}

void AnimatorController::fields(Fields& f) { ENGINE_FIELDS(f, extends_, parameters_, start_, fade_, states_); }

int AnimatorController::findState(std::string_view name) const {
    const auto found = std::ranges::find(built_, name, &State::name);
    return found == built_.end() ? -1 : static_cast<int>(found - built_.begin());
}

void AnimatorController::loaded() {
    if (extends_) extend(*extends_);
    if (states_.empty()) throw ReadError("a controller needs a state");
    // Called only for its throw when the start names no state.
    if (!start_.empty()) sourceOf(start_, "start");
    for (const auto& [name, source] : states_) {
        try {
            built_.push_back(build(name, flattened(source, 0)));
        } catch (const ReadError& error) {
            throw error.inside(name).inside("states");
        }
    }
    // Later states can add parts, which leaves earlier clips with fewer tracks. Animator looks
    // tracks up by part index, so each clip needs one for every part.
    for (State& state : built_) state.clip.tracks.resize(parts_.size());
}

void AnimatorController::extend(const AnimatorController& other) {
    for (const auto& parameter : other.parameters_) parameters_.insert(parameter);
    if (start_.empty()) start_ = other.start_;
    if (!fade_) fade_ = other.fade_;

    // Starts from the other controller's states and lays this one's over them, so `older` is blank
    // for a state that is new here.
    for (const auto& [name, own] : std::exchange(states_, other.states_)) {
        const StateSource older = std::exchange(states_[name], own);
        StateSource& state = states_[name];
        // A state that names its own models starts afresh from those.
        if (own.like.empty()) {
            state.inherit(older);
            state.like = older.like;
        }
        // These three carry over even when the state names its own models; an empty list or tag
        // counts as not given.
        if (!own.when) state.when = older.when;
        if (own.next.empty()) state.next = older.next;
        if (own.tag.empty()) state.tag = older.tag;
    }
}

const StateSource& AnimatorController::sourceOf(const std::string& name, std::string_view field) const {
    if (!states_.contains(name)) throw ReadError("there is no state \"" + name + "\"", {std::string(field)});
    return states_.at(name);
}

StateSource AnimatorController::flattened(const StateSource& source, std::size_t depth) const {
    // Without a cycle no state comes twice in a chain, so three states reach depth 2 at most. A
    // greater depth than the number of states proves a cycle.
    if (depth > states_.size()) throw ReadError("a state builds on itself", {"like"});
    StateSource whole = source;
    // The models are taken from the last to the first, and the order matters where several give
    // the same thing.
    for (auto name = source.like.rbegin(); name != source.like.rend(); ++name) {
        whole.inherit(flattened(sourceOf(*name, "like"), depth + 1));
    }
    return whole;
}

AnimatorController::Conditions AnimatorController::build(const ConditionsSource& source) {
    Conditions conditions;
    for (const auto& [name, values] : source) {
        // A parameter named only in a condition is added here with its default value, so its index
        // is valid.
        const auto parameter = parameters_.try_emplace(name).first;
        Condition& condition = conditions.emplace_back(Condition{std::size_t(parameter - parameters_.begin())});
        for (ParameterValue each : values) condition.values.push_back(each.value);
    }
    return conditions;
}

AnimatorController::State AnimatorController::build(const std::string& name, const StateSource& source) {
    // The fade is the state's own, else the controller's, else 0.12.
    State state{.name = name,
                .tag = source.tag.empty() ? name : source.tag,
                .fade = source.fade.value_or(fade_.value_or(DefaultFade)),
                .clip = Clip(source, parts_)};
    // Left unset, the state can be reached only as the start, by a transition or by play.
    if (source.when) state.when = build(*source.when);
    for (const TransitionSource& next : source.next) {
        sourceOf(next.to, "next");
        const int to = static_cast<int>(states_.find(next.to) - states_.begin());
        // With neither a time nor conditions the transition waits for the clip's end at 1; with
        // conditions alone it may happen from 0 on. An unset fade is passed on, and Animator then
        // uses the target's.
        state.next.push_back({to, build(next.when), next.at.value_or(next.when.empty() ? 1 : 0), next.fade});
    }
    return state;
}

}  // namespace engine
