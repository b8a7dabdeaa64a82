/*
 * Draws interface batches in list order, so that later ones cover earlier ones. All batches share
 * one upload of vertices and indices; each then picks a shader variant from its texture and
 * material, sets its clip rectangle and draws its range of indices. Blending stays on afterwards,
 * the depth test and culling stay off.
 */
#include "desktop/gl/interface_pass.h"

#include <algorithm>

#include "engine/render/material.h"

namespace engine::gl {

namespace {

// Colours leave multiplied by their alpha, so the blend function must be GL_ONE,
// GL_ONE_MINUS_SRC_ALPHA. IRIS cuts a round hole with a soft edge one pixel wide: for a radius of
// 50, a fragment 49 from the centre gets 0, one at 49.5 gets a half and one at 50 is drawn in
// full. REVEAL draws where the texture is transparent.
constexpr const char* Source = R"(
VARYING vec2 uv;
VARYING vec4 color;
#ifdef VERTEX
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 vertexUv;
layout(location = 2) in vec4 vertexColor;
uniform vec2 screenSize;
uniform vec4 tint;
void main() {
    uv = vertexUv;
    color = vertexColor * tint;
    color.rgb *= color.a;
    gl_Position = vec4(position / screenSize * 2.0 - 1.0, 0, 1);
}
#else
uniform sampler2D picture;
uniform vec3 hole;
void main() {
#ifdef TEXTURED
    vec4 texel = texture(picture, uv, -0.45);  // leans to the sharper of two levels
#else
    vec4 texel = vec4(1);
#endif
#if defined(IRIS)
    result = color * texel * clamp(distance(gl_FragCoord.xy, hole.xy) - hole.z + 1.0, 0.0, 1.0);
#elif defined(REVEAL)
    result = color * (1.0 - texel.a);
#else
    result = color * texel;
#endif
}
#endif
)";

// Takes left, bottom, right and top in pixels. Edges are held to the screen and a reversed pair
// gives size 0, since glScissor rejects negative sizes: -3 to 100 becomes left 0, width 100.
void clipTo(Vec4 area, Vec2 screenSize) {
    auto edge = [](float at, float limit) { return std::clamp(roundToInt(at), 0, toInt(limit)); };
    const int left = edge(area.x, screenSize.x), bottom = edge(area.y, screenSize.y);
    glScissor(left, bottom, std::max(edge(area.z, screenSize.x) - left, 0),
              std::max(edge(area.w, screenSize.y) - bottom, 0));
}

}  // namespace

InterfacePass::InterfacePass()
    : programs_{Source},
      geometry_(sizeof(DrawList::Vertex), {{2, GL_FLOAT, offsetof(DrawList::Vertex, position)},
                                           {2, GL_FLOAT, offsetof(DrawList::Vertex, uv)},
                                           {4, GL_UNSIGNED_BYTE, offsetof(DrawList::Vertex, color)}}) {}

void InterfacePass::draw(const DrawList& list, Vec2 screenSize, TextureCache& textures) {
    if (list.batches.empty()) return;
    geometry_.upload(list.vertices, list.indices, GL_STREAM_DRAW);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    for (const DrawList::Batch& batch : list.batches) {
        useProgram(batch, screenSize);
        if (batch.texture) textures.bind(batch.texture);
        clipTo(batch.clip, screenSize);
        geometry_.draw(batch.firstIndex, batch.indexCount);
    }
    glDisable(GL_SCISSOR_TEST);
}

void InterfacePass::useProgram(const DrawList::Batch& batch, Vec2 screenSize) {
    const Material& material = batch.material ? *batch.material : *Material::standard();
    std::string macros = batch.texture ? "#define TEXTURED\n" : "";
    if (material.shader == Shader::Iris) macros += "#define IRIS\n";
    if (material.shader == Shader::Reveal) macros += "#define REVEAL\n";

    const Program& program = programs_.use(macros);
    program.set("screenSize", screenSize);
    program.set("tint", toVector(material.color));
    // Only the IRIS variant reads `hole`, which is in pixels to match gl_FragCoord.
    if (material.shader != Shader::Iris) return;
    program.set("hole", Vec3(batch.origin + Vec2(material.getVector("_center")) * batch.pixelsPerUnit,
                             material.getFloat("_maxval") * batch.pixelsPerUnit));
}

}  // namespace engine::gl
