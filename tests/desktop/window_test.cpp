/*
 * Renders small scenes into an offscreen window and checks the colours found at chosen points of
 * the world. The fixture supplies ground, camera and sun; a test adds objects with put or putBox,
 * and colorAt takes a new screenshot and looks up the pixel where the camera sees the point. Most
 * checks compare two such colours, before and after a change or in two places, so they hold
 * without exact shading values. Where merging of still meshes matters, settle lets time pass
 * first; probes without it show that a change is visible at once.
 */
#include "desktop/window.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/overcast.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "support/frames.h"

using namespace engine;

namespace {

constexpr Color Red{1, 0, 0}, Grey{0.5f, 0.5f, 0.5f};

/// Grey ground under a sun in the west, seen from above and from the south.
class Drawing : public testing::Test {
protected:
    Drawing() {
        camera->object().setPosition({0, 8, -6});
        camera->object().lookAt({0, 0, 0});
        sun->type = LightType::Directional;
        // The light travels east and down at 45 degrees, so a shadow is as long as its caster is
        // high.
        sun->object().setEulerAngles({45, 90, 0});
        put<MeshRenderer>({}, std::vector{Shape{.ground = Vec2(200), .color = Grey, .vary = 0}});
    }

    template <class T>
    static Ref<T> put(Vec3 position, auto... arguments) {
        Ref<Object> object = Object::create();
        // The position is set before the component is added, so the component never sees its
        // object at the origin first.
        object->setPosition(position);
        return object->add<T>(arguments...);
    }
    static Ref<MeshRenderer> putBox(Vec3 position, float size = 2) {
        // With its foot at zero the box stands on the given position, so its top lies at y = size.
        return put<MeshRenderer>(position, std::vector{Shape{.box = Vec3(size), .foot = Vec3(0), .color = Red}});
    }
    /// Long enough for what does not move to be merged.
    static void settle() { test::runSeconds(1); }

    // Channels are returned as 0 to 255. The point must lie inside the view, and if something
    // stands in front of it, that thing's colour is returned.
    Vec3 colorAt(Vec3 point) {
        const Texture picture = window.screenshot();
        const Vec3 screen = camera->worldToScreenPoint(point);
        // Screen y counts up from the bottom while picture rows run down from the top: at a height
        // of 180, y 0 is row 179.
        const auto pixel =
            picture.pixels()[(picture.height() - 1 - toInt(screen.y)) * picture.width() + toInt(screen.x)];
        return {pixel.r, pixel.g, pixel.b};
    }
    bool isRedAt(Vec3 point) {
        const Vec3 color = colorAt(point);
        // Grey has r equal to g and can never pass, however bright it is; the 20 keeps out tints
        // in near darkness.
        return color.r > 2 * color.g + 20;
    }

