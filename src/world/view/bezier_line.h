#pragma once

#include "foundation/prelude.h"

namespace game {

/// Draws a curve with its object's line renderer.
class BezierLine final : public Component {
public:
    Ref<Object> startPoint, endPoint;  ///< markers for the two ends
    int MAX_FRAG_CNT = 100;            ///< segments

    /// The curve grows from `fromPos`, stays, and shrinks into `toPos`; then the object is destroyed. The
    /// markers face away from `earthPos`.
    Routine DrawRay(Vec3 earthPos, Vec3 fromPos, Vec3 handPos1, Vec3 handPos2, Vec3 toPos);
    static Vec3 cubicBezier(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t);

    void fields(Fields& f) override;
};

}  // namespace game
