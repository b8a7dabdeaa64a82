#pragma once

#include <optional>
#include <string>

#include "engine/assets/template.h"
#include "engine/base/area.h"
#include "engine/runtime/object.h"

namespace engine {

/// Distances from four sides. In a template: one number, [x, y] or [left, top, right, bottom].
struct Edges {
    float left = 0, top = 0, right = 0, bottom = 0;

    Vec2 total() const { return {left + right, top + bottom}; }
};
ENGINE_FIELD_CODEC(Edges, Other);

/// The place and size of an interface object, in canvas units, with y upward.
///
/// The anchors are fractions of the parent's rectangle. Where they coincide the rectangle has a size of its
/// own; where they lie apart it stretches with the parent. The pivot is the point of the rectangle that the
/// object's pose describes, so `Object::position` is the pivot's screen point, and setting it moves the
/// rectangle. Changes take effect at once; only rows, columns, grids and fitted texts wait for `updateLayout`.
class Rect final : public Component {
public:
    /// A new object with a rectangle in the middle of its parent.
    static Ref<Rect> create(std::string name, Ref<Object> parent, Vec2 size = {100, 100});
    /// The object's rectangle. One that has none is given one that fills its parent.
    static Rect& of(Object& object);

    /// From the anchors to the pivot.
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 position);
    Vec2 size() const;
    void setSize(Vec2 size);
    float width() const { return size().x; }
    float height() const { return size().y; }
    /// The size less the distance between the anchors: the size itself unless the rectangle stretches.
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 delta);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchors(Vec2 min, Vec2 max);
    void setAnchorMax(Vec2 max) { setAnchors(anchorMin_, max); }
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 pivot);
    /// Stretches over the whole parent.
    void fillParent();
    /// Anchors, position and size in one step.
    void set(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta);

    /// The rectangle in its own space, whose origin is the pivot.
    Area area() const;
    /// The upright box around it on the screen.
    Area screenArea() const;
    /// A screen point in the rectangle's own space, inside it or not; (0, 0) while it is scaled to nothing.
    Vec2 toLocal(Vec2 screenPoint) const;
    Vec2 toScreen(Vec2 localPoint) const;
    bool contains(Vec2 screenPoint) const;

    /// Its share of the room that a row or column has left; 0 keeps its own size.
    float grow = 0;
    /// Rows, columns and grids leave it where it is.
    bool ignoreLayout = false;

    void fields(Fields& fields) override;
    void created() override;
    void rearranged() override;
    void childrenChanged() override;

private:
    Rect* parentRect() const;
    Vec2 anchorPoint() const;
    bool wasMoved() const;
    void completeTree();
    void place();

    Vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f}, anchored_, sizeDelta_{100};

    /// What `place` last worked out. A local position that differs from it was set through the object.
    struct Placement {
        Vec2 anchorPoint, position, size, pivot;
    };
    std::optional<Placement> placed_;
};

}  // namespace engine
