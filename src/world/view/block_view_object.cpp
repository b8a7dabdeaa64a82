#include "world/view/block_view_object.h"

#include "core/config/game_config.h"
#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void BlockViewObject::hideRender(float sec) {
    if (restored_) return;  // it goes at the end of this frame, and could never show the object again
    if (!m_hided) setRenderEnable(false);
    m_tm = sec;
}

void BlockViewObject::frame() {
    m_tm -= Time::delta();
    if (m_tm <= 0) restore();
}

void BlockViewObject::restore() {
    if (m_hided) setRenderEnable(true);
    restored_ = true;
    destroy(this);
}

void BlockViewObject::setRenderEnable(bool s) {
    m_hided = !s;
    if (m_hided) olayer = object().layer();
    object().setLayer(s ? olayer : GameConfig::layer_hide);

    if (const Ref<Animator> animator = object().get<Animator>()) animator->setEnabled(s);
    for (Ref<Renderer> renderer : object().getAllInChildren<Renderer>(Inactive::Include)) {
        if (renderer.as<MeshRenderer>() || renderer.as<SpriteRenderer>()) renderer->setEnabled(s);
        if (!renderer.as<ParticleSystem>()) continue;
        // Deactivating this very object would stop the countdown.
        &renderer->object() == &object() ? renderer->setEnabled(s) : renderer->object().setActive(s);
    }
}

}  // namespace game
