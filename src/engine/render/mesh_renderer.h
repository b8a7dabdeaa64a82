#pragma once

#include <cstdint>
#include <optional>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

/// Shows a mesh at its object's pose. A template gives the mesh as `shapes`.
class MeshRenderer final : public Listed<MeshRenderer, Renderer> {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(const std::vector<Shape>& shapes) : mesh_(Mesh::of(shapes)) {}

    /// May be null.
    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    /// Multiplies the mesh's colours; an alpha below 1 makes it see-through, and leaves its shadow as it was.
    Color color() const { return color_; }
    void setColor(Color color);

    Bounds bounds() const override;
    /// Whether the segment from `from` to `to`, in the world, passes through one of the triangles that it draws
    /// opaque, from either side. See-through parts do not count.
    bool crosses(Vec3 from, Vec3 to) const;
    /// Differs after every change of pose, mesh or colour that follows a call of `bounds`, and between renderers.
    std::uint64_t revision() const { return revision_; }
    /// Frames since it was enabled or last changed.
    int framesUnchanged() const;

    void fields(Fields& f) override;
    void enabled() override;
    void moved() override { changed(); }

private:
    void changed();

    std::shared_ptr<const Mesh> mesh_;
    Color color_;
    std::uint64_t revision_ = 0;
    int changedInFrame_ = 0;
    mutable bool boundsStale_ = true;
    mutable Bounds bounds_;
};

/// Round what the enabled meshes of `object` and its children draw; empty where they draw nothing.
std::optional<Bounds> drawnBounds(Object& object);

}  // namespace engine
