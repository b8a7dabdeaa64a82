/*
 * An effect is taken from the pool, given this component, and handed back when its particle system
 * stops, or at once if it has none.
 */
#include "world/view/fxobject.h"

#include "engine/render/particle_system.h"

namespace game {

Ref<fxobject> fxobject::create(const std::string& fxpath, Vec3 pos, Quat rotation, Ref<Object> parent) {
    const Ref<Object> effect = GOPool::inst().GetGameObjectWithPrefabName(fxpath, pos, rotation, parent);
    return effect ? effect->add<fxobject>() : nullptr;
}

void fxobject::started() {
    const Ref<ParticleSystem> particles = object().getInChildren<ParticleSystem>();
    if (!particles) return GOPool::DestroyGameObject(object());
    // A looping system would play on, and the stop that returns the object would not come.
    particles->loop = false;
    particles->stopped.add(this, [this] { GOPool::DestroyGameObject(object()); });
    particles->play();
}

}  // namespace game
