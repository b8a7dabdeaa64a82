/*
 * Works out where interface rectangles lie from anchors, pivot, offset and size, and converts
 * points between the screen and a rectangle. The setters end in set(), whose place() writes the
 * object's local position and remembers it in placed_. A later difference between the two means
 * that the object was moved directly, and that move is taken over as the new offset. When size or
 * pivot changes, place() goes on to the children, the widgets and the parent's layout.
 */
#include "engine/ui/rect.h"

#include "engine/ui/layout.h"

namespace engine {

ENGINE_COMPONENT(Rect);

namespace {

struct AnchorPreset {
    std::string_view name;
    Vec2 min, max;
};

// Fractions run from the bottom left corner, so the top has y = 1. Equal min and max pin a point;
// different ones stretch. An unknown name throws.
const AnchorPreset& anchorPreset(const std::string& name) {
    static const AnchorPreset presets[] = {
        {"top-left", {0, 1}, {0, 1}},    {"top", {0.5f, 1}, {0.5f, 1}},          {"top-right", {1, 1}, {1, 1}},
        {"left", {0, 0.5f}, {0, 0.5f}},  {"center", {0.5f, 0.5f}, {0.5f, 0.5f}}, {"right", {1, 0.5f}, {1, 0.5f}},
        {"bottom-left", {0, 0}, {0, 0}}, {"bottom", {0.5f, 0}, {0.5f, 0}},       {"bottom-right", {1, 0}, {1, 0}},
        {"fill", {0, 0}, {1, 1}},        {"fill-x", {0, 0.5f}, {1, 0.5f}},       {"fill-y", {0.5f, 0}, {0.5f, 1}},
        {"fill-top", {0, 1}, {1, 1}},    {"fill-bottom", {0, 0}, {1, 0}},        {"fill-left", {0, 0}, {0, 1}},
        {"fill-right", {1, 0}, {1, 1}},
    };
    for (const AnchorPreset& preset : presets) {
        if (preset.name == name) return preset;
    }
    throw ReadError("unknown name \"" + name + "\"", {"anchor"});
}

void requestLayoutOf(Ref<Object> object) {
    if (Ref<Layout> layout = object ? object->get<Layout>() : nullptr) layout->requestArrange();
}

}  // namespace

void FieldCodec<Edges>::read(Edges& value, const ValueReader& reader) {
    std::vector<float> n(1);
    reader.isList() ? Field(n).read(reader) : Field(n[0]).read(reader);
    // [8, 4] gives 8 left and right and 4 top and bottom. An empty list or one of three numbers is
    // refused.
    switch (n.size()) {
        case 1: value = {n[0], n[0], n[0], n[0]}; break;
        case 2: value = {n[0], n[1], n[0], n[1]}; break;
        case 4: value = {n[0], n[1], n[2], n[3]}; break;
        default: throw ReadError("expected one number, [x, y] or [left, top, right, bottom]");
    }
}

void FieldCodec<Edges>::write(const Edges& value, ValueWriter& writer) {
    detail::writeList(std::array{value.left, value.top, value.right, value.bottom}, writer);
}

Ref<Rect> Rect::create(std::string name, Ref<Object> parent, Vec2 size) {
    Ref<Rect> rect = Object::create(std::move(name), parent)->add<Rect>();
    rect->setSize(size);
    return rect;
}

// Adds a component when there is none, so even a mere look at an object's rectangle can change the
// object.
Rect& Rect::of(Object& object) {
    if (Ref<Rect> rect = object.get<Rect>()) return *rect;
    Rect& added = *object.add<Rect>();
    added.fillParent();
    return added;
}

void Rect::fields(Fields& f) {
    std::string anchor;
    std::optional<Vec2> size, pivot, anchorMin, anchorMax;
    Vec2 at;
    Edges margin;
    ENGINE_FIELDS(f, anchor, at, size, margin, pivot, anchorMin, anchorMax, grow, ignoreLayout);

    // Without a named anchor, a given size means a centred rectangle and no size means one that
    // fills its parent.
    const AnchorPreset& preset = anchorPreset(!anchor.empty() ? anchor : size ? "center" : "fill");
    anchorMin_ = anchorMin.value_or(preset.min);
    anchorMax_ = anchorMax.value_or(preset.max);
    // The default pivot follows the preset: "top-left" gives (0, 1), so `at` leads from the
    // parent's corner to the rectangle's own corner.
    pivot_ = pivot.value_or((preset.min + preset.max) / 2.0f);
    anchored_ = at;
    sizeDelta_ = size.value_or(Vec2(100));

    const Vec2 before{margin.left, margin.bottom};
    // On a stretched axis the margins replace the size. With 10 left, 30 right and a pivot of 0.5,
    // the size delta is -40 and the offset gains 10 - 20 = -10. On an axis with coinciding anchors
    // the margins are ignored.
    for (int axis : {0, 1}) {
        if (anchorMin_[axis] == anchorMax_[axis]) continue;
        sizeDelta_[axis] = -margin.total()[axis];
        anchored_[axis] += before[axis] + sizeDelta_[axis] * pivot_[axis];
    }
}

Rect* Rect::parentRect() const {
    const Ref<Object> parent = object().parent();
    return parent ? parent->get<Rect>().get() : nullptr;
}

// Lies in the parent's own space, whose origin is the parent's pivot. In a parent of 200 x 100
// with a central pivot, anchors at (0, 1) give (-100, 50).
Vec2 Rect::anchorPoint() const {
    const Rect* parent = parentRect();
    if (!parent) return {};
    return parent->size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_ - parent->pivot_);
}

