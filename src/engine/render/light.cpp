#include "engine/render/light.h"

#include <cmath>

#include "engine/runtime/frame_loop.h"

namespace engine {

ENGINE_COMPONENT(Light);

float Light::currentIntensity() const {
    // Two waves that never line up, shifted so that no two flames waver together.
    const double time = Time::preciseNow() + static_cast<double>(Ref<const Light>(this).id() % 97);
    const double dip = 0.5 + 0.3 * std::sin(time * 9.1) + 0.2 * std::sin(time * 23.7);
    return intensity * (1 - clamp01(flicker) * static_cast<float>(dip));
}

}  // namespace engine
