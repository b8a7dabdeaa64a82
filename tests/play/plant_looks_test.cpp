#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "core/config/game_config.h"
#include "engine/assets/template.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "foundation/resources/resources_manager.h"
#include "support/core/shipped_content.h"

namespace game {
namespace {

/// How much of a picture or a model is drawn in each colour: twelve hues, and a share for greys and whites. Dark
/// outlines and shadows count for nothing.
struct Colours {
    static constexpr int Hues = 12, Grey = Hues;
    std::array<double, Hues + 1> share{};

    void add(Texture::Pixel pixel, double weight) {
        const float r = pixel.r / 255.f, g = pixel.g / 255.f, b = pixel.b / 255.f;
        const float high = std::max({r, g, b}), low = std::min({r, g, b});
        if (high < 0.2f) return;
        const float saturation = (high - low) / high;
        if (saturation < 0.2f) {
            share[Grey] += weight;
            return;
        }
        float hue = high == r   ? (g - b) / (high - low)
                    : high == g ? 2 + (b - r) / (high - low)
                                : 4 + (r - g) / (high - low);
        hue = std::fmod(hue * 60 + 360, 360.f);
        share[std::min(Hues - 1, static_cast<int>(hue / (360.f / Hues)))] += weight;
    }

    Colours normalised() const {
        Colours out = *this;
        double total = 0;
        for (double each : share) total += each;
        if (total > 0) {
            for (double& each : out.share) each /= total;
        }
        return out;
    }

    /// From 0, nothing alike, to 1, the same colours in the same shares.
    double likeness(const Colours& other) const {
        double same = 0;
        for (int i = 0; i <= Hues; ++i) same += std::min(share[i], other.share[i]);
        return same;
    }
};

/// The colours of a creature's model, each triangle by its area.
Colours coloursOfModel(int creature) {
    const auto model = ResourcesManager::LoadRes<Template>(fmt::format("mon/mon{}.prefab", creature));
    EXPECT_TRUE(model) << creature;
    Colours colours;
    if (!model) return colours;
    const Ref<Object> thing = model->instantiate({0, -100, 0}, {});
    for (const Ref<MeshRenderer> renderer : thing->getAllInChildren<MeshRenderer>(Inactive::Include)) {
        if (!renderer->mesh()) continue;
        for (const Mesh::Part& part : renderer->mesh()->parts()) {
            for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
                const Mesh::Vertex& a = part.vertices[part.indices[i]];
                const Vec3 ab = part.vertices[part.indices[i + 1]].position - a.position;
                const Vec3 ac = part.vertices[part.indices[i + 2]].position - a.position;
                colours.add(a.color, glm::length(glm::cross(ab, ac)) / 2);
            }
        }
    }
    engine::destroy(thing);
    return colours.normalised();
}

/// The colours of an item's picture, where it is drawn.
Colours coloursOfIcon(int item) {
    const auto picture = ResourcesManager::LoadRes<Texture>(GameConfig::getItemInfo(item)->getIconPath());
    EXPECT_TRUE(picture) << item;
    Colours colours;
    if (!picture) return colours;
    for (const Texture::Pixel pixel : picture->pixels()) {
        if (pixel.a > 128) colours.add(pixel, 1);
    }
    return colours.normalised();
}

// Whoever is sent for a plant's yield goes by its picture, which the recipe and the task show: among the plants of the
// wild, the one that looks most like that picture is the one that gives it.
TEST(PlantLooks, WhatAPlantGivesIsPicturedMostLikeThatPlant) {
    test::loadShippedTables();
    const struct {
        const char* plant;
        int creature, item;
    } plants[] = {
        {"berry bush", 401, 1101}, {"herb", 402, 1301},      {"mushrooms", 403, 1102},
        {"flax", 404, 10009},      {"branches", 405, 10001}, {"loose stones", 406, 10003},
    };
    for (const auto& [plant, creature, item] : plants) {
        ASSERT_EQ(GameConfig::getDropItemGroupInfo(creature)->mP100Items.front().itemId, item) << plant;
        const Colours picture = coloursOfIcon(item);
        const double own = picture.likeness(coloursOfModel(creature));
        for (const auto& other : plants) {
            if (other.item == item) continue;
            const double theirs = picture.likeness(coloursOfModel(other.creature));
            EXPECT_GT(own, theirs + 0.1) << "what the " << plant << " gives is pictured like the " << other.plant
                                         << " by " << theirs << ", like the " << plant << " itself by " << own;
        }
    }
}

}  // namespace
}  // namespace game
