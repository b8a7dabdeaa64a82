/*
 * Draws shadows, then lit meshes, then see-through ones and highlights, all from the pieces that
 * `prepare` has MeshBatches gather. `prepare` must therefore run first in each frame, and with
 * shadows it also fills the map that useLitProgram binds later. The shaders are joined from shared
 * pieces: MeshInputs gives each program its world position and normal, and macros choose the
 * variant of the lit one by lamps and shadows.
 */
#include "desktop/gl/mesh_pass.h"

#include <cmath>
#include <optional>

#include "engine/runtime/frame_loop.h"

namespace engine::gl {

namespace {

using Stage = MeshBatches::Stage;

constexpr int FineShadowSide = 2048, CoarseShadowSide = 1280;
constexpr double HighlightPulseSpeed = 5;

// `rows` holds the first three rows of the world matrix, so vectors are multiplied from the left.
// The cofactors stand in for the inverse transpose, which differs only by a division by the
// determinant; multiplying by the determinant instead keeps its sign, and normalize removes the
// size. Normals thus stay perpendicular to their faces under uneven scale and mirroring.
constexpr const char* MeshInputs = R"(
#ifdef VERTEX
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 vertexNormal;
layout(location = 2) in vec4 vertexColor;
layout(location = 3) in vec4 finish;
layout(location = 4) in mat3x4 rows;
layout(location = 7) in vec4 tint;
invariant gl_Position;  // a highlight is drawn at exactly the depth of what it covers

vec3 worldPosition() { return vec4(position, 1) * rows; }
vec3 worldNormal() {
    mat3 linear = mat3(rows);
    mat3 cofactors = mat3(cross(linear[1], linear[2]), cross(linear[2], linear[0]), cross(linear[0], linear[1]));
    return normalize(vertexNormal.xyz * cofactors * dot(linear[0], cofactors[0]));
}
#endif
)";

// Declares its own viewProjection, as it is built without SceneView::ShaderLibrary. Only depth
// matters here.
constexpr const char* DepthSource = R"(
#ifdef VERTEX
uniform mat4 viewProjection;
void main() { gl_Position = viewProjection * vec4(worldPosition(), 1); }
#else
void main() {}
#endif
)";

// Faces are flat, so all but the shadow, the lamps and the fog is settled once for each face. Without lamps a
// face has just two colours, in the sun and out of it, which are graded there too.
constexpr const char* LitSource = R"(
VARYING vec3 point;
flat VARYING vec4 base;
flat VARYING vec3 sunny;
#ifdef LAMPS
flat VARYING vec3 normal, shady;
#endif
#ifdef SHADOWS
VARYING vec3 shadowPoint;
#endif

#ifdef VERTEX
uniform mat4 shadowMatrix;
uniform float shadowTexel;
const vec3 Bounce = vec3(0.5, 0.45, 0.38);
const vec3 SkyLean = vec3(-0.3, 0.9, -0.15);  // sets the sides of a box apart where no sun falls

void main() {
    point = worldPosition();
    gl_Position = viewProjection * vec4(point, 1);
    vec3 facing = worldNormal();
    vec4 albedo = vertexColor * tint;

    vec3 halfway = normalize(normalize(eye - point) + sunward);
    float gleam = finish.y * reflection * (0.12 + 0.9 * pow(max(dot(facing, halfway), 0.0), 12.0));
    albedo.rgb = mix(albedo.rgb, mix(skyColor, vec3(1), 0.5), min(gleam, 1.0) * 0.6);

    float glow = finish.x;
    vec3 shade = mix(ambient * mix(Bounce, vec3(1), 0.52 + 0.52 * dot(facing, SkyLean)), vec3(1.2), glow);
    vec3 sun = sunlight * max(dot(facing, sunward), 0.0) * (1.0 - glow);
#ifdef LAMPS
    base = albedo;
    shady = shade;
    sunny = shade + sun;
    normal = facing;
#else
    base = vec4((grade * vec4(albedo.rgb * sqrt(shade), 1)).rgb, albedo.a);
    sunny = (grade * vec4(albedo.rgb * sqrt(shade + sun), 1)).rgb;
#endif
#ifdef SHADOWS
    shadowPoint = (shadowMatrix * vec4(point + (facing * 1.3 + sunward * 0.5) * shadowTexel, 1)).xyz * 0.5 + 0.5;
#endif
}
#else
uniform sampler2DShadow shadowMap;
uniform float shadowStep;

float sunShare() {
#ifdef SHADOWS
#if SHADOWS == 1
    float lit = texture(shadowMap, shadowPoint);
#else
    vec3 a = vec3(shadowStep * 0.75, shadowStep * 0.35, 0), b = vec3(-a.y, a.x, 0);
    float lit = 0.25 * (texture(shadowMap, shadowPoint + a) + texture(shadowMap, shadowPoint - a) +
                        texture(shadowMap, shadowPoint + b) + texture(shadowMap, shadowPoint - b));
#endif
    vec3 off = abs(shadowPoint - 0.5);
    return clamp(max(max(off.x, off.y), off.z) * 20.0 - 9.0, lit, 1.0);
#else
    return 1.0;
#endif
}

