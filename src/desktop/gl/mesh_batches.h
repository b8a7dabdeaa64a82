#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "desktop/gl/objects.h"
#include "desktop/gl/scene_view.h"
#include "engine/render/mesh_renderer.h"

namespace engine::gl {

/// Turns the live mesh renderers into few draw calls. Those that stand still are merged, square by square of the
/// ground; the rest are instanced by mesh.
class MeshBatches {
public:
    /// The shader inputs 4 to 7.
    struct Instance {
        Vec4 rows[3];  ///< of the world matrix
        Vec4 tint;
    };
    /// `Shade` is drawn into the shadow map only: the solids that a see-through tint lets the eye pass.
    enum class Stage { Solid, Shadowless, Translucent, Highlight, Shade };

    /// Sorts the scene as it stands, keeping what touches the view or shades it from within `shadowFrustum` (which
    /// may be null).
    void gather(const SceneView& view, const Frustum* shadowFrustum);
    /// With the program that is in use. `prepare` is told before each draw call what it will cover.
    void draw(Stage stage, const Frustum& frustum, const std::function<void(const Bounds&)>& prepare = {});
    bool has(Stage stage) const { return !pieces_[static_cast<int>(stage)].empty(); }

private:
    /// One geometry in one place.
    struct Piece {
        const Geometry* geometry;
        Bounds bounds;
        Instance instance;
        bool mirrored;
        float distance;
    };
    /// The still renderers of one square.
    struct Square {
        std::vector<const MeshRenderer*> members;
        Bounds bounds;
        std::uint64_t signature = 0, mergedSignature = 0;
        int drawingsUnseen = 0;
        struct Merged {
            Stage stage;
            Bounds bounds;
            Geometry geometry;
        };
        std::vector<Merged> merged;
    };
    struct Upload {
        std::weak_ptr<const Mesh> source;
        Geometry geometry;
    };

    bool isNeeded(const Bounds& bounds) const;
    bool mayShadeView(const Bounds& bounds) const;
    void addToSquare(const MeshRenderer& renderer);
    void addSquares();
    static void merge(Square& square);
    void addSingly(const MeshRenderer& renderer);
    void addPiece(Stage stage, const Geometry& geometry, const Bounds& bounds, const Mat4& matrix, Vec4 tint);
    const Geometry& geometryOf(const std::shared_ptr<const Mesh>& mesh, const Mesh::Part& part);
    void sortPieces();

    const SceneView* view_ = nullptr;  ///< both only inside `gather`
    const Frustum* shadowFrustum_ = nullptr;
    float lowest_ = 0;  ///< no shadow falls below this height
    std::unordered_map<std::uint64_t, Square> squares_;
    std::unordered_map<const Mesh::Part*, Upload> uploads_;
    std::vector<Piece> pieces_[5];
    BufferName instances_;
};

}  // namespace engine::gl
