#pragma once

#include "engine/ui/canvas.h"
#include "foundation/pool/go_pool.h"

namespace game {

/// Fades a pooled object and then returns it to the pool, where the component removes itself.
class FadeInOut final : public Component, public IGOPollCacheObject {
public:
    /// `fadespeed` is alpha per second.
    void fadeOut(float delaysec, float fadespeed) { start(fade(1, 0, delaysec, fadespeed)); }
    void fadeIn(float delaysec, float fadespeed) { start(fade(0, 1, delaysec, fadespeed)); }

    void created() override { cg = object().getOrAdd<CanvasGroup>(); }
    void onRecovery() override { destroy(this); }

private:
    Routine fade(float from, float to, float delaysec, float fadespeed);

    Ref<CanvasGroup> cg;
};

}  // namespace game
