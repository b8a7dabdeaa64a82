/*
 * Draws one screen-wide quad at the far end of the depth range and colours each pixel by how
 * steeply its ray rises.
 */
#include "desktop/gl/sky_pass.h"

namespace engine::gl {

namespace {

// A ray that rises by 0 or less gets the fog alone; by 0.25, 0.55 squared or about 30% of it; from
// about 0.56 on, the sky alone.
constexpr const char* Source = R"(
VARYING vec3 ray;
#ifdef VERTEX
layout(location = 0) in vec2 corner;
uniform mat4 screenToWorld;
void main() {
    gl_Position = vec4(corner, 1, 1);
    vec4 distant = screenToWorld * gl_Position;
    ray = distant.xyz / distant.w - eye;
}
#else
void main() {
    float haze = 1.0 - clamp(normalize(ray).y * 1.8, 0.0, 1.0);
    result = vec4(graded(mix(skyColor, fogColor, haze * haze)), 1);
}
#endif
)";

}  // namespace

SkyPass::SkyPass() : programs_{SceneView::ShaderLibrary, Source}, screen_(sizeof(Vec2), {{2, GL_FLOAT, 0}}) {
    const Vec2 corners[] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    const std::uint32_t indices[] = {0, 1, 2, 0, 2, 3};
    screen_.upload(corners, indices, GL_STATIC_DRAW);
}

void SkyPass::draw(const SceneView& view) {
    const Program& program = programs_.use();
    view.apply(program);
    program.set("screenToWorld", glm::inverse(view.viewProjection()));
    // The corners run clockwise on the screen.
    glFrontFace(GL_CW);
    screen_.drawAll();
}

}  // namespace engine::gl
