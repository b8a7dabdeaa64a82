#pragma once

#include <memory>
#include <vector>

#include "engine/ui/atlas.h"
#include "engine/ui/draw_list.h"

namespace engine {

class Mask;

/// Turns a tree of widgets into triangles. Widgets give it areas in their rectangle's own space.
class Painter {
public:
    /// A colour that may change from the top of an area to its bottom.
    struct Paint {
        Paint(Color color) : top(color), bottom(color) {}
        Paint(Color top, Color bottom, const Area& over)
            : top(top), bottom(bottom), low(over.min.y), high(over.max.y) {}

        Color top, bottom;
        float low = 0, high = 1;
    };

    Painter(DrawList& list, Atlas& atlas) : list_(list), atlas_(atlas) {}
    void paintCanvas(Object& canvas, float pixelsPerUnit);

    // For `Widget::style`.

    void tint(Color color);
    /// Multiplies the shares of their alpha that the bodies of shapes and pictures keep; see `bodies`.
    void fadeBodies(float bodies, float pictures) {
        state_.bodies *= bodies;
        state_.pictures *= pictures;
    }
    void scaleAbout(Vec2 screenPoint, float factor);

    // For `Widget::draw`.

    /// The share of its alpha that the body of a shape keeps, its fill and its shadow, and that a picture keeps: 1
    /// unless a group fades them. Outlines and letters keep theirs.
    float bodies() const { return state_.bodies; }
    float pictures() const { return state_.pictures; }

    void box(const Area& area, const Paint& paint);
    /// Filled when `thickness` is 0, else a line that wide inside the edge.
    void roundBox(const Area& area, float radius, float thickness, const Paint& paint);
    /// The middle is left out when something opaque will cover it.
    void shadow(const Area& area, float radius, float reach, Color color, bool covered);
    void picture(const std::shared_ptr<Texture>& texture, const Area& area, const Area& uv, const Edges& slice,
                 const Paint& paint);
    /// `texture` may be null.
    void shaded(const std::shared_ptr<Material>& material, const std::shared_ptr<Texture>& texture, const Area& area,
                const Area& uv, const Paint& paint);
    void letter(char32_t character, Vec2 pen, float size, Font::Stroke stroke, Color color);

    /// Until the matching `uncut`, draws only on the side of a line that `normal` points to.
    void cut(Vec2 point, Vec2 normal);
    void uncut(int cuts = 1) { cuts_.resize(cuts_.size() - cuts); }

private:
    struct Corner {
        Vec2 position, uv;
        Color color;
    };
    struct Cut {
        Vec2 point, normal;
    };
    /// What an object passes on to its children.
    struct State {
        Color tint;
        float bodies = 1, pictures = 1;
        Area clip;
        float scale = 1;
        Vec2 shift;
    };

    void paintObject(Object& object, bool isListed);
    void placeOn(const Object& object);
    void clipTo(const Mask& mask);
    Vec2 toScreen(Vec2 point) const { return origin_ + axes_ * point; }
    Vec2 snapped(Vec2 point) const;
    void use(const std::shared_ptr<Texture>& texture, const std::shared_ptr<Material>& material = {});
    void quad(const Area& area, const Area& uv, const Paint& paint);
    void nineQuads(const Area& outer, const Area& inner, const Area& outerUv, const Area& innerUv, const Paint& paint,
                   bool hollow);
    void stretchDisc(const Area& area, float radius, int thickness, int blur, const Paint& paint, bool hollow);
    void applyCut(const Cut& cut);

    DrawList& list_;
    Atlas& atlas_;
    State state_;
    std::vector<Cut> cuts_;
    std::vector<Corner> polygon_, spare_;
    float canvasScale_ = 1;

    // Of the object being painted.
    glm::mat2 axes_;
    Vec2 origin_;
    float density_ = 1;     ///< atlas pixels per unit
    bool aligned_ = false;  ///< atlas pixels are screen pixels, so edges may be snapped
};

}  // namespace engine
