/*
 * Draws a rectangle as a plain shape, a picture or through a material, whole or filled in part.
 * `draw` settles the area and sets up cuts for a partial fill, and `drawPart` then paints shadow,
 * shape, picture and outline in that order. The setters also move `look_`, which decides whether
 * the shape is painted. Each cut has to be undone before `draw` returns, since the painter is
 * shared.
 */
#include "engine/ui/image.h"

#include <numbers>

#include "engine/render/material.h"
#include "engine/ui/painter.h"

namespace engine {

ENGINE_COMPONENT(Image);

void Image::fields(Fields& f) {
    std::optional<Color> color;
    Vec4 uv{0, 0, 1, 1};
    ENGINE_FIELDS(f, color, picture_, keepAspect, slice, uv, material, radius, gradient, outline, outlineWidth, shadow,
                  shadowColor, fill, fillAmount_, blocks);
    // The field holds a corner and a size, while the member holds two corners.
    this->uv = {{uv.x, uv.y}, {uv.x + uv.z, uv.y + uv.w}};
    // Comes before the colour, so that `setColor` finds a picture and only tints it instead of
    // turning a blank image into a shape.
    if (picture_) look_ = Look::Picture;
    if (color) setColor(*color);
}

void Image::setPicture(std::shared_ptr<Texture> picture) {
    picture_ = std::move(picture);
    look_ = Look::Picture;
}

void Image::setColor(Color color) {
    color_ = color;
    if (look_ == Look::Blank) look_ = Look::Shape;
}

Vec2 Image::pictureSize() const { return picture_ ? Vec2(picture_->width(), picture_->height()) : Vec2(); }

void Image::setNativeSize() {
    if (!picture_) return;
    // Both anchors move to their middle, so the rectangle no longer stretches with its parent and
    // its size is the picture's own.
    const Vec2 anchor = (rect().anchorMin() + rect().anchorMax()) / 2.0f;
    rect().set(anchor, anchor, rect().anchoredPosition(), pictureSize());
}

void Image::draw(Painter& painter) {
    Area area = rect().area();
    if (area.isEmpty()) return;
    // The uv size may be negative for a mirrored picture, hence the absolute value. A picture of
    // 200 x 100 in an area of 100 x 100 is scaled by min(0.5, 1) and shown at 100 x 50.
    if (const Vec2 shown = pictureSize() * glm::abs(uv.size()); keepAspect && shown.x > 0 && shown.y > 0) {
        const Vec2 half = shown * std::min(area.size().x / shown.x, area.size().y / shown.y) / 2.0f;
        area = {area.center() - half, area.center() + half};
    }
    if (fill == FillMethod::None || fillAmount_ >= 1) return drawPart(painter, area);
    if (fillAmount_ <= 0) return;

    if (fill != FillMethod::Radial) {
        painter.cut(mix(area.min, area.max, fillAmount_), fill == FillMethod::Horizontal ? Vec2(-1, 0) : Vec2(0, -1));
        drawPart(painter, area);
        return painter.uncut();
    }
    // More than half a turn is not convex, so each half is cut by itself.
    const float turn = fillAmount_ * 2 * std::numbers::pi_v<float>;
    // The fill runs clockwise from the top, and a cut keeps the side its direction points to. At a
    // quarter this is (0, 1), which leaves the upper part of the right half. At three quarters it
    // is (0, -1), which adds the lower part of the left half to the whole right one.
    const Vec2 behindHand{-std::cos(turn), std::sin(turn)};
    const bool pastHalf = fillAmount_ > 0.5f;
    if (pastHalf) {
        painter.cut(area.center(), {1, 0});
        drawPart(painter, area);
        painter.uncut();
    }
    painter.cut(area.center(), {pastHalf ? -1 : 1, 0});
    painter.cut(area.center(), behindHand);
    drawPart(painter, area);
    painter.uncut(2);
}

void Image::drawPart(Painter& painter, const Area& area) const {
    const Painter::Paint paint(color_, gradient ? gradient->withAlpha(gradient->a * color_.a) : color_, area);
    // A material replaces all the layers below, shadow and outline included, and is handed the
    // paint even when the colour is clear.
    if (material) return painter.shaded(material, picture_, area, uv, paint);
    if (color_.a <= 0) return;

    // A shape whose body a group fades keeps its edge, drawn the plainer the clearer the body.
    const float body = painter.bodies();
    if (shadow > 0) {
        const bool covered = look_ == Look::Shape && paint.bottom.a * body > 0.9f;
        painter.shadow(area, radius, shadow, shadowColor.withAlpha(shadowColor.a * color_.a * body), covered);
    }
    if (look_ == Look::Shape) {
        // Works on a copy, since the picture takes a different share of the same paint.
        Painter::Paint faded = paint;
        faded.top.a *= body;
        faded.bottom.a *= body;
        painter.roundBox(area, radius, 0, faded);
    }
    if (picture_ && picture_->width() > 0 && picture_->height() > 0) {
        Painter::Paint faded = paint;
        faded.top.a *= painter.pictures();
        faded.bottom.a *= painter.pictures();
        painter.picture(picture_, area, uv, slice, faded);
    }
    // The alpha rises towards 1 as the body fades: 0.4 with a body of 0.25 becomes 0.4 + 0.6 *
    // 0.75 = 0.85, and a full body leaves it at 0.4.
    if (outline && outlineWidth > 0)
        painter.roundBox(area, radius, outlineWidth, outline->withAlpha(outline->a + (1 - outline->a) * (1 - body)));
}

}  // namespace engine
