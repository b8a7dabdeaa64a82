/*
 * Turns an item into a projectile and holds what the kinds share. `Bullet::create` looks up the
 * item, `launch` picks the kind by its p2, and that kind's factory takes an object from the pool,
 * already placed and turned, and adds the component with its `Shot`. From then on the kind's own
 * `frame` drives it, calling `age` for the lifetime and `Explode` or the pool to end it.
 */
#include "world/player/bullet.h"

#include <array>

#include "core/config/game_config.h"
#include "world/player/bullet_kinds.h"
#include "world/view/fxobject.h"

namespace game {

ENGINE_COMPONENT(BulletSet);

namespace {

void playEffect(const std::shared_ptr<Template>& effect, Vec3 position, Quat rotation) {
    if (!effect) return;
    if (const Ref<Object> shown = GOPool::inst().GetGameObject(effect, position, rotation)) shown->add<fxobject>();
}

Ref<BulletBase> launch(const ItemInfo& info, Vec3 startPos, const Shot& shot) {
    switch (static_cast<BulletType>(info.p2())) {
        case BulletType::poison: return PoisonControl::create(info, startPos, shot);
        case BulletType::gun2: return BulletControl2::create(info, startPos, shot);
        case BulletType::Grenade: return GrenadeControl::create(info, startPos, shot);
        default: return BulletControl::create(info, startPos, shot);
    }
}

}  // namespace

// The item's p1 picks the template. Its fourth number gives the range, through `fp3` for
// `BulletControl2` and through `p3` for the other kinds. A grenade takes its power from p4, which
// replaces the caller's.
template <class Kind>
Ref<Kind> BulletFactory<Kind>::create(const ItemInfo& info, Vec3 startPos, Shot shot) {
    const Ref<Object> object = GOPool::inst().GetGameObjectWithPrefabName(format("bullet/bullet{0}.prefab", info.p1()),
                                                                          startPos, lookRotation(shot.direction));
    if (!object) return {};
    shot.range = std::is_same_v<Kind, BulletControl2> ? info.fp3() : static_cast<float>(info.p3());
    if constexpr (std::is_same_v<Kind, GrenadeControl>) {
        shot.power = info.p4();
        return object->add<Kind>(shot, info.fp0());
    } else {
        return object->add<Kind>(shot);
    }
}

template <class Kind>
Ref<Kind> BulletFactory<Kind>::create(int def, Vec3 startPos, Shot shot) {
    const ItemInfo* info = GameConfig::getItemInfo(def);
    return info ? create(*info, startPos, std::move(shot)) : nullptr;
}

// The template bodies live in this source file, so other files can link just to the kinds
// instantiated here.
template struct BulletFactory<BulletControl>;
template struct BulletFactory<BulletControl2>;
template struct BulletFactory<GrenadeControl>;
template struct BulletFactory<PoisonControl>;

void BulletSet::fields(Fields& f) { ENGINE_FIELDS(f, type, muzzleFlare, impact, speed, lifeTime); }

Ref<BulletBase> Bullet::create(Ref<RoleBase> sender, int def, int power, Vec3 startPos, Vec3 targetDir,
                               const std::string& targetTag, float hitRate) {
    const ItemInfo* info = GameConfig::getItemInfo(def);
    if (!info) return {};
    const Ref<BulletBase> bullet =
        launch(*info, startPos,
               {.power = power, .direction = targetDir, .targetTag = targetTag, .hitRate = hitRate > 0 ? hitRate : 1});
    // The owner is set after the component has been built, so a constructor cannot use it.
    if (bullet) bullet->owner = sender;
    return bullet;
}

std::span<Hit> BulletBase::tmpHits() {
    static std::array<Hit, 64> hits;
    return hits;
}

void BulletBase::created() { bulletset_ = object().getOrAdd<BulletSet>(); }

void BulletBase::started() { playEffect(bulletset_->muzzleFlare, object().position(), object().rotation()); }

bool BulletBase::age() {
    timer += Time::delta();
    return timer >= bulletset_->lifeTime;
}

Ref<RoleBase> BulletBase::victimOn(const Object& object) const {
    return object.tag() == shot_.targetTag ? object.get<RoleBase>() : nullptr;
}

// The effect is placed from the object's position, so it comes before the object goes back to the
// pool.
void BulletBase::Explode(Quat rotation) {
    playEffect(bulletset_->impact, object().position(), rotation);
    GOPool::DestroyGameObject(object());
}

}  // namespace game
