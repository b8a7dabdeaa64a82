#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/bounds.h"
#include "engine/render/shape.h"
#include "engine/render/texture.h"

namespace engine {

/// Flat-shaded triangles built from shapes. It never changes, and needs no display.
class Mesh {
public:
    /// A wider mesh is cut into tiles, so that most of it can be culled.
    static constexpr float TileSize = 16;

    struct Vertex {
        Vec3 position;
        std::array<std::int8_t, 4> normal;   ///< x, y, z in 127ths
        Texture::Pixel color;                ///< the same at all corners of a triangle
        std::array<std::uint8_t, 4> finish;  ///< glow and shine in 255ths
    };
    enum class Kind { Solid, Shadowless, Translucent };
    /// Triangles that are culled and drawn together. Seen from outside, their corners run clockwise.
    struct Part {
        Kind kind = Kind::Solid;
        Bounds bounds;
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
    };

    /// Equal lists share one mesh for as long as it is in use. Throws `ReadError` for a shape that makes no sense.
    static std::shared_ptr<const Mesh> of(const std::vector<Shape>& shapes);

    /// Whether something of that size is cut into tiles.
    static bool isWide(const Bounds& bounds) { return bounds.size().x > TileSize || bounds.size().z > TileSize; }
    /// A direction of any length, as a vertex holds it.
    static std::array<std::int8_t, 4> packNormal(Vec3 direction);

    explicit Mesh(std::vector<Part> parts);

    std::span<const Part> parts() const { return parts_; }
    const Bounds& bounds() const { return bounds_; }

private:
    std::vector<Part> parts_;
    Bounds bounds_;
};

/// A mesh is read from a list of shapes.
ENGINE_FIELD_CODEC(std::shared_ptr<const Mesh>, List);

}  // namespace engine
