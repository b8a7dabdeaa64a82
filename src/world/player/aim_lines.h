#pragma once

#include "foundation/pool/go_pool.h"

namespace game {

/// A line that shows where the player aims, on an object of the pool.
class AimLine : public Component, public IGOPollCacheObject {
public:
    /// Hands the object back.
    void destroy() { GOPool::DestroyGameObject(object()); }
    void onRecovery() override { engine::destroy(this); }
};

/// The path that a grenade will take.
class ThrowLine final : public AimLine {
public:
    /// Hidden at first; empty when the template is missing.
    static Ref<ThrowLine> create(Ref<Object> parent);

    /// The fall of a body thrown level from `start` that lands on `end`; a straight line when that lies higher.
    void draw(Vec3 start, Vec3 end);
};

/// The line cast from the rod's tip out to the float on the water.
class FishingLine final : public AimLine {
public:
    /// Hidden at first; empty when the template is missing.
    static Ref<FishingLine> create(Ref<Object> parent);

    /// From `tip` down to `floatAt`, sagging a little between them.
    void draw(Vec3 tip, Vec3 floatAt);
};

/// The line of fire. Its template draws it, and the player places it.
class FireLine final : public AimLine {
public:
    /// Hidden at first; empty when the template is missing.
    static Ref<FireLine> create(Ref<Object> parent);
};

}  // namespace game
