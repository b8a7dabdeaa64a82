/*
 * Cloud cover grows evenly from none at each enabling: with a cover of 0.7, half the gathering
 * time gives 0.35.
 */
#include "engine/render/overcast.h"

#include "engine/runtime/frame_loop.h"

namespace engine {

ENGINE_COMPONENT(Overcast);

namespace {
constexpr float GatherSeconds = 3;
}

float Overcast::current() {
    float thickest = 0;
    // Clouds do not add up; the thickest counts, and with none live the result is 0.
    for (const Overcast* clouds : live()) thickest = std::max(thickest, clouds->cover * clouds->gathered_);
    return clamp01(thickest);
}

void Overcast::enabled() {
    Listed::enabled();
    gathered_ = 0;
}

void Overcast::frame() { gathered_ = clamp01(gathered_ + Time::delta() / GatherSeconds); }

}  // namespace engine
