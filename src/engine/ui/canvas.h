#pragma once

#include <vector>

#include "engine/ui/widget.h"

namespace engine {

/// The root of an interface: it covers the screen, scaled so that at least `reference` units fit both ways.
/// Children are drawn in order, each over the ones before.
class Canvas final : public Widget {
public:
    /// The live canvases, back to front.
    static const std::vector<Canvas*>& all();

    /// Pixels per unit.
    float scaleFactor() const;
    /// The screen's size in units.
    Vec2 size() const;
    /// Follows a change of the screen's size.
    void fitScreen();

    Vec2 reference{1920, 1080};
    /// A canvas with a higher order lies in front. Read when it is enabled.
    int order = 0;

    void fields(Fields& f) override { ENGINE_FIELDS(f, reference, order); }
    void enabled() override;
    void disabled() override;
};

/// Fades or switches off everything on and below its object.
class CanvasGroup final : public Widget {
public:
    float alpha() const { return alpha_; }
    void setAlpha(float alpha) { alpha_ = clamp01(alpha); }
    /// Further shares for the bodies of the shapes below it, their fills and shadows, and for its pictures, while the
    /// outlines and letters keep the alpha: what lies behind shows through a control that still reads as one.
    float bodyAlpha() const { return bodyAlpha_; }
    void setBodyAlpha(float alpha) { bodyAlpha_ = clamp01(alpha); }
    float pictureAlpha() const { return pictureAlpha_; }
    void setPictureAlpha(float alpha) { pictureAlpha_ = clamp01(alpha); }
    /// Darkens everything below it, 1 leaving its colours as they are: a look of being out of use that, unlike a fade,
    /// lets no more of what lies behind show through.
    float shade = 1;

    /// When false, the controls below it do not react.
    bool interactable = true;
    /// When false, pointers pass through everything below it. The alpha has no say in that.
    bool blocks = true;

    void fields(Fields& f) override {
        ENGINE_FIELDS(f, alpha_, bodyAlpha_, pictureAlpha_, shade, interactable, blocks);
    }
    void style(Painter& painter) override;

private:
    float alpha_ = 1, bodyAlpha_ = 1, pictureAlpha_ = 1;
};

/// Hides, and keeps pointers from, whatever of its children lies outside its rectangle.
class Mask final : public Widget {
public:
    /// The ellipse inside the rectangle instead.
    bool round = false;

    bool admits(Vec2 screenPoint) const;

    void fields(Fields& f) override { ENGINE_FIELDS(f, round); }
};

}  // namespace engine
