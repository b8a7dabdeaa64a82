/*
 * Enabling puts one shared material at the front of the list of every renderer found and remembers
 * those renderers; disabling takes it off the same ones.
 */
#include "world/view/high_light.h"

#include "foundation/resources/resources_manager.h"

namespace game {

void HighLight::enabled() {
    if (!highLightMaterial) highLightMaterial = ResourcesManager::LoadRes<Material>("shader/HighLight.mat");
    if (!highLightMaterial) return Log::info("load highLight err ");

    marked_ = object().getAllInChildren<Renderer>();
    for (Ref<Renderer> renderer : marked_) {
        Renderer::Materials materials = renderer->materials();
        materials.insert(materials.begin(), highLightMaterial);
        renderer->setMaterials(std::move(materials));
    }
}

void HighLight::disabled() {
    for (Ref<Renderer> renderer : marked_) {
        if (!renderer) continue;
        const Renderer::Materials& materials = renderer->materials();
        // Shaders are compared, not materials, so a renderer's own copy of the highlight would
        // match too. A list that no longer starts with it is left as it is.
        if (materials.size() > 1 && materials.front()->shader == highLightMaterial->shader)
            renderer->setMaterials({materials.begin() + 1, materials.end()});
    }
    marked_.clear();
}

}  // namespace game
