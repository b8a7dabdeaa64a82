#pragma once

#include <optional>

#include "world/player/bullet.h"

namespace game {

struct ItemInfo;

/// Launches a projectile of one kind, whichever kind its item names. The item gives the template and the range.
template <class Kind>
struct BulletFactory {
    /// Both are empty when the item or its template is missing.
    static Ref<Kind> create(const ItemInfo& info, Vec3 startPos, Shot shot);
    static Ref<Kind> create(int def, Vec3 startPos, Shot shot);
};

/// Flies in a straight line until something is in its way. It passes through whoever fired it.
class FlyingBullet : public BulletBase {
public:
    using BulletBase::BulletBase;

    void started() override;
    void frame() override;

protected:
    virtual LayerMask obstacles() const = 0;
    virtual bool passesThrough(const Object& /*object*/) const { return false; }
    virtual void strike(const Hit& hit) = 0;

    /// Draws against the hit rate.
    bool lands() const { return Random::value() <= shot().hitRate; }

private:
    std::optional<Hit> firstHit() const;

    /// A little behind the launch point, so that what stands against the muzzle is hit too.
    Vec3 rayStart_;
};

/// Hurts the one it hits.
class BulletControl final : public FlyingBullet, public BulletFactory<BulletControl> {
public:
    using FlyingBullet::FlyingBullet;

private:
    LayerMask obstacles() const override;
    bool passesThrough(const Object& object) const override;
    void strike(const Hit& hit) override;
};

/// Also hurts those around the place it hits.
class BulletControl2 final : public FlyingBullet, public BulletFactory<BulletControl2> {
public:
    using FlyingBullet::FlyingBullet;

private:
    LayerMask obstacles() const override;
    void strike(const Hit& hit) override;
};

/// A thrown body that hurts the creatures around it when its fuse ends.
class GrenadeControl final : public BulletBase, public BulletFactory<GrenadeControl> {
public:
    /// Released level at `ThrowHeight`, it first meets the ground `distance` away.
    GrenadeControl(Shot shot, float distance);

    void started() override;
    void frame() override;

private:
    float m_Force;  ///< the launch speed
};

/// Stays where it is, and at its end poisons everyone along its line.
class PoisonControl final : public BulletBase, public BulletFactory<PoisonControl> {
public:
    using BulletBase::BulletBase;

    void frame() override;
};

}  // namespace game