bool Rect::wasMoved() const { return placed_ && Vec2(object().localPosition()) != placed_->position; }

// Subtracts the anchor point of the last placement, not the current one; otherwise a parent that
// has changed size since would look like a shift of this rectangle.
Vec2 Rect::anchoredPosition() const {
    return wasMoved() ? Vec2(object().localPosition()) - placed_->anchorPoint : anchored_;
}

// With anchors 0 and 1 in a parent 200 wide, a delta of -40 gives 160. Where the anchors coincide
// the parent's share is zero.
Vec2 Rect::size() const {
    const Rect* parent = anchorMin_ == anchorMax_ ? nullptr : parentRect();
    return parent ? parent->size() * (anchorMax_ - anchorMin_) + sizeDelta_ : sizeDelta_;
}

void Rect::set(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    anchored_ = anchoredPosition;
    sizeDelta_ = sizeDelta;
    place();
}

void Rect::setAnchoredPosition(Vec2 position) { set(anchorMin_, anchorMax_, position, sizeDelta_); }
// Passes anchoredPosition() and not anchored_, so that a move made through the object survives the
// change.
void Rect::setSizeDelta(Vec2 delta) { set(anchorMin_, anchorMax_, anchoredPosition(), delta); }
void Rect::setAnchors(Vec2 min, Vec2 max) { set(min, max, anchoredPosition(), sizeDelta_); }
void Rect::fillParent() { set({0, 0}, {1, 1}, {}, {}); }

void Rect::setSize(Vec2 size) {
    const Rect* parent = parentRect();
    setSizeDelta(parent ? size - parent->size() * (anchorMax_ - anchorMin_) : size);
}

// The offset stays and the rectangle shifts around it: at a width of 100 with coinciding anchors,
// going from pivot 0.5 to 0 moves the left edge 50 to the right.
void Rect::setPivot(Vec2 pivot) {
    pivot_ = pivot;
    setAnchoredPosition(anchoredPosition());
}

void Rect::place() {
    const Vec2 anchor = anchorPoint();
    const Placement now{anchor, anchor + anchored_, size(), pivot_};
    // A pivot change counts too, because children are positioned relative to it. After a plain
    // move they need no work, as their local positions still hold.
    const bool reshaped = !placed_ || placed_->size != now.size || placed_->pivot != now.pivot;
    placed_ = now;

    const Vec3 position = object().localPosition();
    if (Vec2(position) != now.position) object().setLocalPosition({now.position, position.z});
    if (!reshaped) return;

    for (Object* child : object().childrenView()) {
        // Reading the offset and setting it again places the child against the new shape and keeps
        // any move made through its object. The descent ends at a child whose own size and pivot
        // stay the same.
        if (Ref<Rect> rect = child->get<Rect>()) rect->setAnchoredPosition(rect->anchoredPosition());
    }
    for (const auto& component : object().componentsView()) {
        if (auto* widget = dynamic_cast<Widget*>(component.get())) widget->resized();
    }
    if (!ignoreLayout) requestLayoutOf(object().parent());
}

void Rect::created() {
    // Comes first, so that the children have rectangles when the placement below reaches them.
    completeTree();
    setAnchoredPosition(anchoredPosition());
}

// Objects that only group others need no rectangle in a template, and hidden ones are measured too.
void Rect::completeTree() {
    for (Ref<Object> child : object().children()) of(*child).completeTree();
}

void Rect::rearranged() {
    // Keeps the local position that was set and measures the offset from the present anchor point,
    // unlike anchoredPosition(), which uses the remembered one.
    if (wasMoved()) anchored_ = Vec2(object().localPosition()) - anchorPoint();
    place();
}

void Rect::childrenChanged() { requestLayoutOf(object()); }

Area Rect::area() const {
    const Vec2 extent = size();
    // At a width of 100 and a pivot of 0.25, x runs from -25 to 75.
    return {-pivot_ * extent, (1.0f - pivot_) * extent};
}

Area Rect::screenArea() const {
    const Area own = area();
    Area box{toScreen(own.min), toScreen(own.min)};
    // All four corners are needed, since under rotation any of them can be the outermost.
    for (Vec2 corner : {own.max, Vec2(own.min.x, own.max.y), Vec2(own.max.x, own.min.y)}) {
        const Vec2 point = toScreen(corner);
        box = {glm::min(box.min, point), glm::max(box.max, point)};
    }
    return box;
}

Vec2 Rect::toScreen(Vec2 localPoint) const { return object().toWorld({localPoint, 0}); }

Vec2 Rect::toLocal(Vec2 screenPoint) const {
    const Mat4& world = object().worldMatrix();
    const glm::mat2 axes(world);
    return glm::determinant(axes) == 0 ? Vec2() : glm::inverse(axes) * (screenPoint - Vec2(world[3]));
}

bool Rect::contains(Vec2 screenPoint) const {
    // The determinant is tested here as well because toLocal() answers (0, 0) for a flattened
    // rectangle, and that is the pivot, which usually lies inside the area.
    return glm::determinant(glm::mat2(object().worldMatrix())) != 0 && area().contains(toLocal(screenPoint));
}

Rect& Widget::rect() const {
    if (!rect_) rect_ = Rect::of(object());
    return *rect_;
}

}  // namespace engine
