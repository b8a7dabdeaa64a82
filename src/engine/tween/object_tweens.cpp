/*
 * Builds ready-made tweens for an object's position, scale and rotation. The plain ones hand a
 * getter, a setter and a goal to `property`; the shake draws its random offsets once and blends
 * from one to the next around the scale it found.
 */
#include <algorithm>
#include <unordered_map>

#include "engine/base/random.h"
#include "engine/tween/tween.h"

namespace engine::tween {

namespace {

constexpr int MostSwings = 1000;

/// The offsets that a shake passes through, from none to none.
std::vector<Vec3> swings(float seconds, const Shake& shake) {
    // Half a second with a vibrato of 10 makes 5 swings between 6 offsets. Two is the least that
    // leaves an offset between the empty ends.
    const int count = std::clamp(toInt(seconds * static_cast<float>(shake.vibrato)), 2, MostSwings);
    std::vector<Vec3> offsets(count + 1);
    float heading = Random::range(0.0f, 360.0f);
    for (int index = 1; index < count; ++index) {
        // About half a turn each time, so successive swings go to opposite sides.
        heading += 180 + Random::range(-shake.randomness, shake.randomness);
        const Vec3 direction = fromEuler(0, Random::range(-shake.randomness, shake.randomness) / 2, heading) * Right;
        const float left = shake.fadeOut ? 1 - float(index - 1) / float(count) : 1;
        offsets[index] = direction * shake.strength * left;
    }
    return offsets;
}

}  // namespace

Tween shakeScale(Ref<Object> target, float seconds, Shake shake) {
    // Otherwise the new shake would take a shaken value for the one to return to.
    static std::unordered_map<std::uint64_t, Tween> running;
    std::erase_if(running, [](const auto& each) { return !each.second.isRunning(); });
    Tween(running[target.id()]).complete();

    // Runs when the tween first plays, not when it is made, so the resting scale is read after any
    // delay.
    const auto begin = [=]() -> Apply {
        return [=, rest = target->localScale(), offsets = swings(seconds, shake)](float t) {
            const float place = clamp01(t) * static_cast<float>(offsets.size() - 1);
            // With 6 offsets, t = 0.5 gives place 2.5, halfway from offset 2 to 3. At t = 1 the
            // index is held at 4 and `part` is 1, which ends on the resting scale.
            const std::size_t index = std::min(static_cast<std::size_t>(place), offsets.size() - 2);
            const float part = eased(Ease::InOutSine, place - static_cast<float>(index));
            target->setLocalScale(rest + blend(offsets[index], offsets[index + 1], part));
        };
    };
    return running[target.id()] = start(target, seconds, begin).ease(Ease::Linear);
}

Tween move(Ref<Object> target, Vec3 to, float seconds) {
    return property(target, &Object::position, &Object::setPosition, to, seconds);
}

Tween scale(Ref<Object> target, Vec3 to, float seconds) {
    return property(target, &Object::localScale, &Object::setLocalScale, to, seconds);
}

Tween rotate(Ref<Object> target, Vec3 degrees, float seconds) {
    return property(target, &Object::rotation, &Object::setRotation, fromEuler(degrees), seconds);
}

}  // namespace engine::tween
