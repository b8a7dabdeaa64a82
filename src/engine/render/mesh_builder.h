#pragma once

#include <vector>

#include "engine/render/facets.h"
#include "engine/render/mesh.h"

namespace engine {

/// Places, copies and colours the faces of shapes, and sorts them into the parts of a mesh.
class MeshBuilder {
public:
    /// Throws `ReadError` for a shape that makes no sense.
    void add(const Shape& shape);
    Mesh finish();

private:
    struct Face {
        std::vector<Vec3> corners;
        Mesh::Vertex look;  ///< all but the position
        Mesh::Kind kind;
    };

    void addFace(const Shape& shape, const Facet& facet, const Mat4& placement, int copy);

    std::vector<Face> faces_;
    Bounds bounds_;
};

}  // namespace engine
