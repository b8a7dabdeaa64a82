/*
 * Each shape is split into facets once, and every copy and mirror image then puts those facets
 * through its own matrix into one growing list of faces. That list and the bounds round it are the
 * shared state. Whether to tile depends on the bounds of everything added, so the parts are made
 * only at the end.
 */
#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <tuple>

namespace engine {

namespace {

constexpr float CellsInPatch = 4;
constexpr float ScatteredSizeRange = 0.3f;
constexpr std::size_t MostFaces = 1000000;

/// 0 to 1, changing smoothly over about one unit.
float cloudAt(Vec3 point, int seed) {
    // Blends the noise at the four grid points round the point, along x and then along z. The
    // smoothstep flattens the slope at grid points, so no creases show there. A blend beyond 0.625
    // either way is cut off to a plain 0 or 1.
    const Vec3 corner = glm::floor(flat(point)), share = glm::smoothstep(0.0f, 1.0f, glm::fract(point));
    auto row = [&](Vec3 start) { return mix(noiseAt(start, seed).x, noiseAt(start + Right, seed).x, share.x); };
    return clamp01(0.5f + 0.8f * mix(row(corner), row(corner + Forward), share.z));
}

Color shadeOf(const Shape& shape, const Facet& facet, int copy) {
    const Vec3 chance = noiseAt(facet.key + Up * static_cast<float>(copy), shape.seed);
    Color color = shape.color;
    if (shape.patches) {
        const float share =
            shape.isSheet() ? cloudAt(facet.key / (shape.cell * CellsInPatch), shape.seed) : 0.5f + chance.y / 2;
        color = mix(color, *shape.patches, share);
    }
    return color.scaled(1 + chance.x * shape.variation()).withAlpha(shape.alpha.value_or(color.a));
}

/// From the shape's own space to the mesh's, for one of its copies.
Mat4 placementOf(const Shape& shape, float underside, int copy) {
    const auto number = static_cast<float>(copy);
    Vec3 position = shape.foot.value_or(shape.at) + shape.step * number;
    Mat4 own = glm::mat4_cast(fromEuler(shape.turn));
    if (shape.scatter != Vec2(0)) {
        // The points for place and form never coincide, as one counts 0, 1, 2 and the other -1,
        // -2, -3.
        const Vec3 place = noiseAt(Vec3(number), shape.seed), form = noiseAt(Vec3(-1 - number), shape.seed);
        position += Vec3(place.x * shape.scatter.x, 0, place.z * shape.scatter.y) * 0.5f;
        own = glm::scale(glm::mat4_cast(turnAbout(Up, form.x * 180)), Vec3(1 + form.y * ScatteredSizeRange)) * own;
    }
    // This shift acts before the turn and scale, so the shape's lowest point lands on the foot and
    // the shape turns about it.
    if (shape.foot) own = glm::translate(own, Up * -underside);
    // The spin is outermost, so it also swings the position round the origin: a step of spin sets
    // the copies in a ring.
    return glm::translate(glm::mat4_cast(fromEuler(shape.spin * number)), position) * own;
}

std::vector<Mat4> reflectionsOf(const Shape& shape) {
    std::vector<Mat4> reflections{Mat4(1)};
    for (char axis : shape.mirror) {
        Vec3 flip(1);
        flip[axis - 'x'] = -1;
        // Runs over a copy, as the list grows meanwhile. Each axis doubles it: "xz" gives the
        // plain one, x, z and both.
        for (const Mat4& earlier : std::vector(reflections)) reflections.push_back(glm::scale(earlier, flip));
    }
    return reflections;
}

}  // namespace

void MeshBuilder::add(const Shape& shape) {
    shape.check();
    const std::vector<Facet> facets = shape.isSheet() ? sheetFacets(shape) : solidFacets(shape);
    const std::vector<Mat4> reflections = reflectionsOf(shape);
    // Checked before anything is added, so a refused shape leaves no faces behind. Six facets, ten
    // copies and two mirror axes count as 6 * 10 * 4 = 240.
    if (faces_.size() + facets.size() * shape.count * reflections.size() > MostFaces) {
        throw ReadError("the mesh has too many faces");
    }
    Bounds own;
    for (const Facet& facet : facets) {
        for (Vec3 corner : facet.corners) own.include(corner);
    }
    for (int copy = 0; copy < shape.count; ++copy) {
        for (const Mat4& reflection : reflections) {
            const Mat4 placement = reflection * placementOf(shape, own.min.y, copy);
            for (const Facet& facet : facets) addFace(shape, facet, placement, copy);
        }
    }
}

void MeshBuilder::addFace(const Shape& shape, const Facet& facet, const Mat4& placement, int copy) {
    std::vector<Vec3> corners = facet.corners;
    for (Vec3& corner : corners) corner = placement * Vec4(corner, 1);
    // A mirroring matrix turns clockwise corners anticlockwise; reversing them keeps the outside
    // outside, and the normal below with it.
    if (glm::determinant(glm::mat3(placement)) < 0) std::ranges::reverse(corners);

    Vec3 area;
    for (std::size_t index = 2; index < corners.size(); ++index) {
        area += glm::cross(corners[index - 1] - corners[0], corners[index] - corners[0]);
    }
    // The sum is twice the face's area along its normal. Faces with no area, or with corners that
    // are not finite, have no usable normal and must not reach the bounds.
    if (!std::isnormal(glm::length(area))) return;

    const Texture::Pixel color = Texture::Pixel::of(shadeOf(shape, facet, copy));
    const Texture::Pixel finish = Texture::Pixel::of({shape.glow, shape.shine});
    const Mesh::Kind kind = color.a < 255                            ? Mesh::Kind::Translucent
                            : shape.shadow.value_or(!shape.isFlat()) ? Mesh::Kind::Solid
                                                                     : Mesh::Kind::Shadowless;
    for (Vec3 corner : corners) bounds_.include(corner);
    faces_.push_back({std::move(corners), {{}, Mesh::packNormal(area), color, {finish.r, finish.g}}, kind});
}

Mesh MeshBuilder::finish() {
    const bool tiled = Mesh::isWide(bounds_);
    std::map<std::tuple<Mesh::Kind, int, int>, Mesh::Part> tiles;
    for (const Face& face : faces_) {
        // The first corner alone picks the tile, so a face is never split and a part may reach
        // past its tile. Flooring sends x = 40 to tile 2 and x = -3 to tile -1.
        const Vec3 tile = tiled ? face.corners[0] / Mesh::TileSize : Vec3(0);
        Mesh::Part& part = tiles[{face.kind, floorToInt(tile.x), floorToInt(tile.z)}];
        part.kind = face.kind;
        const auto first = static_cast<std::uint32_t>(part.vertices.size());
        for (std::uint32_t index = 0; index < face.corners.size(); ++index) {
            part.vertices.emplace_back(face.look).position = face.corners[index];
            part.bounds.include(face.corners[index]);
            // A fan round the first corner, which needs convex faces: a quad starting at vertex 8
            // gives 8, 9, 10 and 8, 10, 11.
            if (index >= 2) part.indices.insert(part.indices.end(), {first, first + index - 1, first + index});
        }
    }
    std::vector<Mesh::Part> parts;
    for (const auto& [tile, part] : tiles) parts.push_back(part);  // a copy has no spare capacity
    return Mesh(std::move(parts));
}

}  // namespace engine
