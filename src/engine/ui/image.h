#pragma once

#include <memory>
#include <optional>

#include "engine/render/texture.h"
#include "engine/ui/widget.h"

namespace engine {

class Material;

/// How an image shows only a part of itself. Radial runs clockwise from the top.
enum class FillMethod { None, Horizontal, Vertical, Radial };
ENGINE_ENUM(FillMethod, {"none", FillMethod::None}, {"horizontal", FillMethod::Horizontal},
            {"vertical", FillMethod::Vertical}, {"radial", FillMethod::Radial})

/// A picture tinted by the colour, or a plain shape in that colour. It is a shape when it was given a colour
/// and never a picture; so a blank image, or one whose picture was taken away, shows nothing.
class Image : public Graphic {
public:
    const std::shared_ptr<Texture>& picture() const { return picture_; }
    /// Any texture, also one that changes, such as a video's.
    void setPicture(std::shared_ptr<Texture> picture);
    void setColor(Color color) override;
    /// The picture's size in pixels; zero without one.
    Vec2 pictureSize() const;
    /// One unit per pixel of the picture. A rectangle that stretched stops doing so.
    void setNativeSize();

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount) { fillAmount_ = clamp01(amount); }
    FillMethod fill = FillMethod::None;

    /// The picture is as large as fits the rectangle, undistorted.
    bool keepAspect = false;
    /// Borders of the picture, in its pixels, that keep their size when the rest stretches.
    Edges slice;
    /// The part of the picture that is shown, as fractions from its bottom left corner.
    Area uv{{0, 0}, {1, 1}};
    std::shared_ptr<Material> material;

    /// Of the corners of the shape, outline and shadow. Half the shorter side or more gives a circle or a pill.
    float radius = 0;
    /// The colour at the bottom edge; the image's own is then that of the top. Its alpha multiplies the own.
    std::optional<Color> gradient;
    /// A line just inside the edge.
    std::optional<Color> outline;
    float outlineWidth = 2;
    /// How far a soft shadow, or a glow, reaches.
    float shadow = 0;
    Color shadowColor{0, 0, 0, 0.55f};

    /// When false, pointers pass through it.
    bool blocks = true;

    void fields(Fields& fields) override;
    void draw(Painter& painter) override;
    bool blocksPointer() const override { return blocks; }

private:
    void drawPart(Painter& painter, const Area& area) const;

    enum class Look { Blank, Shape, Picture } look_ = Look::Blank;
    std::shared_ptr<Texture> picture_;
    float fillAmount_ = 1;
};

}  // namespace engine
