/*
 * Checks a camera's projection, its inverse, its view volume and the choice of the main camera,
 * and then that render settings follow their scene. Most expected values can be worked out by hand
 * from a screen of 200 by 100 and a 90 degree field of view. The remaining projection checks
 * compare the camera's own methods with one another, so they hold for whatever screen size is set.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/render/environment.h"
#include "engine/runtime/application.h"

using namespace engine;

namespace {

Ref<Camera> cameraAt(Vec3 position, Vec3 target) {
    Ref<Object> object = Object::create("camera");
    object->setPosition(position);
    object->lookAt(target);
    return object->add<Camera>();
}

// The field of view is vertical: at depth 5 the view reaches 5 up and, at twice the width, 10
// sideways, so (10, 5, 0) is the top right corner. At depth 10 it reaches 20 sideways, and x = -10
// lands at 100 - 100 * 10 / 20 = 50. The third number is the depth along the view, negative behind
// the eye.
TEST(Camera, ProjectsOntoAScreenThatStartsBottomLeft) {
    Application::setScreenSize(200, 100);
    Ref<Camera> camera = cameraAt({0, 0, -5}, {0, 0, 0});
    camera->fieldOfView = 90;
    const struct {
        Vec3 world, screen;
    } cases[] = {{{0, 0, 0}, {100, 50, 5}},
                 {{10, 5, 0}, {200, 100, 5}},
                 {{-10, 0, 5}, {50, 50, 10}},
                 {{0, 0, -7}, {100, 50, -2}}};
    for (auto [world, screen] : cases) EXPECT_LT(glm::distance(camera->worldToScreenPoint(world), screen), 1e-3f);
}

// The screen area of a box is the one over all eight of its corners; a box that reaches behind the eye has none.
TEST(Camera, DrawsABoxOverTheAreaOfItsCorners) {
    Application::setScreenSize(200, 100);
    Ref<Camera> camera = cameraAt({0, 0, -5}, {0, 0, 0});
    camera->fieldOfView = 90;
    // The near face at depth 5 sets the minimum: 100 - 100 * 5 / 10 = 50 and 50 - 50 * 2.5 / 5 =
    // 25. The far face alone would give 75 and 37.5.
    const std::optional<Area> near = camera->screenAreaOf({{-5, -2.5f, 0}, {0, 0, 5}});
    ASSERT_TRUE(near);
    EXPECT_LT(glm::distance(near->min, Vec2(50, 25)), 1e-3f);
    EXPECT_LT(glm::distance(near->max, Vec2(100, 50)), 1e-3f);
    // The eye is at z = -5 and this box starts at -6, so part of it has no sensible projection.
    EXPECT_FALSE(camera->screenAreaOf({{-1, -1, -6}, {1, 1, 1}}));
    EXPECT_FALSE(camera->screenAreaOf(Bounds{}));
}

TEST(Camera, RayAndMatrixAgreeWithTheProjection) {
    Ref<Camera> camera = cameraAt({96, 8, -44}, {100, 0, -40});
    for (Vec3 point : {Vec3(100, 0, -40), Vec3(104, 1, -42), Vec3(97, 0, -33)}) {
        const Vec2 screen = camera->worldToScreenPoint(point);
        const Ray ray = camera->screenPointToRay(screen);
        // Going along the ray by the plain distance to the point must arrive there, which needs a
        // direction of length one as well as the right line.
        EXPECT_LT(glm::distance(ray.at(glm::distance(ray.origin, point)), point), 1e-3f);
        const Vec4 clip = camera->viewProjection() * Vec4(point, 1);
        // Dividing by w gives -1 to 1, which is shifted to 0 to 1 and scaled to pixels. The
        // tolerance is in pixels here, but in world units for the ray.
        EXPECT_LT(glm::distance((Vec2(clip) / clip.w + 1.0f) * 0.5f * Application::screenSize(), screen), 0.05f);
    }
}

TEST(Camera, FrustumKeepsWhatIsPartlyInView) {
    const Frustum frustum(cameraAt({0, 0, 0}, Forward)->viewProjection());
    EXPECT_TRUE(frustum.touches({{-1, -1, 4}, {1, 1, 5}}));
    // A sheet without height that runs under the camera and far out on all sides must still count
    // as seen.
    EXPECT_TRUE(frustum.touches({{-500, -1, -500}, {500, -1, 500}}));
    EXPECT_FALSE(frustum.touches({{-1, -1, -5}, {1, 1, -4}}));
    EXPECT_FALSE(frustum.touches({{20, -1, 4}, {21, 1, 5}}));
    // This box lies straight ahead, so it can be refused only for its distance: the default far
    // limit must be nearer than 400.
    EXPECT_FALSE(frustum.touches({{-1, -1, 400}, {1, 1, 500}}));
    EXPECT_FALSE(frustum.touches({}));
}

TEST(Camera, MainIsTheTaggedOneOrElseTheFirst) {
    // Holds only if no earlier test has left an active camera behind.
    EXPECT_FALSE(Camera::main());
    Ref<Camera> first = cameraAt({}, Forward), second = cameraAt({}, Forward), third = cameraAt({}, Forward);
    EXPECT_EQ(Camera::main(), first);
    first->setEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    third->object().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), third);
    third->object().setActive(false);
    // With the tagged camera inactive the choice falls back to the first usable one, and that is
    // the second because the first is still disabled.
    EXPECT_EQ(Camera::main(), second);
}

TEST(RenderSettings, ChangesGoWithTheirScene) {
    Ref<Object> scene = Object::create();
    scene->add<Environment>()->settings.fogDensity = 0.3f;
    EXPECT_EQ(RenderSettings::current().fogDensity, 0.3f);
    // The change is made through the current settings, not on the component, and must still vanish
    // with the scene that supplied them.
    RenderSettings::current().fogDensity = 0.6f;
    scene->setActive(false);
    EXPECT_EQ(RenderSettings::current().fogDensity, RenderSettings().fogDensity);
}

}  // namespace
