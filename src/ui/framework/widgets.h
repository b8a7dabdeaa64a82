#pragma once

// Small components for templates, which work on their own once placed.

#include "engine/ui/ui.h"
#include "foundation/pool/go_pool.h"

namespace game {

/// A loading icon that turns clockwise in steps while it is enabled.
class RotationAnimIcon final : public Widget {
public:
    float rotateInterval = 0.1f;
    float rotateAnglePerStep = 20;

    void StartLoadingAnimation();
    void StopLoadingAnimation() { stopRoutines(); }

    void fields(Fields& f) override { ENGINE_FIELDS(f, rotateInterval, rotateAnglePerStep); }
    void enabled() override { StartLoadingAnimation(); }
    void disabled() override { StopLoadingAnimation(); }

private:
    Routine turn();
};

/// Beside a slider: a second bar behind the fill that trails each change.
class SliderTransition final : public Component {
public:
    Ref<Object> fill_rect_trans, tween_rect_trans;
    /// Transitions per second.
    float tween_speed = 5;

    void fields(Fields& f) override { ENGINE_FIELDS(f, fill_rect_trans, tween_rect_trans, tween_speed); }
    void started() override;
    void frame() override;

private:
    bool tween_flag = false;
    float last_max_x = 0, start_x = 0, end_x = 0, tm_t = 0;
};

/// A text none of whose lines begins with a punctuation mark: the character before it moves down with it.
class TextEx final : public Text {
protected:
    void arrange() override;
};

/// Beside an image: scales the picture, undistorted, until it covers the canvas.
class ImageFull final : public Widget {
public:
    void started() override;
};

/// Beside a tab's toggle: changes its text's colour and its picture with its state.
class toggle_textcolor final : public Component, public IGOPollCacheObject {
public:
    Color TextColorSelected{0, 0, 0, 1}, TextColorNormal{1, 0, 0, 1};
    std::shared_ptr<Texture> SpriteNormal, SpriteSelected;

    void fields(Fields& f) override {
        ENGINE_FIELDS(f, TextColorSelected, TextColorNormal, SpriteNormal, SpriteSelected);
    }
    void started() override;
    void onRecovery() override;

private:
    void showState(bool on);
};

/// A marker without behaviour.
class UIAlign final : public Component {
public:
    enum class AlignMode {
        LeftBottom,
        BottomMiddle,
        RightBottom,
        RightMiddle,
        RightTop,
        TopMiddle,
        LeftTop,
        LeftMiddle
    };
};

}  // namespace game
