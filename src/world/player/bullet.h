#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/base/fields.h"
#include "engine/physics/physics.h"
#include "foundation/pool/go_pool.h"
#include "world/player/role_base.h"

namespace game {

/// How a projectile flies: its item's p2.
enum class BulletType : int { None, Grenade, gun2, poison };
ENGINE_ENUM(BulletType, {"None", BulletType::None}, {"Grenade", BulletType::Grenade}, {"gun2", BulletType::gun2},
            {"poison", BulletType::poison})

/// What a projectile's template says about it.
class BulletSet final : public Component {
public:
    BulletType type = BulletType::None;
    std::shared_ptr<Template> muzzleFlare, impact;  ///< shown where it starts and ends; either may be null
    float speed = 10;
    float lifeTime = 3;  ///< seconds of flight, of a fuse, or until a cloud takes effect

    void fields(Fields& f) override;
};

/// What one launch gives a projectile.
struct Shot {
    int power = 1;
    Vec3 direction = Forward;  ///< of any length
    std::string targetTag;     ///< only objects with this tag are hurt
    float hitRate = 1;
    float range = 2;  ///< of a splash, blast or cloud
};

/// A projectile on its way. Its object goes back to the pool when it ends.
class BulletBase : public Component, public IGOPollCacheObject {
public:
    Ref<RoleBase> owner;  ///< credited with the damage

    explicit BulletBase(Shot shot) : shot_(std::move(shot)) {}

    void created() override;
    /// Shows the muzzle flare.
    void started() override;
    void onRecovery() override { destroy(this); }

protected:
    /// One buffer for every projectile's casts; hits beyond its size are not seen.
    static std::span<Hit> tmpHits();

    const Shot& shot() const { return shot_; }
    const BulletSet& bulletset() const { return *bulletset_; }
    /// Counts this frame; true once the lifetime is over.
    bool age();
    /// The role on an object that has the target tag, or empty.
    Ref<RoleBase> victimOn(const Object& object) const;
    /// Shows the impact, turned by `rotation`, and ends the projectile.
    void Explode(Quat rotation);

private:
    Shot shot_;
    Ref<BulletSet> bulletset_;
    float timer = 0;
};

struct Bullet {
    /// Launches the projectile of item `def`. Empty when the item or its template is missing. A grenade deals its
    /// own damage instead of `power`; a `hitRate` of 0 or less stands for 1.
    static Ref<BulletBase> create(Ref<RoleBase> sender, int def, int power, Vec3 startPos, Vec3 targetDir,
                                  const std::string& targetTag, float hitRate);
};

}  // namespace game
