#pragma once

#include "engine/base/fields.h"
#include "engine/physics/volume.h"
#include "engine/runtime/object.h"

namespace engine {

/// A volume that follows its object's position, rotation and scale. A solid one blocks characters and rigid
/// bodies. A trigger blocks nothing: at each physics step it reports the characters and the solid colliders
/// of rigid bodies that came in or went out, apart from those it is attached to. Switching one of the two
/// off counts as going out for the other; destroying it reports nothing.
class Collider : public Component {
public:
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    /// In the object's own space.
    Vec3 center() const { return center_ ? *center_ : defaultCenter(); }
    void setCenter(Vec3 center) { change(center_, std::optional(center)); }

    /// Both in the world, and right also while the collider is switched off.
    virtual Volume volume() const = 0;
    Bounds bounds() const { return volume().bounds(); }

    void fields(Fields& f) override;
    void enabled() override;
    void disabled() override;
    void moved() override;
    void rearranged() override;

protected:
    enum class Kind : std::uint8_t { Plain, Character };
    explicit Collider(Kind kind = Kind::Plain) : kind_(kind) {}

    virtual Vec3 defaultCenter() const { return {}; }

    template <class T>
    void change(T& field, T value) {
        field = value;
        moved();
    }

private:
    friend class Space;

    std::optional<Vec3> center_;
    bool trigger_ = false;
    Kind kind_;
    int entry_ = -1;  ///< in `Space`, while live
};

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(Vec3 size = Vec3{1}) : size_(size) {}

    Vec3 size() const { return size_; }
    void setSize(Vec3 size) { change(size_, size); }

    Volume volume() const override;
    void fields(Fields& f) override;

private:
    Vec3 size_;
};

/// Grows with the largest part of its object's scale.
class SphereCollider final : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f) : radius_(radius) {}

    float radius() const { return radius_; }
    void setRadius(float radius) { change(radius_, radius); }

    Volume volume() const override;
    void fields(Fields& f) override;

private:
    float radius_;
};

enum class Axis : int { X, Y, Z };
ENGINE_ENUM(Axis, {"x", Axis::X}, {"y", Axis::Y}, {"z", Axis::Z})

class CapsuleCollider final : public Collider {
public:
    /// `height` includes the two caps.
    explicit CapsuleCollider(float radius = 0.5f, float height = 2, Axis axis = Axis::Y)
        : radius_(radius), height_(height), axis_(axis) {}

    float radius() const { return radius_; }
    float height() const { return height_; }

    Volume volume() const override;
    void fields(Fields& f) override;

private:
    float radius_, height_;
    Axis axis_;
};

/// What a character or a rigid body ran into.
struct Contact {
    Ref<Collider> collider;
    Vec3 point;
    Vec3 normal;  ///< away from the collider

    Object& object() const { return collider->object(); }
};

}  // namespace engine
