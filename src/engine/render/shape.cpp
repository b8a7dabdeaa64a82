/*
 * Works out what a primitive is from which of its fields are set, and refuses values that the
 * facet builders could not work with. The builders take the first kind they find set, so check has
 * to pass before facets are built for that choice to be clear.
 */
#include "engine/render/shape.h"

namespace engine {

void Shape::fields(Fields& f) {
    ENGINE_FIELDS(f, box, cylinder, cone, sphere, dome, wedge, prism, rock, disc, ground, lathe, polygon, ribbon, rod);
    ENGINE_FIELDS(f, at, foot, turn, color, patches, vary, glow, shine, alpha, shadow);
    ENGINE_FIELDS(f, sides, taper, lean, bevel, rough, width, height, cell, smooth, seed);
    ENGINE_FIELDS(f, count, step, spin, scatter, mirror);
}

bool Shape::isSheet() const { return disc || ground || !polygon.empty() || !ribbon.empty(); }

float Shape::variation() const {
    constexpr float OfFlatSheets = 0.03f, OfRocks = 0.05f;
    // A disc of height 0 gets 0.03; raised to height 1 it is no longer flat and gets 0, like a
    // box.
    return vary.value_or(isFlat() ? OfFlatSheets : rock ? OfRocks : 0);
}

void Shape::check() const {
    constexpr int MostCopies = 10000, MostSides = 64, MostSmoothing = 4;
    // Each !! gives 0 or 1, so a box whose size is zero still counts as set.
    const int kinds = !!box + !!cylinder + !!cone + !!sphere + !!dome + !!wedge + !!prism + !!rock + !!disc + !!ground +
                      !lathe.empty() + !polygon.empty() + !ribbon.empty() + !rod.empty();
    auto require = [](bool holds, const char* problem) {
        if (!holds) throw ReadError(problem);
    };
    require(kinds == 1, "a shape needs exactly one kind, such as box or cone");
    // Size 0 only means another kind. A single point would leave ribbon and rod dividing by a last
    // index of 0.
    require(lathe.size() != 1 && ribbon.size() != 1 && rod.size() != 1, "the shape needs at least two points");
    require(polygon.empty() || polygon.size() >= 3, "a polygon needs at least three points");
    require(!sides || (*sides >= 3 && *sides <= MostSides), "sides must be from 3 to 64");
    require(count >= 1 && count <= MostCopies, "count must be from 1 to 10000");
    require(smooth >= 0 && smooth <= MostSmoothing, "smooth must be from 0 to 4");
    require(cell > 0, "cell must be above 0");
    require(mirror.find_first_not_of("xyz") == std::string::npos && mirror.size() <= 3, "mirror takes x, y and z");
}

}  // namespace engine
