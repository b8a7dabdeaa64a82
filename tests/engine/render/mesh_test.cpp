/*
 * Builds meshes from short JSON shape lists and checks them by measurement instead of comparing
 * vertices. One helper turns a shape into a live renderer through a template, and another sums
 * signed volume and upward area over the triangles, so holes, overlaps and wrongly turned faces
 * shift a total that is known from geometry. Further tests cover placement, tiling, sharing of
 * equal meshes, refusal of bad input and world bounds.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/assets/template.h"
#include "engine/render/mesh_renderer.h"

using namespace engine;

namespace {

// Takes the inside of the list, so a caller may pass one shape or several separated by commas. Bad
// input throws from here.
Ref<MeshRenderer> model(const std::string& shapes) {
    return Template::fromJson(R"({"MeshRenderer": {"shapes": [)" + shapes + "]}}")->instantiate()->get<MeshRenderer>();
}

/// Both are right only when every triangle faces outward and none is missing.
struct Measures {
    float volume = 0, areaFacingUp = 0;
};

// Adds up the signed tetrahedra between one fixed point and each triangle; on a closed surface the
// parts outside the solid cancel out.
Measures measure(const Mesh& mesh) {
    Measures sums;
    for (const Mesh::Part& part : mesh.parts()) {
        for (std::size_t index = 0; index < part.indices.size(); index += 3) {
            auto corner = [&](int which) { return part.vertices[part.indices[index + which]].position; };
            // The cross product points along the face and is twice the triangle's area long, hence
            // the half.
            const Vec3 area = glm::cross(corner(1) - corner(0), corner(2) - corner(0)) / 2.0f;
            const auto normal = part.vertices[part.indices[index]].normal;
            // The stored normal must lie on the same side as the winding. The small negative limit
            // leaves room for rounding on very thin triangles.
            EXPECT_GE(glm::dot(area, Vec3(normal[0], normal[1], normal[2])), -1e-2f);
            // The offset keeps the fixed point away from the origin. On a closed mesh it adds
            // nothing, but without it a hole in a plane through the origin would go unnoticed.
            sums.volume += glm::dot(corner(0) + Vec3(1, 2, 3), area) / 3;
            // The y part is the area seen from above, and it is negative for a triangle facing
            // down.
            sums.areaFacingUp += area.y;
        }
    }
    return sums;
}

// Sizes are full widths, so a cylinder of 2 has radius 1 and holds a little under 2 * pi because
// of its 64 flat sides. The box tapered to a point is a pyramid, 27 / 3 = 9, and leaning does not
// change that. Mirroring in x and z makes four unit boxes. The ribbon is 8 long, 1 wide and 2
// high, so its corner must neither add nor lose volume.
TEST(Mesh, SolidsAreClosedAndFaceOutward) {
    const struct {
        const char* shape;
        float volume, tolerance = 0.01f;
    } cases[] = {
        {R"({"box": [1, 2, 3], "turn": [10, 20, 30]})", 6},
        {R"({"box": 2, "bevel": 0.1})", 7.89f},
        {R"({"box": 3, "taper": 0, "lean": [1, 0]})", 9},
        {R"({"box": 1, "at": [2, 0, 2], "mirror": "xz"})", 4},
        {R"({"wedge": [1, 2, 3]})", 3},
        {R"({"prism": [1, 2, 3]})", 3},
        {R"({"cylinder": 2, "sides": 64})", 6.27f},
        {R"({"cone": 2, "sides": 64})", 2.09f},
        {R"({"sphere": 2, "sides": 64})", 4.17f},
        {R"({"dome": [2, 1, 2], "sides": 64})", 2.09f},
        {R"({"rock": 2})", 3.2f, 0.9f},
        {R"({"lathe": [[0, 2], [2, 0]], "sides": 64})", 2.09f},
        {R"({"rod": [[0, 0, 0], [1, 0, 0], [2, 0, 0]], "width": 2, "sides": 64})", 6.27f},
        {R"({"rod": [[0, 2, 0], [0, 0, 0]], "width": 2, "sides": 64})", 6.27f},
        {R"({"polygon": [[0, 0], [2, 0], [2, 1], [1, 1], [1, 2], [0, 2]], "height": 2})", 6},
        {R"({"ribbon": [[0, 0], [4, 0], [4, 4]], "width": 1, "height": 2})", 16},
    };
    for (const auto& [shape, volume, tolerance] : cases) {
        EXPECT_NEAR(measure(*model(shape)->mesh()).volume, volume, tolerance) << shape;
    }
}

// Flat shapes have no volume, so the area seen from above is compared. The L is 20 * 10 + 10 * 10
// = 300 whichever way its outline runs, and the second one also has a needless point on a straight
// edge. An overlap would raise the sum, a gap or a triangle facing down would lower it.
TEST(Mesh, SheetsCoverTheirOutlineOnce) {
    const std::pair<const char*, float> cases[] = {
        {R"({"ground": [50, 31]})", 1550},
        {R"({"polygon": [[0, 0], [20, 0], [20, 10], [10, 10], [10, 20], [0, 20]]})", 300},
        {R"({"polygon": [[0, 20], [10, 20], [10, 10], [20, 10], [20, 0], [10, 0], [0, 0]], "vary": 0})", 300},
        {R"({"ribbon": [[0, 0], [10, 0], [10, -10]], "width": 2})", 40},
        {R"({"disc": [4, 2], "sides": 64})", 6.27f},
    };
    for (auto [shape, area] : cases) EXPECT_NEAR(measure(*model(shape)->mesh()).areaFacingUp, area, 0.02f) << shape;
}

TEST(Mesh, WideGroundIsTiledVariedAndCastsNoShadow) {
    const auto mesh = model(R"({"ground": 100, "color": "#808080"})")->mesh();
    std::set<int> shades;
    for (const Mesh::Part& part : mesh->parts()) {
        EXPECT_LT(part.bounds.size().x, 1.5f * Mesh::TileSize);
        EXPECT_EQ(part.kind, Mesh::Kind::Shadowless);
        // The colour asked for is a grey, so the red channel is enough to tell the shades apart.
        for (const Mesh::Vertex& vertex : part.vertices) shades.insert(vertex.color.r);
    }
    EXPECT_GT(shades.size(), 4u);
    // The set is sorted, so its two ends are the darkest and the lightest shade; they must stay
    // close together.
    EXPECT_LT(*shades.rbegin() - *shades.begin(), 16);
}

// A foot is the middle of the underside and also the point a turn goes around: tipped by 90
// degrees, the box of height 4 reaches from z = 0 to 4. Three copies at steps of 3 have centres at
// 0, 3 and 6, so they end at 7. A spin goes around the origin and carries the copy at z = 5 over
// to x = 5.
TEST(Mesh, ShapesLandWhereTheyAreTold) {
    const struct {
        const char* shape;
        Vec3 min, max;
    } cases[] = {
        {R"({"box": [2, 4, 2], "foot": [1, 1, 0]})", {0, 1, -1}, {2, 5, 1}},
        {R"({"box": [2, 4, 2], "foot": 0, "turn": [90, 0, 0]})", {-1, -1, 0}, {1, 1, 4}},
        {R"({"box": 2, "count": 3, "step": [3, 0, 0]})", {-1, -1, -1}, {7, 1, 1}},
        {R"({"box": 2, "at": [0, 0, 5], "count": 2, "spin": [0, 90, 0]})", {-1, -1, -1}, {6, 1, 6}},
    };
    for (const auto& [shape, min, max] : cases) {
        const Bounds bounds = model(shape)->bounds();
        EXPECT_LT(glm::distance(bounds.min, min) + glm::distance(bounds.max, max), 1e-4f) << shape;
    }
}

// Lists are compared by what they mean, not by their text, so 1 and [1, 1, 1] share a mesh, while
// a difference that leaves the form alone, such as glow, keeps two apart.
TEST(Mesh, OnlyEqualListsShareAMesh) {
    EXPECT_EQ(model(R"({"box": 1})")->mesh(), model(R"({"box": [1, 1, 1]})")->mesh());
    EXPECT_NE(model(R"({"box": 1})")->mesh(), model(R"({"cone": 1})")->mesh());
    EXPECT_NE(model(R"({"box": 1})")->mesh(), model(R"({"box": 1, "glow": 1})")->mesh());
}

TEST(Mesh, RefusesShapesThatMakeNoSense) {
    // Each entry breaks one rule, such as naming no shape or two, or having too few sides or
    // corners. The huge ground and the cell of 0 must be refused before anything tries to build
    // them.
    for (const char* shape : {R"({"at": 1})", R"({"box": 1, "cone": 1})", R"({"cone": 1, "sides": 2})",
                              R"({"polygon": [[0, 0], [1, 1]]})", R"({"rod": [0]})", R"({"box": 1, "mirror": "w"})",
                              R"({"ground": 1e9})", R"({"ground": 9, "cell": 0})", R"({"box": 1, "count": -1})"}) {
        EXPECT_THROW(model(shape), ReadError) << shape;
    }
}

TEST(MeshRenderer, BoundsFollowAnAncestor) {
    Ref<MeshRenderer> renderer = model(R"({"box": 2})");
    Ref<Object> parent = Object::create();
    renderer->object().setParent(parent);
    for (float x : {0.0f, 5.0f, -3.0f}) {
        parent->setPosition({x, 0, 0});
        // No frame runs after the move, so the bounds must be up to date at once. The box of 2
        // reaches 1 beyond its centre.
        EXPECT_EQ(renderer->bounds().max, Vec3(x + 1, 1, 1));
    }
}

}  // namespace
