#pragma once

#include <string>
#include <vector>

#include "engine/animation/state_source.h"

namespace engine {

/// How a part differs from its rest pose.
struct PartPose {
    Vec3 offset;
    Quat turn;
    Vec3 scale{1};

    bool operator==(const PartPose&) const = default;
};

/// Cheaper than a spherical blend, and as good between poses that lie close together.
inline PartPose blend(const PartPose& from, const PartPose& to, float t) {
    const float toward = glm::dot(from.turn, to.turn) < 0 ? -t : t;
    return {from.offset + (to.offset - from.offset) * t, glm::normalize(from.turn * (1 - t) + to.turn * toward),
            from.scale + (to.scale - from.scale) * t};
}

/// A part's poses at even intervals from the start of a clip to its end; just one when it holds still.
struct Track {
    std::vector<PartPose> samples{PartPose{}};

    PartPose at(float time) const {
        if (samples.size() == 1) return samples.front();
        const float place = clamp01(time) * static_cast<float>(samples.size() - 1);
        const std::size_t index = std::min(static_cast<std::size_t>(place), samples.size() - 2);
        return blend(samples[index], samples[index + 1], place - static_cast<float>(index));
    }
};

/// A state's curves and events in the form that is played. Times are normalised.
struct Clip {
    struct Event {
        float time;
        std::string name;
    };

    Clip() = default;
    /// Adds the parts that it moves to `parts`. Throws `ReadError`.
    Clip(const StateSource& source, std::vector<std::string>& parts);

    /// Where in the clip an ever growing time falls.
    float phase(double time) const { return static_cast<float>(loop ? time - std::floor(time) : std::min(time, 1.0)); }
    /// How far the clip has carried its object by then.
    Vec3 travelled(double time) const;

    float length = 1;
    bool loop = false;
    bool isStill = true;        ///< no part moves while it plays
    std::vector<Track> tracks;  ///< by the index of the part
    Track travel;
    std::vector<Event> events;  ///< in order
};

}  // namespace engine
