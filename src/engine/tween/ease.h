#pragma once

namespace engine {

enum class Ease { Linear, OutQuad, InOutSine, OutBounce };

/// How far a tween has come when `t` of its time has passed: 0 at 0 and 1 at 1.
float eased(Ease ease, float t);

}  // namespace engine
