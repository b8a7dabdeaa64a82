// The walk over the tree, and how quads become batches.

#include "engine/ui/painter.h"

#include <algorithm>
#include <numbers>

#include "engine/runtime/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

namespace engine {

namespace {

/// How far, in units, a list item's shadow or badge may reach past its rectangle.
constexpr float Overhang = 40;
// Each side of the polygon is one more cut applied to the quads under a round mask.
constexpr int RoundMaskSides = 64;

}  // namespace

// The atlas outlives the frame, so entries are reused. Each attempt rebuilds the whole list,
// because vertices already written hold coordinates into the atlas as it was before it was cleared
// or grown.
void drawInterface(DrawList& list) {
    static Atlas atlas;
    auto paint = [&] {
        list.vertices.clear();
        list.indices.clear();
        list.batches.clear();
        Painter painter(list, atlas);
        for (Canvas* canvas : Canvas::all()) painter.paintCanvas(canvas->object(), canvas->scaleFactor());
    };
    paint();
    // Mostly it is full of what earlier frames showed; it grows only when one frame alone does not fit.
    for (int attempt = 0; attempt < 3 && atlas.overflowed(); ++attempt) {
        // The first retry only clears, the next two grow, so a frame is painted at most four
        // times.
        attempt == 0 ? atlas.clear() : atlas.grow();
        paint();
    }
    // `use` opens a batch before `quad` knows whether anything falls inside the clip, so one may
    // stay empty.
    std::erase_if(list.batches, [](const DrawList::Batch& batch) { return batch.indexCount == 0; });
}

void Painter::paintCanvas(Object& canvas, float pixelsPerUnit) {
    canvasScale_ = pixelsPerUnit;
    state_ = {.clip = {{0, 0}, Application::screenSize()}};
    paintObject(canvas, false);
}

void Painter::paintObject(Object& object, bool isListed) {
    if (!object.isActiveSelf()) return;
    // Other objects may have children far outside themselves, as a map has its marks.
    if (Ref<Rect> rect = isListed ? object.get<Rect>() : nullptr) {
        if (rect->screenArea().grown(Overhang * canvasScale_).within(state_.clip).isEmpty()) return;
    }
    // Restored at the end, so that tint, scale, clip and cuts reach the children but not the
    // siblings.
    const State outer = state_;
    const std::size_t outerCuts = cuts_.size();
    auto eachWidget = [&](auto visit) {
        for (const auto& component : object.componentsView()) {
            if (auto* widget = component->isLive() ? dynamic_cast<Widget*>(component.get()) : nullptr) visit(*widget);
        }
    };

    // All styles run before `placeOn`, which reads the scale and shift they may change, and before
    // any drawing, so the order of components does not decide which of them is tinted.
    eachWidget([&](Widget& widget) { widget.style(*this); });
    placeOn(object);
    // A transparent or flattened object is skipped with its children. `cut` also relies on this,
    // as it inverts the axes.
    if (state_.tint.a > 0 && glm::determinant(axes_) != 0) {
        eachWidget([&](Widget& widget) { widget.draw(*this); });
        if (object.childCount() > 0) {
            // Comes after the object's own drawing, so the mask affects children only, and before
            // they are painted, because each child overwrites `axes_` and `origin_`, which are not
            // restored.
            if (Ref<Mask> mask = object.get<Mask>(); mask && mask->isLive()) clipTo(*mask);
            const bool lists = bool(object.get<Layout>());
            for (Object* child : object.childrenView()) paintObject(*child, lists);
        }
    }
    state_ = outer;
    cuts_.resize(outerCuts);
}

void Painter::placeOn(const Object& object) {
    const Mat4& world = object.worldMatrix();
    axes_ = glm::mat2(world) * state_.scale;
    origin_ = Vec2(world[3]) * state_.scale + state_.shift;

    // A scale that is being animated must not fill the atlas with every size on its way.
    const float zoom = std::max(glm::length(axes_[0]), glm::length(axes_[1])) / canvasScale_;
    // Rounds the zoom to a power of the square root of two between 1/4 and 4. A zoom of 1.1 gives
    // step 0 and density for 1; 1.3 gives step 1, about 1.41. The test also keeps zero away from
    // the logarithm.
    const float steps = zoom > 0.25f ? std::min(std::round(std::log2(zoom) * 2), 4.0f) : -4;
    density_ = canvasScale_ * std::exp2(steps / 2);
    // True only without rotation, mirroring or a leftover scale.
    aligned_ = glm::length(axes_[0] - Vec2(density_, 0)) + glm::length(axes_[1] - Vec2(0, density_)) < 0.001f;
}

void Painter::clipTo(const Mask& mask) {
    const Area box = mask.rect().screenArea();
    // The box applies to round masks as well; the cuts below only trim its corners.
    state_.clip = state_.clip.within({glm::round(box.min), glm::round(box.max)});
    if (!mask.round) return;
    const Area area = mask.rect().area();
    for (int side = 0; side < RoundMaskSides; ++side) {
        const float angle = 2 * std::numbers::pi_v<float> * float(side) / RoundMaskSides;
        const Vec2 outward{std::cos(angle), std::sin(angle)};
        // Dividing by the size makes the normal perpendicular to an ellipse too. At 45 degrees on
        // a 200 by 100 mask its y part is twice its x part.
        cut(area.center() + outward * area.size() / 2.0f, -outward / area.size());
    }
}

void Painter::tint(Color color) {
    Color& tint = state_.tint;
    tint = {tint.r * color.r, tint.g * color.g, tint.b * color.b, tint.a * color.a};
}

void Painter::scaleAbout(Vec2 screenPoint, float factor) {
    // Keeps the point in place and must precede the change of scale. From scale 1 and no shift,
    // point 100 and factor 0.5 give shift 50: 100 stays at 100, and 200 moves to 150.
    state_.shift += screenPoint * (1 - factor) * state_.scale;
    state_.scale *= factor;
}

void Painter::cut(Vec2 point, Vec2 normal) {
    // The inverse transpose keeps the normal perpendicular to the line under uneven scaling. Its
    // length may change, since `applyCut` uses only signs and ratios.
    cuts_.push_back({toScreen(point), glm::transpose(glm::inverse(axes_)) * normal});
}

Vec2 Painter::snapped(Vec2 point) const {
    // Slightly more than a half is added, so that an edge at 10.5 goes to 11 even when rounding
    // error leaves it at 10.4995.
    return aligned_ ? (glm::floor(toScreen(point) + 0.501f) - origin_) / density_ : point;
}

void Painter::use(const std::shared_ptr<Texture>& texture, const std::shared_ptr<Material>& material) {
    const Vec4 clip(state_.clip.min, state_.clip.max);
    auto& batches = list_.batches;
    // An empty batch added no indices, so the one before it can be continued without a gap.
    if (!batches.empty() && batches.back().indexCount == 0) batches.pop_back();
    // A material forces a new batch, because `shaded` stores values of its own in it.
    if (!batches.empty() && !material) {
        const DrawList::Batch& last = batches.back();
        if (last.texture == texture && !last.material && last.clip == clip) return;
    }
    batches.push_back({texture, material, clip, static_cast<std::uint32_t>(list_.indices.size())});
}

void Painter::applyCut(const Cut& cut) {
    spare_.clear();
    // Walks the edges, keeps corners on the inner side and adds a point wherever an edge crosses
    // the line. An already empty polygon skips the loop and stays empty.
    for (std::size_t i = 0; i < polygon_.size(); ++i) {
        const Corner &from = polygon_[i], &to = polygon_[(i + 1) % polygon_.size()];
        const float a = glm::dot(from.position - cut.point, cut.normal),
                    b = glm::dot(to.position - cut.point, cut.normal);
        if (a >= 0) spare_.push_back(from);
        if ((a >= 0) == (b >= 0)) continue;
        // With distances 3 and -1 the crossing lies at 3/4 of the edge. The two lie on different
        // sides, so the divisor is not zero.
        const float t = a / (a - b);
        spare_.push_back({mix(from.position, to.position, t), mix(from.uv, to.uv, t), mix(from.color, to.color, t)});
    }
    polygon_.swap(spare_);
}

void Painter::quad(const Area& area, const Area& uv, const Paint& paint) {
    if (area.isEmpty()) return;
    auto colorAt = [&](float y) {
        // A single colour skips the mix, and with it a division by the height of the gradient.
        return paint.top == paint.bottom ? paint.top
                                         : mix(paint.bottom, paint.top, (y - paint.low) / (paint.high - paint.low));
    };
    const Color low = colorAt(area.min.y), high = colorAt(area.max.y);
    polygon_ = {{toScreen(area.min), uv.min, low},
                {toScreen({area.max.x, area.min.y}), {uv.max.x, uv.min.y}, low},
                {toScreen(area.max), uv.max, high},
                {toScreen({area.min.x, area.max.y}), {uv.min.x, uv.max.y}, high}};

    Area box{polygon_[0].position, polygon_[0].position};
    for (const Corner& corner : polygon_)
        box = {glm::min(box.min, corner.position), glm::max(box.max, corner.position)};
    // Drops only quads wholly outside; the rest keep their full shape, and the batch carries the
    // clip.
    if (box.within(state_.clip).isEmpty()) return;
    for (const Cut& cut : cuts_) applyCut(cut);

    const auto first = static_cast<std::uint32_t>(list_.vertices.size());
    const Color tint = state_.tint;
    for (const auto& [position, cornerUv, color] : polygon_) {
        const Color tinted{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
        list_.vertices.push_back({position, cornerUv, Texture::Pixel::of(tinted)});
    }
    // A fan from the first corner suffices because straight cuts leave a quad convex: five corners
    // give three triangles, fewer than three give none. The caller must have called `use`, as the
    // last batch is counted up.
    for (std::uint32_t i = 2; i < polygon_.size(); ++i) {
        list_.indices.insert(list_.indices.end(), {first, first + i - 1, first + i});
        list_.batches.back().indexCount += 3;
    }
}

}  // namespace engine
