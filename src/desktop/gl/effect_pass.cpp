/*
 * Draws the visible effects as textured or plain quads. `buildRuns` sorts the renderers from far
 * to near, gathers their quads in one shared list of corners and groups neighbours that look
 * alike. `draw` uploads that list once and issues one draw call per group, switching shader
 * variant, texture and depth test between them.
 */
#include "desktop/gl/effect_pass.h"

#include <algorithm>
#include <cmath>

namespace engine::gl {

namespace {

constexpr std::size_t CornersInQuad = 4, IndicesInQuad = 6;

constexpr const char* Source = R"(
VARYING vec2 uv;
VARYING vec4 color;
#ifdef VERTEX
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 vertexUv;
layout(location = 2) in vec4 vertexColor;
void main() {
    uv = vertexUv;
    float offLens = smoothstep(1.0, 3.5, distance(position, eye));  // or a near raindrop would be a bar
    color = vec4(vertexColor.rgb, vertexColor.a * clearness(position) * offLens);
    gl_Position = viewProjection * vec4(position, 1);
}
#else
uniform sampler2D picture;
uniform float coverage;
void main() {
#ifdef TEXTURED
    vec4 texel = texture(picture, uv);
#else
    vec4 texel = vec4(1);
#endif
    result = vec4(graded(color.rgb * texel.rgb / max(texel.a, 0.001)), coverage) * (color.a * texel.a);
}
#endif
)";

/// Those on top come last.
std::vector<const EffectRenderer*> farToNear(const SceneView& view) {
    // Ranked by (on top, negated distance): false sorts before true, and -10 before -3, so the
    // farther comes first.
    std::vector<std::pair<std::pair<bool, float>, const EffectRenderer*>> ranked;
    for (const EffectRenderer* renderer : EffectRenderer::live()) {
        if (!view.shows(*renderer)) continue;
        const Bounds bounds = renderer->bounds();
        const float distance = glm::distance(bounds.center(), view.eye().position());
        // A distance that is not a number would break the sort's ordering.
        if (std::isfinite(distance) && view.frustum().touches(bounds)) {
            ranked.push_back({{renderer->onTop, -distance}, renderer});
        }
    }
    std::ranges::stable_sort(ranked, {}, [](const auto& entry) { return entry.first; });
    std::vector<const EffectRenderer*> sorted;
    for (const auto& entry : ranked) sorted.push_back(entry.second);
    return sorted;
}

// Expects whole quads. The light is sampled once, at a quad's first corner, and tints all four;
// alpha is left alone.
void lightQuads(std::span<EffectVertex> corners, const SceneView& view) {
    for (std::size_t first = 0; first < corners.size(); first += CornersInQuad) {
        const Vec3 factor = view.brightnessAt(corners[first].position) / 255.0f;
        for (EffectVertex& corner : corners.subspan(first, CornersInQuad)) {
            const Texture::Pixel own = corner.color;
            corner.color = Texture::Pixel::of({own.r * factor.r, own.g * factor.g, own.b * factor.b, own.a / 255.0f});
        }
    }
}

}  // namespace

// The attributes stand in the order of the shader's locations 0, 1 and 2.
EffectPass::EffectPass()
    : programs_{SceneView::ShaderLibrary, Source},
      geometry_(sizeof(EffectVertex), {{3, GL_FLOAT, offsetof(EffectVertex, position)},
                                       {2, GL_FLOAT, offsetof(EffectVertex, uv)},
                                       {4, GL_UNSIGNED_BYTE, offsetof(EffectVertex, color)}}) {}

std::vector<EffectPass::Run> EffectPass::buildRuns(const SceneView& view) {
    std::vector<Run> runs;
    corners_.clear();
    for (const EffectRenderer* renderer : farToNear(view)) {
        const std::size_t first = corners_.size();
        renderer->buildQuads(view.eye(), corners_);
        if (renderer->lit) lightQuads(std::span(corners_).subspan(first), view);

        const Look look{renderer->texture(), renderer->additive, renderer->onTop};
        // Only neighbours are merged: looks A, B, A make three runs, since joining the two A would
        // break the order from far to near.
        if (runs.empty() || runs.back().look != look) runs.push_back({look, first / CornersInQuad, 0});
        runs.back().quadCount += (corners_.size() - first) / CornersInQuad;
    }
    indices_.clear();
    for (std::uint32_t first = 0; first < corners_.size(); first += CornersInQuad) {
        // Two triangles share the diagonal from the first to the third corner, so corners must go
        // round the quad. The second quad gives 4, 5, 6, 4, 6, 7.
        indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    return runs;
}

void EffectPass::draw(const SceneView& view, TextureCache& textures) {
    const std::vector<Run> runs = buildRuns(view);
    if (corners_.empty()) return;
    geometry_.upload(corners_, indices_, GL_STREAM_DRAW);
    // Effect quads are drawn whichever way they face.
    glDisable(GL_CULL_FACE);
    for (const auto& [look, firstQuad, quadCount] : runs) {
        const Program& program = programs_.use(look.texture ? "#define TEXTURED\n" : "");
        view.apply(program);
        // Additive looks write alpha 0.
        program.set("coverage", look.additive ? 0.0f : 1.0f);
        if (look.texture) textures.bind(look.texture);
        setCapability(GL_DEPTH_TEST, !look.onTop);
        // Runs count quads, the geometry counts indices: a run from quad 2 starts at index 12.
        geometry_.draw(firstQuad * IndicesInQuad, quadCount * IndicesInQuad);
    }
}

}  // namespace engine::gl
