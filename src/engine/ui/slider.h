#pragma once

#include "engine/ui/button.h"

namespace engine {

/// A value in a range, shown by the anchors of a fill and of a handle inside their parents.
class Slider : public Control {
public:
    float value() const { return value_; }
    /// Clamped to the range. A change is reported after the fill has followed it.
    void setValue(float value) { change(value, true); }
    /// The value as 0 to 1.
    float fraction() const;
    Ref<Rect> fillRect() const;

    Signal<float> onValueChanged;

    void fields(Fields& fields) override;
    void enabled() override { change(value_, false); }
    bool takesPress() const override { return !readOnly_; }
    bool takesDrag(Vec2) const override { return !readOnly_; }
    void pointerDown(const PointerEvent& event) override;
    void dragged(const PointerEvent& event) override;

private:
    void change(float value, bool report);

    float value_ = 0, min_ = 0, max_ = 1;
    bool wholeNumbers_ = false, vertical_ = false;
    bool readOnly_ = false;  ///< a bar that only shows its value
    Ref<Object> fill_, handle_;
};

}  // namespace engine
