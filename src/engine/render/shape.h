#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/fields.h"

namespace engine {

/// One primitive of a mesh, as content describes it; docs/rendering.md explains each field. Exactly one of the
/// first group is set, and gives both the kind and the size.
struct Shape {
    std::optional<Vec3> box, cylinder, cone, sphere, dome, wedge, prism, rock;
    std::optional<Vec2> disc, ground;
    std::vector<Vec2> lathe, polygon, ribbon;
    std::vector<Vec3> rod;

    Vec3 at;
    std::optional<Vec3> foot;  ///< in place of `at`: where the middle of the underside goes
    Vec3 turn;

    Color color;
    std::optional<Color> patches;
    std::optional<float> vary;
    float glow = 0, shine = 0;
    std::optional<float> alpha;
    std::optional<bool> shadow;

    std::optional<int> sides;
    Vec2 taper{1}, lean;
    float bevel = 0;
    std::optional<float> rough;
    float width = 0.1f, height = 0, cell = 2;
    int smooth = 0, seed = 0;

    int count = 1;
    Vec3 step, spin;
    Vec2 scatter;
    std::string mirror;

    /// An outline on the ground, which `height` may raise into a slab.
    bool isSheet() const;
    bool isFlat() const { return isSheet() && height == 0; }
    /// `vary`, or its default for the kind.
    float variation() const;
    /// Throws `ReadError` when the fields make no sense.
    void check() const;
    void fields(Fields& f);
};

}  // namespace engine
