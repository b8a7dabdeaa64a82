/*
 * Renders the camp scene with the shipped content and judges it by the average colour of the whole
 * picture. The fixture loads the scene and lets the fire burn; the style test then swaps volume
 * profiles by day and by night. A separate test checks which shaders three materials load with.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/runtime/scenes.h"
#include "foundation/resources/resources_manager.h"
#include "foundation/resources/scene_resources_manager.h"
#include "support/app/screenshots.h"
#include "support/core/shipped_content.h"
#include "support/folders.h"
#include "support/frames.h"

using namespace game;

namespace {

/// The fixture scene, with its fire burning.
class Camp : public testing::Test {
protected:
    void SetUp() override {
        // The package has to be chosen before the content is launched.
        test::useFixturePackage();
        test::launchShippedContent();
        ASSERT_TRUE(SceneResourcesManager::LoadSceneAsync("camp"));
        // Loading goes on after the call returns, so wait for an object of the scene before using
        // it.
        ASSERT_TRUE(test::waitUntil([] { return bool(Scenes::findObject("campfire")); }));
        test::runSeconds(3);
    }

    static Vec3 averageColor(const std::string& name) {
        test::saveScreenshot(name);
        // A channel of the result lies between 0 and 255, the scale of the limits used below. The
        // saved screenshot is for looking at and takes no part in the sum.
        const Texture picture = test::takeScreenshot();
        glm::dvec3 sum;
        for (Texture::Pixel pixel : picture.pixels()) sum += glm::dvec3(pixel.r, pixel.g, pixel.b);
        return sum / static_cast<double>(picture.pixels().size());
    }
};

TEST_F(Camp, EveryStyleLooksDifferentAndStaysReadableAtNight) {
    constexpr int Styles = 4;
    auto useStyle = [](int style) {
        Scenes::findComponent<PostVolume>()->profile = ResourcesManager::LoadRes<VolumeProfile>(
            fmt::format("map/MapTextureMaterials/Global VolumeProfile-{}.asset", style));
    };
    std::vector<Vec3> days;
    for (int style = 0; style < Styles; ++style) {
        useStyle(style);
        const Vec3 day = averageColor(fmt::format("camp_day_{}", style));
        // Compares with each earlier style, so that no two of the four may look alike.
        for (Vec3 other : days) EXPECT_GT(glm::distance(day, other), 15) << style;
        days.push_back(day);
    }

    Scenes::findObject("Directional Light")->get<Light>()->intensity = 0;
    // A reference, so the scaling changes the scene's own settings and holds for all four styles.
    Color& ambient = RenderSettings::current().ambientSkyColor;
    ambient = ambient.scaled(0.1f);
    for (int style = 0; style < Styles; ++style) {
        useStyle(style);
        const Vec3 night = averageColor(fmt::format("camp_night_{}", style));
        // Green stands for brightness here: night must be under half of the same style's day, yet
        // above 35 to stay readable.
        EXPECT_LT(night.g, days[style].g / 2) << style;
        EXPECT_GT(night.g, 35) << style;
    }
}

TEST(ShippedMaterials, HaveTheShadersThatTheGameCountsOn) {
    test::launchShippedContent();
    const std::pair<const char*, Shader> cases[] = {{"shader/HighLight.mat", Shader::Highlight},
                                                    {"shader/Iris.mat", Shader::Iris},
                                                    {"shader/MapFog.mat", Shader::Reveal}};
    for (auto [path, shader] : cases) {
        const auto material = ResourcesManager::LoadRes<Material>(path);
        // A material that failed to load is null and fails here without being read.
        EXPECT_TRUE(material && material->shader == shader) << path;
    }
}

}  // namespace
