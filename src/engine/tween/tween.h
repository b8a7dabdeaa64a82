#pragma once

#include <functional>
#include <memory>

#include "engine/runtime/object.h"
#include "engine/tween/ease.h"

namespace engine {

namespace detail {
struct TweenRun;
}

/// A value on its way to another, or a sequence of such. It starts by itself, from the value it finds when
/// its delay is over, and ends with its target, so its callbacks may capture the target. Dropping the handle
/// leaves it running; an empty or ended one ignores every call.
///
///     tween::fade(banner, 0, 0.8f).delay(3.5f).onComplete([=] { banner->object().setActive(false); });
///     flash = tween::sequence(bar).append(tween::color(bar, Yellow, 0.2f)).wait(0.1f).loops(Tween::Forever);
class Tween {
public:
    static constexpr int Forever = -1;

    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenRun> run) : run_(std::move(run)) {}

    Tween delay(float seconds) const;
    /// `Ease::OutQuad` unless set.
    Tween ease(Ease ease) const;
    /// Plays that many rounds, each from the start.
    Tween loops(int rounds) const;
    /// Ignores the time scale.
    Tween realTime() const;
    Tween onComplete(std::function<void()> callback) const;

    // For a sequence. It takes over a tween that was just made, with the delay and rounds it has by then.

    /// After everything so far.
    Tween append(Tween step) const;
    /// Together with the step appended last.
    Tween join(Tween step) const;
    Tween wait(float seconds) const;
    Tween call(std::function<void()> callback) const;

    bool isRunning() const;
    /// Jumps to the end, of the current round for an endless one, and makes the calls that were still due.
    void complete() const;
    /// Stops where it is, with no more calls.
    void kill() const;

private:
    std::weak_ptr<detail::TweenRun> run_;
};

namespace tween {

/// Given the eased progress, from 0 to 1.
using Apply = std::function<void(float)>;

/// The general form: `begin` is called once, when the delay is over. Nothing runs for an empty target.
Tween start(Ref<Entity> target, float seconds, std::function<Apply()> begin);
Tween sequence(Ref<Entity> target);

/// Both for every tween of a component, or of an object and its components.
void complete(Ref<Entity> target);
void kill(Ref<Entity> target);

/// Not clamped, since an ease may overshoot, and exact at both ends.
template <class Value>
Value blend(Value from, Value to, float t) {
    return from * (1 - t) + to * t;
}
inline Color blend(Color from, Color to, float t) { return t < 1 ? mix(from, to, t) : to; }
inline Quat blend(Quat from, Quat to, float t) { return t < 1 ? mix(from, to, t) : to; }

/// A number, vector, colour or rotation, handed to `set` every frame.
template <class Value, class Set>
Tween value(Ref<Entity> target, Value from, Value to, float seconds, Set set) {
    return start(target, seconds, [=]() -> Apply { return [=](float t) { set(blend(from, to, t)); }; });
}

/// Whatever `get(target)` reads and `set(target, value)` writes; member functions will do.
template <class T, class Get, class Set, class Value>
Tween property(Ref<T> target, Get get, Set set, Value to, float seconds) {
    return start(target, seconds, [=]() -> Apply {
        const Value from = std::invoke(get, *target);
        return [=](float t) { std::invoke(set, *target, blend(from, to, t)); };
    });
}

/// For anything with `color` and `setColor`.
template <class T>
Tween color(Ref<T> target, Color to, float seconds) {
    return property(target, &T::color, &T::setColor, to, seconds);
}

/// For anything with `alpha` and `setAlpha`, or else with a colour.
template <class T>
Tween fade(Ref<T> target, float to, float seconds) {
    if constexpr (requires { target->setAlpha(target->alpha()); }) {
        return property(target, &T::alpha, &T::setAlpha, to, seconds);
    } else {
        auto get = [](T& tinted) { return tinted.color().a; };
        auto set = [](T& tinted, float alpha) { tinted.setColor(tinted.color().withAlpha(alpha)); };
        return property(target, get, set, to, seconds);
    }
}

/// For anything with `anchoredPosition` and `setAnchoredPosition`.
template <class T>
Tween moveAnchored(Ref<T> target, Vec2 to, float seconds) {
    return property(target, &T::anchoredPosition, &T::setAnchoredPosition, to, seconds);
}

/// To a position in the world.
Tween move(Ref<Object> target, Vec3 to, float seconds);
Tween scale(Ref<Object> target, Vec3 to, float seconds);
/// To Euler angles, the shorter way.
Tween rotate(Ref<Object> target, Vec3 degrees, float seconds);

struct Shake {
    Vec3 strength{1};
    int vibrato = 10;       ///< swings a second
    float randomness = 90;  ///< how many degrees a swing may stray from going straight back
    bool fadeOut = true;
};

/// Ends where it began. A shake first completes the one that the object still has.
Tween shakeScale(Ref<Object> target, float seconds, Shake shake = {});

}  // namespace tween

/// For the frame loop.
void updateTweens(float seconds, float realSeconds);

}  // namespace engine
