#pragma once

#include <vector>

#include "engine/physics/space.h"

namespace engine {

/// Works out the moves of characters. It keeps its lists from move to move, so a move allocates nothing.
class Walk {
public:
    struct Touch {
        const Space::Entry* entry;
        Impact impact;
    };
    struct Gait {
        float stepOffset;
        float leastUp;  ///< the least y of the normal of ground that can be stood on
        bool wasGrounded;
    };

    /// Answers how far the character really gets.
    Vec3 run(const Space::Entry& character, Vec3 displacement, const Gait& gait);

    // About the last run.

    bool isGrounded() const { return grounded_; }
    /// A collider may be in it more than once.
    const std::vector<Touch>& touches() const { return touches_; }

private:
    Bounds bounds() const { return {capsule_.center - extents_, capsule_.center + extents_}; }
    float feet() const;

    void gather(const Space::Entry& character, Vec3 displacement);
    bool leaveScenery();
    Vec3 pushOfCrowd(const Space::Entry& character) const;

    std::optional<Touch> probe(Vec3 direction, float distance) const;
    std::optional<Touch> advance(Vec3& motion);
    bool slide(Vec3 motion);
    void goSideways(Vec3 motion);
    bool climb(Vec3 motion);
    void descend(float fall, float snap);

    bool mayBeStep(const Space::Entry& obstacle) const;
    bool canStandOn(const Touch& touch, float feet) const;

    Volume capsule_;
    Vec3 extents_;
    Gait gait_{};
    bool grounded_ = false;
    std::vector<const Space::Entry*> scenery_, crowd_;
    std::vector<Touch> touches_, touchesBelow_;
};

}  // namespace engine
