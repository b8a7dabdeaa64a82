/*
 * Plays a controller's clips on the parts below an object. A changed parameter may choose a state
 * and enter it, which only moves the playhead; the next update follows at most one transition,
 * advances the time, poses the parts, moves the object and sends the clip's events. The playhead
 * of the last update is kept apart, so that changes between two updates are judged against what
 * was on show. Switched-on animators wait in a shared list that updateAnimators walks once a call.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/animation/animator_controller.h"
#include "engine/base/log.h"

namespace engine {

ENGINE_COMPONENT(Animator);

namespace {

/// The live animators, and those switched off since the last frame.
std::vector<Ref<Animator>> animators;

// Each condition needs one of its values to match, and an empty list holds. The indices work
// because the controller's parameters come first, in its order.
template <class Parameters>
bool hold(const AnimatorController::Conditions& conditions, const Parameters& parameters) {
    return std::ranges::all_of(conditions, [&](const AnimatorController::Condition& condition) {
        return std::ranges::count(condition.values, parameters[condition.parameter].value) > 0;
    });
}

/// Depth first.
Object* findBelow(const Object& object, std::string_view name) {
    for (Object* child : object.childrenView()) {
        if (Ref<Object> found = child->findDeep(name)) return found.get();
    }
    return nullptr;
}

}  // namespace

// Ties a part to its track. Clip poses are relative to the rest pose, taken at creation, so a
// default pose means rest.
struct Animator::Joint {
    Ref<Object> object;
    std::size_t track;
    PartPose rest;
    PartPose shown, fadeFrom;

    void show(const PartPose& pose) {
        if (Object* part = object.get()) {
            // Only what differs from the last pose is written, so other code may move a part while
            // the clip keeps it still.
            if (pose.offset != shown.offset) part->setLocalPosition(rest.offset + pose.offset);
            if (pose.turn != shown.turn) part->setLocalRotation(rest.turn * pose.turn);
            if (pose.scale != shown.scale) part->setLocalScale(rest.scale * pose.scale);
        }
        shown = pose;
    }
};

Animator::Animator(std::shared_ptr<AnimatorController> controller) : controller_(std::move(controller)) {}
Animator::~Animator() = default;

void Animator::fields(Fields& f) { ENGINE_FIELDS(f, controller_); }

void Animator::created() {
    prepare();
    if (!controller_) return;
    for (std::size_t track = 0; track < controller_->parts().size(); ++track) {
        // A part without an object is skipped, hence the stored track: with the second of three
        // missing, the joints have tracks 0 and 2.
        if (Object* part = findBelow(object(), controller_->parts()[track])) {
            joints_.push_back({part, track, {part->localPosition(), part->localRotation(), part->localScale()}});
        }
    }
}

void Animator::enabled() {
    // Switched off and on again between two frames, it is still listed and must not be added
    // twice.
    if (!std::exchange(listed_, true)) animators.push_back(this);
}

void Animator::disabled() {
    // With the object still active this is only a pause, and everything stays as it is.
    if (object().isActive()) return;
    for (Joint& joint : joints_) joint.show({});
    rewind();
}

/// Another component may use the animator before it is `created`.
void Animator::prepare() {
    if (controller_ && playhead_.state < 0) rewind();
}

void Animator::rewind() {
    parameters_.clear();
    speed_ = 1;
    if (!controller_) return;
    for (const auto& [name, first] : controller_->parameters()) parameters_.push_back({name, first.value});
    shown_ = {};
    chosen_ = -1;
    // Without a start state, state 0 is entered first and stays if no state's conditions hold.
    enter(std::max(controller_->startState(), 0), 0);
    if (controller_->startState() < 0) choose();
}

int Animator::getInt(std::string_view parameter) const {
    const auto found = std::ranges::find(parameters_, parameter, &Parameter::name);
    return found == parameters_.end() ? 0 : found->value;
}

void Animator::setInt(std::string_view parameter, int value) {
    prepare();
    const auto found = std::ranges::find(parameters_, parameter, &Parameter::name);
    if (found == parameters_.end()) {
        // No condition can refer to a name that the controller lacks, so there is nothing to
        // choose.
        parameters_.push_back({std::string(parameter), value});
    } else if (std::exchange(found->value, value) != value || chosen_ < 0) {
        // Setting the same value again chooses only if no choice stands, as after a jump by play.
        choose();
    }
}

AnimatorState Animator::state() const {
    if (playhead_.state < 0) return {};
    const AnimatorController::State& state = controller_->states()[playhead_.state];
    return {state.name, state.tag, static_cast<float>(playhead_.time), state.clip.length, state.clip.loop};
}

bool Animator::play(std::string_view name, float normalizedTime) {
    prepare();
    const int state = controller_ ? controller_->findState(name) : -1;
    if (state < 0) return false;
    // Forgets the last choice, so that the next setInt can lead away from here even with an
    // unchanged value.
    if (state != playhead_.state) chosen_ = -1;
    enter(state, 0);
    // Set after entering, which puts the time at 0. A negative or non-finite time becomes 0.
    playhead_.time = std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.0f) : 0;
    return true;
}

void Animator::choose() {
    if (!controller_) return;
    const std::vector<AnimatorController::State>& states = controller_->states();
    int best = -1;
    for (int index = 0; index < std::ssize(states); ++index) {
        const auto& when = states[index].when;
        // The state with the most conditions wins, and among equals the earliest. States without
        // "when" are never chosen.
        if (when && (best < 0 || when->size() > states[best].when->size()) && hold(*when, parameters_)) best = index;
    }
    // An unchanged choice does nothing, so a state reached by a transition is not pulled back by
    // an unrelated parameter.
    if (std::exchange(chosen_, best) == best || best < 0 || best == playhead_.state) return;
    if (best == shown_.state && states[best].clip.loop) {
        // Left and called for again within one frame: a loop goes on as if nothing had happened.
        playhead_ = shown_;
        // The fade asked for in between never reached the parts, so it is dropped.
        fadeBegins_ = false;
    } else {
        enter(best, states[best].fade);
    }
}

void Animator::enter(int state, float fade) {
    // With nothing shown yet, there is nothing to fade from.
    if (shown_.state < 0) fade = 0;
    playhead_ = {state, 0, fade, fade};
    fadeBegins_ = fade > 0;
    atRest_ = false;
    // Lets sendEvents notice an entry even into the same state.
    ++entries_;
}

void Animator::followTransitions() {
    for (const AnimatorController::Transition& next : controller_->states()[playhead_.state].next) {
        // The first transition that is due and holds wins, and it is judged by the time of the
        // last update.
        if (playhead_.time < next.at || !hold(next.when, parameters_)) continue;
        return enter(next.to, next.fade.value_or(controller_->states()[next.to].fade));
    }
}

void Animator::update(float seconds) {
    prepare();
    if (!controller_) return;
    followTransitions();
    const Clip& clip = controller_->states()[playhead_.state].clip;
    // A stall of many rounds would only repeat their events.
    constexpr double MostRounds = 8;
    const float played = seconds > 0 ? seconds * speed_ : 0;
    const double from = playhead_.time;
    // Half a second at speed 2 on a clip of 2 seconds adds 0.5.
    playhead_.time += std::min(MostRounds, double{played} / clip.length);
    // A fade takes no longer than its length in real time: at speed 0 it still ends, at speed 2 it
    // takes half as long.
    playhead_.fadeLeft = std::max(0.0f, playhead_.fadeLeft - std::max(played, seconds));
    shown_ = playhead_;

    if (!atRest_) pose();
    // Decided after posing, so the last pose of a fade or clip is applied before posing stops.
    atRest_ = !isInTransition() && (clip.isStill || (!clip.loop && playhead_.time >= 1));
    if (clip.travel.samples.size() > 1) travel(from, playhead_.time);
    // Comes last, since a handler may enter another state or destroy this animator.
    if (!clip.events.empty()) sendEvents(from, playhead_.time);
}

// A cross-fade starts from the pose last shown, so it stays smooth however often it is interrupted.
void Animator::pose() {
    const Clip& clip = controller_->states()[playhead_.state].clip;
    if (std::exchange(fadeBegins_, false)) {
        // Taken at the first pose, not on entering, so several entries within a frame all fade
        // from what was on show.
        for (Joint& joint : joints_) joint.fadeFrom = joint.shown;
    }
    const float phase = clip.phase(playhead_.time);
    for (Joint& joint : joints_) {
        const PartPose pose = clip.tracks[joint.track].at(phase);
        // The ratio falls to 0 as the fade ends: with 0.03 of 0.12 seconds left it is 0.25.
        joint.show(isInTransition() ? blend(pose, joint.fadeFrom, playhead_.fadeLeft / playhead_.fadeLength) : pose);
    }
}

void Animator::travel(double from, double to) {
    const Clip& clip = controller_->states()[playhead_.state].clip;
    const Vec3 way = (clip.travelled(to) - clip.travelled(from)) * object().localScale();
    // Adds only the step since the last update, turned by the object's rotation, so movement from
    // elsewhere is kept.
    if (way != Vec3{}) object().setLocalPosition(object().localPosition() + object().localRotation() * way);
}

void Animator::sendEvents(double from, double to) {
    const AnimatorController::State& state = controller_->states()[playhead_.state];
    const Ref<Animator> self = this;
    const int entry = entries_;
    const double first = state.clip.loop ? std::floor(from) : 0;
    const int rounds = state.clip.loop ? toInt(to - first) + 1 : 1;
    for (int round = 0; round < rounds; ++round) {
        for (const Clip::Event& event : state.clip.events) {
            const double time = first + round + event.time;
            // An event is due after `from` and up to `to`, so none is sent twice; one at 0 also
            // counts when the clip starts. For a loop going from 0.9 to 1.3, an event at 0.2 is
            // tried at 0.2 and 1.2, and only 1.2 is due.
            const bool isDue = time <= to && (time > from || (time == 0 && from == 0 && to > 0));
            if (!isDue) continue;
            guarded([&] { object().sendMessage(event.name, state.name); });
            // The reference is empty once a handler has destroyed the animator. After a new entry
            // the old state's remaining events are dropped.
            if (!self || entries_ != entry) return;
        }
    }
}

void updateAnimators(float seconds) {
    std::erase_if(animators, [](Ref<Animator> animator) {
        // Cleared on removal, or enabled would never list it again.
        if (animator && !animator->isLive()) animator->listed_ = false;
        return !animator || !animator->listed_;
    });
    // By index, since an event may switch on another animator.
    for (std::size_t index = 0; index < animators.size(); ++index) {
        Animator* animator = animators[index].get();
        if (animator && animator->isLive()) animator->update(seconds);
    }
}

}  // namespace engine
