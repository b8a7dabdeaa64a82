/*
 * Scrolls content inside its viewport by drag, wheel, scrollbar or call. Drags, glides and jumps
 * all end in setOffset(), which shifts the content's rectangle. Pointer calls mostly record state,
 * and afterFrame() acts on it: it measures speed while a finger holds the view, glides after
 * release, and otherwise keeps the offset in range. It then passes the result to the scrollbar,
 * whose own changes come back through scrollTo().
 */
#include "engine/ui/scroll_view.h"

#include "engine/runtime/frame_loop.h"
#include "engine/ui/layout.h"

// An offset is how far the content has moved from resting in the viewport's top left corner: to the left
// and upward, each from 0 to `range`.
namespace engine {

ENGINE_COMPONENT(ScrollView);

namespace {

constexpr float WheelStep = 120;
constexpr float Friction = 2.5f, SpringRate = 14, SpeedSmoothing = 25;  // each per second
constexpr float RestingSpeed = 12;
constexpr float LongestPull = 160;
// Content moves left as the x offset grows and up as the y offset grows. The same signs convert
// both ways.
const Vec2 OffsetDirection{-1, 1};

}  // namespace

void ScrollView::enabled() {
    // This link makes the bar scroll the view; without it the bar only moves its handle.
    if (bar_) bar_->view_ = this;
    velocity_ = {};
    coasting_ = false;
}

Rect& ScrollView::viewport() const { return Rect::of(*content_->parent()); }

// Content 500 high in a viewport of 300 gives 200; content that fits gives 0.
Vec2 ScrollView::range() const { return glm::max(Rect::of(*content_).size() - viewport().size(), Vec2(0)); }

Vec2 ScrollView::offset() const {
    const Area content = Rect::of(*content_).area().shifted(content_->localPosition()), view = viewport().area();
    return {view.min.x - content.min.x, content.max.y - view.max.y};
}

void ScrollView::setOffset(Vec2 wanted) {
    // Only the difference is applied, so the content may have any anchors. The two flags act as 0
    // or 1 and cancel movement on a locked axis.
    const Vec2 move = (wanted - offset()) * OffsetDirection * Vec2(horizontal_, vertical_);
    Rect& content = Rect::of(*content_);
    if (glm::length(move) > 0.01f) content.setAnchoredPosition(content.anchoredPosition() + move);
}

Vec2 ScrollView::clamped(Vec2 offset) const { return glm::clamp(offset, Vec2(0), range()); }

void ScrollView::jumpTo(Vec2 offset) {
    velocity_ = {};
    coasting_ = false;
    setOffset(clamped(offset));
    updateBar();
}

void ScrollView::scrollTo(int axis, float value) {
    if (!content_) return;
    updateLayout();
    Vec2 wanted = offset();
    // The y offset counts from the top while the value counts from the bottom: with a range of
    // 200, 0.25 gives 150.
    wanted[axis] = range()[axis] * (axis == 0 ? clamp01(value) : 1 - clamp01(value));
    jumpTo(wanted);
}

void ScrollView::reveal(Object& item) {
    if (!content_) return;
    updateLayout();
    const Area onScreen = Rect::of(item).screenArea(), view = viewport().area();
    const Vec2 min = viewport().toLocal(onScreen.min), max = viewport().toLocal(onScreen.max);
    const Vec2 pastStart{view.min.x - min.x, max.y - view.max.y}, pastEnd{max.x - view.max.x, view.min.y - min.y};
    // An item 30 before the start moves the view by -30, one 50 past the end by 50. For an item
    // larger than the view the start edge limits the move, so its beginning stays visible.
    jumpTo(offset() + glm::min(glm::max(pastEnd, Vec2(0)), -pastStart));
}

bool ScrollView::takesDrag(Vec2 movement) const {
    if (!content_) return false;
    // Only a view inside another has to tell the directions apart.
    const Ref<Object> parent = object().parent();
    if (!parent || !parent->getInParents<ScrollView>()) return true;
    // Declining the other direction lets the router climb on to the outer view.
    return std::abs(movement.x) > std::abs(movement.y) ? horizontal_ : vertical_;
}

void ScrollView::dragStarted(const PointerEvent& event) {
    finger_ = event.finger;
    pulledTo_ = lastOffset_ = offset();
    velocity_ = {};
}

void ScrollView::dragged(const PointerEvent& event) {
    if (finger_ != event.finger || !content_) return;
    pulledTo_ +=
        (viewport().toLocal(event.position) - viewport().toLocal(event.position - event.delta)) * OffsetDirection;
    const Vec2 inside = clamped(pulledTo_), beyond = pulledTo_ - inside;
    // The content follows the finger exactly inside the range and with growing resistance beyond
    // it: a pull of 320 shows as 80, and no pull reaches LongestPull. pulledTo_ itself stays
    // unresisted, so the way back retraces the way out.
    setOffset(inside + beyond * LongestPull / (glm::abs(beyond) + 2 * LongestPull));
}

void ScrollView::dragEnded(const PointerEvent& event) {
    if (finger_ != event.finger) return;
    finger_.reset();
    coasting_ = true;
}

bool ScrollView::wheeled(float notches) {
    // The flag doubles as an axis index: 1 is y, 0 is x. A view that scrolls both ways therefore
    // wheels vertically.
    if (!content_ || range()[vertical_] <= 0) return false;
    Vec2 step;
    step[vertical_] = -notches * WheelStep;
    jumpTo(offset() + step);
    return true;
}

void ScrollView::coast(float seconds) {
    Vec2 next = offset() + velocity_ * seconds;
    const Vec2 beyond = (next - clamped(next)) * Vec2(horizontal_, vertical_);
    // Exponential decay loses the same speed over a given time however it is split into frames.
    // Past the edge the rate rises from 2.5 to 28 per second.
    for (int axis : {0, 1}) velocity_[axis] *= std::exp(-seconds * (beyond[axis] == 0 ? Friction : 2 * SpringRate));
    next -= beyond * (1 - std::exp(-seconds * SpringRate));
    setOffset(next);
    coasting_ = glm::length(velocity_) > RestingSpeed || glm::length(beyond) > 0.5f;
}

void ScrollView::afterFrame() {
    if (!content_) return;
    updateLayout();
    const float seconds = Time::realDelta();
    if (finger_) {
        if (seconds > 0) velocity_ = mix(velocity_, (offset() - lastOffset_) / seconds, seconds * SpeedSmoothing);
        lastOffset_ = offset();
    } else if (coasting_) {
        coast(seconds);
    } else {
        // Brings the view back when the content has shrunk or the viewport has grown.
        setOffset(clamped(offset()));
    }
    updateBar();
}

void ScrollView::updateBar() {
    if (!bar_) return;
    const int axis = bar_->axis();
    const float room = range()[axis], view = viewport().size()[axis];
    const float along = room > 0 ? offset()[axis] / room : 0;
    bar_->show(axis == 0 ? along : 1 - along, room > 0.5f ? view / (view + room) : 1);
}

}  // namespace engine
