/*
 * Reads the keys of a curve and interpolates between them with a cubic. For a given time, at finds
 * the two keys around it, asks slopeAt for the slope at each and blends. Both go through key,
 * which hides whether times are stored or follow from the index, and which continues a loop past
 * its ends.
 */
#include "engine/animation/curve.h"

#include <algorithm>

namespace engine {

void Curve::read(const ValueReader& reader) {
    const auto add = [&](float time, const ValueReader& value) {
        FieldCodec<float>::read(keys_.emplace_back(Key{time, 0}).value, value);
    };
    keys_.clear();
    evenlySpaced_ = !reader.isMap();
    if (reader.isMap()) {
        reader.members([&](std::string_view name, const ValueReader& value) {
            const std::optional<float> time = parseFloat(name);
            if (!time || *time < 0 || *time > 1) throw ReadError("the time of a key must be from 0 to 1");
            if (std::ranges::count(keys_, *time, &Key::time)) throw ReadError("two keys have the same time");
            add(*time, value);
        });
        // The search in at and the test in wraps both need the keys in order of time.
        std::ranges::sort(keys_, {}, &Key::time);
    } else if (reader.isList()) {
        // The 0 is only a placeholder: key works out the times of a list from the index.
        reader.elements([&](const ValueReader& value) { add(0, value); });
    } else {
        add(0, reader);
    }
    if (keys_.empty()) throw ReadError("there are no keys");
}

/// Indexes beyond the two ends give the keys of the neighbouring rounds.
Curve::Key Curve::key(int index, bool loop) const {
    // A looping list of four has its keys at 0, 0.25, 0.5 and 0.75. Index 4 is then the first key
    // at time 1, and index -1 the last key at -0.25.
    const int count = static_cast<int>(keys_.size()), own = (index + count) % count;
    const float time = evenlySpaced_ ? float(own) / float(loop ? count : count - 1) : keys_[own].time;
    return {time + float((index - own) / count), keys_[own].value};
}

float Curve::slopeAt(int index, bool loop) const {
    const auto chord = [&](int from) {
        const Key a = key(from, loop), b = key(from + 1, loop);
        return (b.value - a.value) / (b.time - a.time);
    };
    const int last = static_cast<int>(keys_.size()) - 1;
    const bool isEnd = !wraps(loop) && (index == 0 || index == last);
    if (isEnd && !loop) return 0;
    // The two ends of a loop share a slope, which lets a wheel turn steadily from 0 to 360.
    const float before = chord(isEnd ? last - 1 : index - 1), after = chord(isEnd ? 0 : index);
    // The harmonic mean stays near the flatter side: chords of 1 and 3 give 1.5. At a peak, a
    // valley or a flat stretch the slope is 0, which prevents overshoot.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

float Curve::at(float time, bool loop) const {
    if (isConstant()) return keys_.front().value;
    const int last = static_cast<int>(keys_.size()) - (wraps(loop) ? 0 : 1);
    // Before the first key a loop is still on its way from the last one, so the time is counted in
    // the round before: 0.1 becomes 1.1.
    if (wraps(loop) && time < key(0, loop).time) time += 1;
    int index = 0;
    while (index + 1 < last && key(index + 1, loop).time <= time) ++index;

    const Key from = key(index, loop), to = key(index + 1, loop);
    // The clamp holds the first value before the first key and the last value after the last.
    const float span = to.time - from.time, t = clamp01((time - from.time) / span), rest = 1 - t;
    const float bend = (slopeAt(index, loop) * rest - slopeAt(index + 1, loop) * t) * t * rest * span;
    return from.value + (to.value - from.value) * t * t * (3 - 2 * t) + bend;
}

}  // namespace engine
