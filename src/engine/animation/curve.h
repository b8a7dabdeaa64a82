#pragma once

#include <vector>

#include "engine/base/fields.h"

namespace engine {

/// One number over the course of a clip. It runs smoothly through its keys and never overshoots them.
/// Read from a number, from a list of evenly spaced values, or from a map of normalised time to value.
class Curve {
public:
    void read(const ValueReader& reader);

    bool isConstant() const { return keys_.size() == 1; }
    /// In a loop the last key leads back to the first, unless it stands at 1.
    float at(float time, bool loop) const;

private:
    struct Key {
        float time, value;
    };

    Key key(int index, bool loop) const;
    float slopeAt(int index, bool loop) const;
    bool wraps(bool loop) const { return loop && (evenlySpaced_ || keys_.back().time < 1); }

    std::vector<Key> keys_;
    bool evenlySpaced_ = false;
};

}  // namespace engine