    // The window comes first so that it is there before the scene and goes after it; camera and
    // sun must exist before the constructor's body uses them.
    Window window{{.width = 320, .height = 180, .offscreen = true}};
    Ref<Camera> camera = put<Camera>({});
    Ref<Light> sun = put<Light>({});
};

TEST_F(Drawing, MergedMeshesLookTheSameAndStillObeyChanges) {
    Ref<MeshRenderer> box = putBox({3, 0, 1}), mirrored = putBox({-3, 0, 1});
    // A negative scale reverses the winding of the triangles. If drawing or merging ignored that,
    // this top would be lit as if it faced away.
    mirrored->object().setLocalScale({-1, 0.5f, 1});
    mirrored->object().setEulerAngles({0, 30, 10});
    const Vec3 top{3, 2, 1}, side{3, 1, 0}, mirroredTop{-3.2f, 1, 1};
    // Taken before any time has passed, while the boxes are still drawn one by one or instanced,
    // as the measure for the merged picture.
    const std::vector instanced{colorAt(top), colorAt(side), colorAt(mirroredTop)};
    // The south face runs parallel to the sunlight and gets none of it directly, so both tops must
    // be clearly brighter.
    EXPECT_GT(instanced[0].r, instanced[1].r + 40);
    EXPECT_GT(instanced[2].r, instanced[1].r + 40);
    settle();
    EXPECT_LT(glm::distance(colorAt(top), instanced[0]) + glm::distance(colorAt(side), instanced[1]) +
                  glm::distance(colorAt(mirroredTop), instanced[2]),
              4);

    // The box is already merged here, and must vanish without waiting for another merge.
    box->setEnabled(false);
    EXPECT_FALSE(isRedAt(top));
    box->setEnabled(true);
    settle();
    EXPECT_TRUE(isRedAt(top));

    box->object().setPosition({0, 0, 1});
    settle();
    EXPECT_FALSE(isRedAt(top));
    EXPECT_TRUE(isRedAt({0, 2, 1}));

    box->object().setLayer(Layers::number("hidden"));
    camera->cullingMask = ~Layers::mask({"hidden"});
    EXPECT_FALSE(isRedAt({0, 2, 1}));

    destroy(mirrored->object());
    // Destruction is given a frame to take effect before the probe.
    test::runFrames();
    EXPECT_FALSE(isRedAt(mirroredTop));
}

TEST_F(Drawing, CrowdsTakeFewDrawCalls) {
    window.draw();
    const int empty = window.drawCalls();
    // Integer arithmetic comes first, giving rows of 20: index 45 stands in column 5 of row 2, at
    // x 2.0 and z 0.8.
    for (int index = 0; index < 200; ++index) putBox({index % 20 * 0.4f, 0, index / 20 * 0.4f}, 0.2f);
    window.draw();
    EXPECT_EQ(window.drawCalls(), empty + 2) << "equal meshes are instanced, for the shadows and for the view";

    // Each of these has its own size, from 0.3 to 0.499, so they cannot be instanced as equal
    // meshes and only merging keeps the count down.
    for (int index = 0; index < 200; ++index) putBox({2, 0, 2}, 0.3f + index * 0.001f);
    for (int index = 0; index < 200; ++index) putBox({index * 12.0f, 0, -300});
    settle();
    window.draw();
    EXPECT_EQ(window.drawCalls(), empty + 2) << "still meshes are merged, and those out of view culled";
}

TEST_F(Drawing, SunCastsShadowsAwayFromItself) {
    putBox({0, 0, 0});
    const float open = colorAt({-2, 0, 0}).g;
    // The box reaches x = 1 and is 2 high, so its shadow ends at x = 3 and covers 2.2, while -2
    // lies on the sunny side.
    EXPECT_LT(colorAt({2.2f, 0, 0}).g, open * 0.75f);
    sun->shadows = false;
    EXPECT_NEAR(colorAt({2.2f, 0, 0}).g, open, 2);
}

TEST_F(Drawing, CloudsGatherDimTheSunAndPaleItsShadows) {
    putBox({0, 0, 0});
    const float open = colorAt({-2, 0, 0}).g, shaded = colorAt({2.2f, 0, 0}).g;
    const Ref<Overcast> clouds = put<Overcast>({});
    // Clouds gather over time, so just after they are added the ground has hardly darkened.
    EXPECT_GT(colorAt({-2, 0, 0}).g, open * 0.95f);

    test::runSeconds(4);
    const float grey = colorAt({-2, 0, 0}).g;
    EXPECT_LT(grey, open * 0.9f);
    // The contrast between open ground and shadow must shrink to less than half, not merely both
    // grow darker.
    EXPECT_LT(grey - colorAt({2.2f, 0, 0}).g, (open - shaded) / 2);

    clouds->object().setActive(false);
    EXPECT_NEAR(colorAt({-2, 0, 0}).g, open, 2);
}

TEST_F(Drawing, NightIsDarkButLampsAndGlowStandOut) {
    const float day = colorAt({}).g;
    sun->intensity = 0;
    RenderSettings::current().ambientSkyColor = RenderSettings().ambientSkyColor.scaled(0.1f);
    const float night = colorAt({}).g;
    EXPECT_LT(night, day * 0.4f);
    EXPECT_GT(night, day * 0.2f);

    Ref<Light> lamp = put<Light>({0, 1.5f, 0});
    lamp->range = 5;
    // With the lamp 1.5 high, this point is about 1.8 away from it and the next about 5.7, beyond
    // the range of 5.
    EXPECT_GT(colorAt({-1, 0, 0}).g, night * 2);
    EXPECT_NEAR(colorAt({-5.5f, 0, 0}).g, night, 2);

    lamp->type = LightType::Spot;
    lamp->object().lookAt({1.5f, 0, 0});
    EXPECT_GT(colorAt({1.5f, 0, 0}).g, night * 2);
    // The cone points east, and this spot, lit a moment ago, lies some 79 degrees off its axis.
    EXPECT_NEAR(colorAt({-1, 0, 0}).g, night, 2);

    put<MeshRenderer>({-4, 0, 0}, std::vector{Shape{.box = Vec3(1), .color = Grey, .glow = 1}});
    EXPECT_GT(colorAt({-4, 0.5f, 0}).g, 120);
}

TEST_F(Drawing, FogThickensWithDistanceAndAProfileGradesEverything) {
    RenderSettings::current().fogColor = Red;
    RenderSettings::current().fogDensity = 0.07f;
    // The camera is about 17.9 from the first point and 8.5 from the second.
    EXPECT_GT(colorAt({0, 0, 10}).r, colorAt({0, 0, -3}).r + 30);

    auto profile = std::make_shared<VolumeProfile>();
    profile->saturation = 0;
    put<PostVolume>({})->profile = profile;
    // Without saturation even the red fog turns grey, so red and green must agree.
    EXPECT_NEAR(colorAt({0, 0, 10}).r, colorAt({0, 0, 10}).g, 1);
}

// A longer lens from farther off, standing back by the difference, shows the fog and the shadows round what it
// watches as the nearer camera did.
TEST_F(Drawing, ACameraThatStandsBackSeesTheAirAndShadowsOfANearerOne) {
    putBox({0, 0, 0});
    RenderSettings::current().fogColor = Red;
    RenderSettings::current().fogDensity = 0.03f;
    settle();
    const Vec3 points[] = {{-2, 0, 0}, {2.2f, 0, 0}, {0, 0, 4}};  // in the open, in the box's shadow, behind it
    std::vector<Vec3> near;
    for (const Vec3& point : points) near.push_back(colorAt(point));

    const float nearDistance = glm::length(camera->object().position()), farDistance = 50;
    // The camera slides back along its line of sight from 10 to 50, so its direction stays right
    // without another lookAt.
    camera->object().setPosition(normalized(camera->object().position()) * farDistance);
    camera->fieldOfView =
        glm::degrees(2 * std::atan(std::tan(glm::radians(camera->fieldOfView / 2)) * nearDistance / farDistance));
    camera->standBack = farDistance - nearDistance;
    for (std::size_t index = 0; index < near.size(); ++index) {
        const Vec3 seen = colorAt(points[index]);
        EXPECT_LT(glm::distance(seen, near[index]), 6)
            << index << ": " << seen.r << " " << seen.g << " against " << near[index].r << " " << near[index].g;
    }
}

TEST_F(Drawing, ShinyThingsGleamAsMuchAsTheSceneReflects) {
    put<MeshRenderer>({-2, 0, 0}, std::vector{Shape{.box = Vec3(1.5f), .foot = Vec3(0), .color = Grey}});
    put<MeshRenderer>({2, 0, 0}, std::vector{Shape{.box = Vec3(1.5f), .foot = Vec3(0), .color = Grey, .shine = 1}});
    // The dull box's shadow ends at -1.25 + 1.5 = 0.25, short of the shiny one, so only shine
    // tells the two tops apart.
    const Vec3 dull{-2, 1.5f, 0}, shiny{2, 1.5f, 0};
    EXPECT_GT(colorAt(shiny).g, colorAt(dull).g + 10);
    RenderSettings::current().reflectionIntensity = 0;
    EXPECT_NEAR(colorAt(shiny).g, colorAt(dull).g, 2);
}

TEST_F(Drawing, HighlightCoatsAMeshUntilItIsTakenOff) {
    Ref<MeshRenderer> box = putBox({});
    settle();
    const Vec3 plain = colorAt({0, 2, 0});
    auto highlight = std::make_shared<Material>();
    highlight->shader = Shader::Highlight;
    highlight->color = {0, 1, 0, 0.5f};
    box->setMaterials({highlight, Material::standard()});
    EXPECT_GT(colorAt({0, 2, 0}).g, plain.g + 50);
    // The coat is half transparent, so the red below must still show through.
    EXPECT_GT(colorAt({0, 2, 0}).r, 100);
    box->setMaterials({Material::standard()});
    // Exact equality: no trace of the coat may remain.
    EXPECT_EQ(colorAt({0, 2, 0}), plain);
}

TEST_F(Drawing, SpritesShowTheirPictureUprightAndFollowItsChanges) {
    Ref<SpriteRenderer> sprite = put<SpriteRenderer>({0, 2, 0});
    sprite->sprite = std::make_shared<Texture>(2, 2, Texture::Pixel{});
    // The first pixel is the picture's upper left one. The sprite spans x -2 to 2 and y 0 to 4, so
    // each probe falls into a different quarter.
    sprite->sprite->edit()[0] = Texture::Pixel::of(Red);
    sprite->size = {4, 4};
    EXPECT_TRUE(isRedAt({-1.5f, 3.5f, 0}));
    EXPECT_FALSE(isRedAt({1.5f, 3.5f, 0}));
    EXPECT_FALSE(isRedAt({-1.5f, 0.5f, 0}));
    // Only the texture changes; the renderer has to notice without being handed it again.
    sprite->sprite->fill(Texture::Pixel::of(Red));
    EXPECT_TRUE(isRedAt({1.5f, 3.5f, 0}));
}

TEST_F(Drawing, LinesAndParticlesShowUnlessSomethingCoversThem) {
    // Points are relative to the object, one below the ground: the probe is the middle of the
    // second stretch, hidden until onTop is set.
    Ref<LineRenderer> line = put<LineRenderer>({0, -1, 0});
    line->points = {{-4, 0, 0}, {-2, 0, 0}, {0, 0, 2}};
    line->width = 0.5f;
    line->color = Red;
    EXPECT_FALSE(isRedAt({-1, -1, 1}));
    line->onTop = true;
    EXPECT_TRUE(isRedAt({-1, -1, 1}));

    Ref<ParticleSystem> particles = put<ParticleSystem>({4, 1, 0});
    particles->burst = 1;
    particles->size = Vec2(1.5f);
    particles->color = Red;
    test::runFrames();
    EXPECT_TRUE(isRedAt({4, 1, 0}));
}

}  // namespace
