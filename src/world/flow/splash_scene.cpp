/*
 * Plays the splash as a single coroutine, in which fixed waits, not the ends of the fades, set the
 * pace.
 */
#include "world/flow/splash_scene.h"

#include "engine/host/host_calls.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "foundation/log_manager.h"
#include "foundation/object_helper.h"
#include "foundation/resources/resources_manager.h"
#include "platform/manager/sdk_manager.h"

namespace game {

ENGINE_COMPONENT(SplashScene);

namespace {

// The waits include the fades: the picture stands at full strength for 2.5 - 0.3 = 2.2 seconds,
// and 0.2 seconds pass after it has faded out.
constexpr float FadeSeconds = 0.3f, ShownSeconds = 2.5f, LeavingSeconds = 0.5f;

void closeNativeSplash() {
    try {
        HostCalls::current().callActivity("closeSplash");
    } catch (const std::exception& failure) {
        // A failed host call is only logged, so the splash still runs on.
        Log::error(failure.what());
    }
}

}  // namespace

Routine SplashScene::show() {
    closeNativeSplash();
    LogManager::Instance().init();

    const Ref<Image> bg = ObjectHelper::FindEx<Image>(object(), "bg");
    bg->setPicture(ResourcesManager::LoadFromResources<Texture>(SDKManager::Instance().splashImage));
    tween::fade(bg, 1, FadeSeconds);
    co_await waitSeconds(ShownSeconds);
    tween::fade(bg, 0, FadeSeconds);
    co_await waitSeconds(LeavingSeconds);
    Scenes::load("update");
}

}  // namespace game
