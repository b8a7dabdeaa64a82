/*
 * Keeps the list of enabled canvases in drawing order and fits each to the screen, and holds what
 * groups and masks do to their children. Enabling a canvas inserts and fits it, and disabling
 * takes it out.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/runtime/application.h"
#include "engine/ui/painter.h"

namespace engine {

ENGINE_COMPONENT(Canvas);
ENGINE_COMPONENT(CanvasGroup);
ENGINE_COMPONENT(Mask);

namespace {

std::vector<Canvas*>& liveCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

Vec2 screenPixels() { return glm::max(Application::screenSize(), Vec2(1)); }

}  // namespace

const std::vector<Canvas*>& Canvas::all() { return liveCanvases(); }

float Canvas::scaleFactor() const {
    // The smaller ratio makes the reference fit both ways. On a screen of 2400 x 1080 the default
    // gives min(1.25, 1) = 1 and a size of 2400 x 1080 units.
    const Vec2 scale = screenPixels() / glm::max(reference, Vec2(1));
    return std::min(scale.x, scale.y);
}

Vec2 Canvas::size() const { return screenPixels() / scaleFactor(); }

void Canvas::fitScreen() {
    const Vec2 middle = screenPixels() / 2.0f;
    const Vec3 scale(scaleFactor());
    if (rect().anchoredPosition() == middle && rect().sizeDelta() == size() && object().localScale() == scale) return;
    object().setLocalScale(scale);
    rect().set(Vec2(0.5f), Vec2(0.5f), middle, size());
}

void Canvas::enabled() {
    auto& canvases = liveCanvases();
    // Among equal orders the one enabled last comes last, and so lies in front.
    canvases.insert(std::ranges::upper_bound(canvases, order, {}, &Canvas::order), this);
    fitScreen();
}

void Canvas::disabled() { std::erase(liveCanvases(), this); }

void CanvasGroup::style(Painter& painter) {
    const float dark = clamp01(shade);
    painter.tint({dark, dark, dark, clamp01(alpha_)});
    painter.fadeBodies(bodyAlpha_, pictureAlpha_);
}

bool Mask::admits(Vec2 screenPoint) const {
    if (!round) return rect().screenArea().contains(screenPoint);
    const Area area = rect().area();
    // Dividing by the size turns the ellipse into a circle of radius one half, whatever the
    // proportions.
    return glm::length((rect().toLocal(screenPoint) - area.center()) / area.size()) <= 0.5f;
}

}  // namespace engine
