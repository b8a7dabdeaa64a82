#pragma once

#include "engine/ui/button.h"

namespace engine {

class ScrollView;

/// Shows and sets how far a scroll view has come. Its handle is hidden while everything is in view.
class Scrollbar final : public Control {
public:
    /// 1 at the top or right end, 0 at the bottom or left end.
    float value() const { return value_; }
    /// Scrolls its view there, counting rows that were added this frame.
    void setValue(float value);

    Signal<float> onValueChanged;

    void fields(Fields& fields) override;
    void pointerDown(const PointerEvent& event) override;
    bool takesDrag(Vec2) const override { return true; }
    void dragged(const PointerEvent& event) override;

private:
    friend class ScrollView;
    void show(float value, float shareInView);
    int axis() const { return horizontal_ ? 0 : 1; }
    float trackPosition(Vec2 screenPoint) const;

    float value_ = 1, handleShare_ = 1, grip_ = 0;
    bool horizontal_ = false;
    Ref<Object> handle_;
    Ref<ScrollView> view_;
};

/// Moves its content inside the content's parent, the viewport, which carries a `Mask`.
class ScrollView final : public Widget, public PointerHandler {
public:
    /// The parent of the rows.
    Ref<Object> content() const { return content_; }
    Ref<Scrollbar> bar() const { return bar_; }

    /// Along an axis (0 is x): 1 is the top or right end, 0 the bottom or left end.
    void scrollTo(int axis, float value);
    void scrollToTop() { scrollTo(1, 1); }
    void scrollToBottom() { scrollTo(1, 0); }
    /// Scrolls no further than it takes to show an object inside the content.
    void reveal(Object& item);

    void fields(Fields& f) override { ENGINE_FIELDS(f, content_, bar_, horizontal_, vertical_); }
    void enabled() override;
    void afterFrame() override;
    bool blocksPointer() const override { return true; }

    bool takesPress() const override { return false; }
    bool takesDrag(Vec2 movement) const override;
    void pointerLanded() override { velocity_ = {}; }
    void dragStarted(const PointerEvent& event) override;
    void dragged(const PointerEvent& event) override;
    void dragEnded(const PointerEvent& event) override;
    bool wheeled(float notches) override;

private:
    Rect& viewport() const;
    Vec2 range() const;
    Vec2 offset() const;
    void setOffset(Vec2 offset);
    Vec2 clamped(Vec2 offset) const;
    void jumpTo(Vec2 offset);
    void coast(float seconds);
    void updateBar();

    Ref<Object> content_;
    Ref<Scrollbar> bar_;
    bool horizontal_ = false, vertical_ = true;

    std::optional<int> finger_;
    Vec2 pulledTo_, lastOffset_, velocity_;
    bool coasting_ = false;
};

}  // namespace engine
