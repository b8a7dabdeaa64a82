/*
 * Sorts live renderers into pieces by stage, then draws runs of equal pieces as instances.
 * `gather` must come before `draw`: it collects still renderers in squares, merges the needed
 * squares that have changed, and adds the other renderers one by one. Pieces point at geometries
 * owned by `squares_` and `uploads_`, so those may change only inside `gather`, which empties the
 * pieces first. `draw` filters by a frustum and can run many times on one gathering, as for the
 * shadow map and the view.
 */
#include "desktop/gl/mesh_batches.h"

#include <algorithm>
#include <glm/gtc/matrix_access.hpp>

namespace engine::gl {

namespace {

using Stage = MeshBatches::Stage;

constexpr float SquareSize = 12;
constexpr int FramesUntilStill = 45;
constexpr int DrawingsUntilForgotten = 300;
constexpr GLuint FirstInstanceInput = 4;

/// The ground is sheets laid over one another. Drawn from the top down, the covered ones are never shaded.
std::vector<std::uint32_t> highestFirst(const Mesh::Part& part) {
    std::vector<std::pair<float, std::size_t>> triangles;
    for (std::size_t first = 0; first < part.indices.size(); first += 3) {
        const float height = part.vertices[part.indices[first]].position.y;
        // The first corner stands for the whole triangle. Heights are negated so that the
        // ascending sort puts 5 before 2, and NaN becomes 0 because it would break the ordering
        // that the sort needs.
        triangles.emplace_back(std::isnan(height) ? 0 : -height, first);
    }
    std::ranges::sort(triangles);
    std::vector<std::uint32_t> indices;
    for (auto [depth, first] : triangles) std::copy_n(&part.indices[first], 3, std::back_inserter(indices));
    return indices;
}

Geometry makeGeometry(const Mesh::Part& part) {
    Geometry geometry(sizeof(Mesh::Vertex), {{3, GL_FLOAT, offsetof(Mesh::Vertex, position)},
                                             {4, GL_BYTE, offsetof(Mesh::Vertex, normal)},
                                             {4, GL_UNSIGNED_BYTE, offsetof(Mesh::Vertex, color)},
                                             {4, GL_UNSIGNED_BYTE, offsetof(Mesh::Vertex, finish)}});
    geometry.upload(part.vertices, part.kind == Mesh::Kind::Shadowless ? highestFirst(part) : part.indices,
                    GL_STATIC_DRAW);
    return geometry;
}

Stage stageOf(Mesh::Kind kind) {
    if (kind == Mesh::Kind::Translucent) return Stage::Translucent;
    return kind == Mesh::Kind::Solid ? Stage::Solid : Stage::Shadowless;
}

bool isMirrored(const Mat4& matrix) { return glm::determinant(glm::mat3(matrix)) < 0; }

// Merged geometry is drawn with an identity matrix and a tint of one, so a renderer with its own
// colour or material has to stay out. Waiting for 45 unchanged frames keeps moving things from
// forcing a merge in every frame.
bool isMergeable(const MeshRenderer& renderer) {
    return renderer.framesUnchanged() >= FramesUntilStill && renderer.color() == Color{} &&
           renderer.materials().size() == 1 && renderer.materials()[0] == Material::standard() &&
           !Mesh::isWide(renderer.bounds());
}

void append(Mesh::Part& merged, const Mesh::Part& part, const Mat4& matrix) {
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
    const auto first = static_cast<std::uint32_t>(merged.vertices.size());
    const Mesh::Vertex* previous = nullptr;
    for (const Mesh::Vertex& vertex : part.vertices) {
        const auto& normal = vertex.normal;
        Mesh::Vertex placed = vertex;
        placed.position = matrix * Vec4(vertex.position, 1);
        placed.normal = previous && previous->normal == normal
                            ? merged.vertices.back().normal
                            : Mesh::packNormal(normalMatrix * Vec3(normal[0], normal[1], normal[2]));
        merged.vertices.push_back(placed);
        previous = &vertex;
    }
    const auto start = std::ssize(merged.indices);
    for (std::uint32_t index : part.indices) merged.indices.push_back(first + index);
    // A mirroring matrix turns the winding, and merged geometry is drawn as unmirrored. Reversing
    // the whole added range turns each triangle back: 0 1 2 3 4 5 becomes 5 4 3 2 1 0.
    if (isMirrored(matrix)) std::reverse(merged.indices.begin() + start, merged.indices.end());
    merged.bounds.include(part.bounds.transformed(matrix));
}

}  // namespace

void MeshBatches::gather(const SceneView& view, const Frustum* shadowFrustum) {
    view_ = &view;
    shadowFrustum_ = shadowFrustum;
    for (auto& pieces : pieces_) pieces.clear();
    std::erase_if(uploads_, [](const auto& entry) { return entry.second.source.expired(); });

    lowest_ = INFINITY;
    // Taken over all live renderers before any other test, since mayShadeView extends shadows down
    // to this height.
    for (const MeshRenderer* renderer : MeshRenderer::live()) lowest_ = std::min(lowest_, renderer->bounds().min.y);
    for (const MeshRenderer* renderer : MeshRenderer::live()) {
        if (renderer->bounds().isEmpty() || !view.shows(*renderer)) continue;
        if (isMergeable(*renderer)) {
            // Added even when outside the frustum, so that the signature of a square does not
            // change as the frustum moves.
            addToSquare(*renderer);
        } else if (isNeeded(renderer->bounds())) {
            addSingly(*renderer);
        }
    }
    addSquares();
    sortPieces();
}

bool MeshBatches::isNeeded(const Bounds& bounds) const {
    return view_->frustum().touches(bounds) || mayShadeView(bounds);
}

// Sweeps the box along the sunlight down to `lowest_` and tests the swept box against the view.
// With the top at 10, `lowest_` at 2 and sunward (0.6, 0.8, 0), the factor is -8 / 0.8 = -10 and
// the box shifts by (-6, -8, 0). The sum needs a sun above the horizon.
bool MeshBatches::mayShadeView(const Bounds& bounds) const {
    if (!shadowFrustum_ || !shadowFrustum_->touches(bounds)) return false;
    const Vec3 fall = view_->sunward() * ((lowest_ - bounds.max.y) / view_->sunward().y);
    Bounds shaded = bounds;
    shaded.include({bounds.min + fall, bounds.max + fall});
    shaded.min.y = lowest_;
    return view_->frustum().touches(shaded);
}

void MeshBatches::addToSquare(const MeshRenderer& renderer) {
    const Bounds bounds = renderer.bounds();
    auto along = [](float at) { return std::uint64_t{static_cast<std::uint32_t>(floorToInt(at / SquareSize))}; };
    // The x index fills the upper 32 bits and the z index the lower. Going through uint32_t keeps
    // a negative z from spilling into x: a centre at x = 30, z = -5 gives 2 and -1, so the key is
    // 0x2ffffffff.
    Square& square = squares_[along(bounds.center().x) << 32 | along(bounds.center().z)];
    square.members.push_back(&renderer);
    square.bounds.include(bounds);
    // Multiplying after each addition makes the order count too, so in practice a member that
    // joins, leaves or changes its revision gives another signature.
    square.signature = (square.signature + renderer.revision()) * 0x9e3779b97f4a7c15u;
}

void MeshBatches::addSquares() {
    std::erase_if(squares_, [](const auto& entry) { return entry.second.members.empty(); });
    for (auto& [place, square] : squares_) {
        if (isNeeded(square.bounds)) {
            square.drawingsUnseen = 0;
            if (square.signature != square.mergedSignature) merge(square);
            for (const auto& merged : square.merged) {
                addPiece(merged.stage, merged.geometry, merged.bounds, Mat4(1), Vec4(1));
            }
        } else if (!square.merged.empty() && ++square.drawingsUnseen > DrawingsUntilForgotten) {
            // A square out of need is not merged again, even when changed. Its old geometry stays
            // for 300 gatherings in a row and goes on the 301st; clearing the signature makes the
            // square merge anew when it is next needed.
            square.merged.clear();
            square.mergedSignature = 0;
        }
        square.members.clear();
        square.bounds = {};
        square.signature = 0;
    }
}

// Yields at most three geometries, one for each kind of part, with the vertices already in world
// space.
void MeshBatches::merge(Square& square) {
    square.merged.clear();
    for (Mesh::Kind kind : {Mesh::Kind::Solid, Mesh::Kind::Shadowless, Mesh::Kind::Translucent}) {
        Mesh::Part all;
        all.kind = kind;
        for (const MeshRenderer* member : square.members) {
            for (const Mesh::Part& part : member->mesh()->parts()) {
                if (part.kind == kind) append(all, part, member->object().worldMatrix());
            }
        }
        if (!all.indices.empty()) square.merged.push_back({stageOf(kind), all.bounds, makeGeometry(all)});
    }
    square.mergedSignature = square.signature;
}

void MeshBatches::addSingly(const MeshRenderer& renderer) {
    const Mat4& matrix = renderer.object().worldMatrix();
    for (const Mesh::Part& part : renderer.mesh()->parts()) {
        const Bounds bounds = part.bounds.transformed(matrix);
        if (!isNeeded(bounds)) continue;
        const Geometry& geometry = geometryOf(renderer.mesh(), part);
        for (const auto& material : renderer.materials()) {
            if (!material) continue;
            if (material->shader == Shader::Highlight) {
                addPiece(Stage::Highlight, geometry, bounds, matrix, toVector(material->color));
                continue;
            }
            // Both alphas count: a solid with material alpha 1 and renderer alpha 0.5 goes to
            // Translucent.
            const Vec4 tint = toVector(material->color) * toVector(renderer.color());
            addPiece(tint.a < 1 ? Stage::Translucent : stageOf(part.kind), geometry, bounds, matrix, tint);
            // Seen through, it still stands in the sun's way.
            if (tint.a < 1 && part.kind == Mesh::Kind::Solid) addPiece(Stage::Shade, geometry, bounds, matrix, tint);
        }
    }
}

void MeshBatches::addPiece(Stage stage, const Geometry& geometry, const Bounds& bounds, const Mat4& matrix, Vec4 tint) {
    const float distance = glm::distance(bounds.center(), view_->eye().position());
    // A NaN distance would break the sorts in sortPieces.
    if (!std::isfinite(distance)) return;
    const Instance instance{{glm::row(matrix, 0), glm::row(matrix, 1), glm::row(matrix, 2)}, tint};
    pieces_[static_cast<int>(stage)].push_back({&geometry, bounds, instance, isMirrored(matrix), distance});
}

// The key is the address of the part inside its mesh. `gather` drops the entries of expired meshes
// first, so a new mesh at a reused address does not find old geometry.
const Geometry& MeshBatches::geometryOf(const std::shared_ptr<const Mesh>& mesh, const Mesh::Part& part) {
    auto found = uploads_.find(&part);
    if (found == uploads_.end()) found = uploads_.emplace(&part, Upload{mesh, makeGeometry(part)}).first;
    return found->second.geometry;
}

void MeshBatches::sortPieces() {
    std::ranges::stable_sort(pieces_[static_cast<int>(Stage::Translucent)], std::greater(), &Piece::distance);

    // Copies of a geometry go together, to be instanced; near solids and high sheets go first, so that what they hide
    // is never shaded.
    for (Stage stage : {Stage::Solid, Stage::Shadowless}) {
        std::vector<Piece>& pieces = pieces_[static_cast<int>(stage)];
        std::ranges::stable_sort(pieces, {}, [stage](const Piece& piece) {
            return stage == Stage::Solid ? piece.distance : -piece.bounds.min.y;
        });
        std::unordered_map<const Geometry*, float> ranks;
        // From here on `distance` holds the rank of the geometry by first appearance, no longer a
        // length. Pieces A at 3, B at 5 and A at 9 get 0, 1 and 0, so the second sort yields A, A,
        // B with the nearer A first.
        for (Piece& piece : pieces) piece.distance = ranks.try_emplace(piece.geometry, ranks.size()).first->second;
        std::ranges::stable_sort(pieces, {},
                                 [](const Piece& piece) { return std::pair(piece.distance, piece.mirrored); });
    }
}

void MeshBatches::draw(Stage stage, const Frustum& frustum, const std::function<void(const Bounds&)>& prepare) {
    std::vector<const Piece*> shown;
    std::vector<Instance> instances;
    for (const Piece& piece : pieces_[static_cast<int>(stage)]) {
        if (!frustum.touches(piece.bounds)) continue;
        shown.push_back(&piece);
        instances.push_back(piece.instance);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glBufferData(GL_ARRAY_BUFFER, std::ssize(instances) * sizeof(Instance), instances.data(), GL_STREAM_DRAW);

    for (std::size_t first = 0, end = 0; first < shown.size(); first = end) {
        const Piece& piece = *shown[first];
        Bounds covered;
        while (end < shown.size() && shown[end]->geometry == piece.geometry && shown[end]->mirrored == piece.mirrored) {
            covered.include(shown[end++]->bounds);
        }
        // `prepare` may switch programs but must leave `instances_` bound as the array buffer,
        // which setAttributes reads below.
        if (prepare) prepare(covered);
        // ES 3.0 draws have no first-instance argument, so the inputs are moved to the start of
        // the run instead. With 64 bytes to an Instance, a run from instance 3 finds its first
        // tint at 192 + 48 = 240.
        auto input = [&](std::size_t index) {
            return Attribute{4, GL_FLOAT, first * sizeof(Instance) + index * sizeof(Vec4)};
        };
        piece.geometry->bind();
        setAttributes(FirstInstanceInput, sizeof(Instance), {input(0), input(1), input(2), input(3)}, 1);
        glFrontFace(piece.mirrored ? GL_CCW : GL_CW);
        piece.geometry->drawAll(end - first);
    }
}

}  // namespace engine::gl