void main() {
#ifdef LAMPS
    vec3 lamplight = vec3(0);
    for (int index = 0; index < LAMPS; ++index) {
        vec3 path = point - lampPlaces[index].xyz;
        float squared = dot(path, path) + 0.001;
        float reach = max(1.0 - squared * lampPlaces[index].w, 0.0);
        float nearness = inversesqrt(squared);
        float slant = max(0.3 - 0.7 * dot(path, normal) * nearness, 0.0);
        reach *= reach;
#ifdef CONES
        reach *= clamp(dot(path, lampCones[index].xyz) * nearness + lampCones[index].w, 0.0, 1.0);
#endif
        lamplight += lampColors[index].rgb * (reach * reach * slant);
    }
    // The brightest pools of light flatten out instead of burning white.
    vec3 color = base.rgb * sqrt(mix(shady, sunny, sunShare()) + lamplight / (0.7 + 0.35 * lamplight.g));
    color = (grade * vec4(color, 1)).rgb;
#elif defined(SHADOWS)
    vec3 color = mix(base.rgb, sunny, sunShare());
#else
    vec3 color = sunny;
#endif
    result = vec4(mix(gradedFog, color, clearness(point)) * vignetteShare(), 1) * base.a;
}
#endif
)";

// The coat is multiplied by its alpha to suit the blend function. Before the pulse, upward faces
// keep the full tint, sideways ones 0.85 of it and downward ones 0.7.
constexpr const char* HighlightSource = R"(
flat VARYING vec4 coat;
#ifdef VERTEX
uniform float pulse;
void main() {
    gl_Position = viewProjection * vec4(worldPosition(), 1);
    coat = vec4(tint.rgb * (0.85 + 0.15 * worldNormal().y), 1) * tint.a * pulse;
}
#else
void main() { result = coat; }
#endif
)";

}  // namespace

MeshPass::MeshPass(bool fine)
    : fine_(fine),
      shadowMap_(fine ? FineShadowSide : CoarseShadowSide),
      depthPrograms_{MeshInputs, DepthSource},
      litPrograms_{SceneView::ShaderLibrary, MeshInputs, LitSource},
      highlightPrograms_{SceneView::ShaderLibrary, MeshInputs, HighlightSource} {}

void MeshPass::prepare(const SceneView& view) {
    if (!view.hasShadows()) return batches_.gather(view, nullptr);

    shadowMap_.aim(view);
    // The frustum comes from the map, so aim must run first; gather uses it to keep casters
    // outside the view whose shadows may fall into it.
    const Frustum sunlit(shadowMap_.viewProjection());
    batches_.gather(view, &sunlit);
    shadowMap_.beginDrawing();
    depthPrograms_.use().set("viewProjection", shadowMap_.viewProjection());
    // Shadowless and Translucent pieces are left out and so cast no shadow.
    batches_.draw(Stage::Solid, sunlit);
    batches_.draw(Stage::Shade, sunlit);
}

void MeshPass::drawOpaque(const SceneView& view) {
    // Solids go first, so that the depth test spares the ground hidden behind them.
    drawLit(Stage::Solid, view);
    drawLit(Stage::Shadowless, view);
}

void MeshPass::drawBlended(const SceneView& view) {
    drawLit(Stage::Translucent, view);
    // Highlights lie at exactly the depth of what they cover, so the depth test must let equal
    // depths pass, as GL_LEQUAL does.
    if (batches_.has(Stage::Highlight)) {
        const Program& program = highlightPrograms_.use();
        view.apply(program);
        // Swings between 0.6 and 1.
        program.set("pulse", static_cast<float>(0.8 + 0.2 * std::sin(Time::realNow() * HighlightPulseSpeed)));
        batches_.draw(Stage::Highlight, view.frustum());
    }
}

// Every lamp is paid for at every pixel, so a draw call gets only those that reach it.
void MeshPass::drawLit(Stage stage, const SceneView& view) {
    std::optional<SceneView::LampSet> inUse;
    batches_.draw(stage, view.frustum(), [&](const Bounds& bounds) {
        const SceneView::LampSet lamps = view.lampsOn(bounds);
        // `inUse` starts empty, so the first draw call sets a program in any case; later ones do
        // so only when their lamps differ from the last.
        if (std::exchange(inUse, lamps) != lamps) useLitProgram(view, lamps);
    });
}

void MeshPass::useLitProgram(const SceneView& view, SceneView::LampSet lamps) {
    std::string macros = view.macrosFor(lamps);
    // The value picks the filter in sunShare: four samples around the point, or a single one.
    if (view.hasShadows()) macros += fine_ ? "#define SHADOWS 4\n" : "#define SHADOWS 1\n";
    const Program& program = litPrograms_.use(macros);
    view.apply(program, lamps);
    // The shader fades shadows out near the border of the map: 0.45 from the middle the least
    // light is 0.45 * 20 - 9 = 0, and at 0.5 it is 1, full sun.
    program.set("shadowMatrix", shadowMap_.viewProjection());
    // Lifts the tested point off its face, by 1.3 times this along the normal and 0.5 times
    // towards the sun, to keep a face from shading itself.
    program.set("shadowTexel", shadowMap_.texelSize());
    program.set("shadowStep", 1.0f / static_cast<float>(shadowMap_.side()));
    shadowMap_.bindTexture();
}

}  // namespace engine::gl
