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

Ref<BulletBase> addBehaviour(Object& object, const ItemInfo& info, Shot shot) {
    shot.range = static_cast<float>(info.p3());
    switch (static_cast<BulletType>(info.p2())) {
        case BulletType::poison:
            return object.add<PoisonControl>(shot);
        case BulletType::gun2:
            shot.range = info.fp3();
            return object.add<BulletControl2>(shot);
        case BulletType::Grenade:
            shot.power = info.p4();
            return object.add<GrenadeControl>(shot, info.fp0());
        default:
            return object.add<BulletControl>(shot);
    }
}

}  // namespace

void BulletSet::fields(Fields& f) { ENGINE_FIELDS(f, type, muzzleFlare, impact, speed, lifeTime); }

Ref<BulletBase> Bullet::create(Ref<RoleBase> sender, int def, int power, Vec3 startPos, Vec3 targetDir,
                               const std::string& targetTag, float hitRate) {
    const ItemInfo* info = GameConfig::getItemInfo(def);
    if (!info) return {};
    const Ref<Object> object = GOPool::inst().GetGameObjectWithPrefabName(format("bullet/bullet{0}.prefab", info->p1()),
                                                                          startPos, lookRotation(targetDir));
    if (!object) return {};
    const Ref<BulletBase> bullet = addBehaviour(
        *object, *info,
        {.power = power, .direction = targetDir, .targetTag = targetTag, .hitRate = hitRate > 0 ? hitRate : 1});
    bullet->owner = sender;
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

void BulletBase::Explode(Quat rotation) {
    playEffect(bulletset_->impact, object().position(), rotation);
    GOPool::DestroyGameObject(object());
}

}  // namespace game
