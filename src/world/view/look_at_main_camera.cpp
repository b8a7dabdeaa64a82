/*
 * Each frame turns the object towards the main camera's position, if there is one.
 */
#include "world/view/look_at_main_camera.h"

#include "engine/render/camera.h"

namespace game {

ENGINE_COMPONENT(LookAtMainCamera);

void LookAtMainCamera::frame() {
    if (const Ref<Camera> camera = Camera::main()) object().lookAt(camera->object().position());
}

}  // namespace game
