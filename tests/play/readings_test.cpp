#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui.h"
#include "support/app/playtest.h"
#include "support/app/screenshots.h"
#include "support/frames.h"
#include "ui/hud/readings_give_way.h"
#include "world/creatures/monster_base.h"

namespace test {
namespace {

using namespace game;

constexpr int Camp = 1, Town = 4;

/// The live hostile creatures of the map, as the readings see them.
std::vector<Ref<MonsterBase>> hostile() {
    std::vector<Ref<MonsterBase>> found;
    for (const Ref<MonsterBase>& creature : MonsterBase::MonsterList) {
        if (creature && !creature->isDead() && creature->isHostile() && creature->object().isActive())
            found.push_back(creature);
    }
    return found;
}

/// How many pixels of what these creatures draw lie within `area`, as the picture stands with the interface taken
/// off the screen: those that drawing them changes.
int pixelsWithin(const std::vector<Ref<MonsterBase>>& creatures, Area area) {
    std::vector<Ref<MeshRenderer>> figures;
    for (const Ref<MonsterBase>& creature : creatures) {
        for (const Ref<MeshRenderer> part : creature->object().getAllInChildren<MeshRenderer>()) {
            if (part->isEnabled()) figures.push_back(part);
        }
    }
    const Ref<CanvasGroup> screen = Target("clock").get().parent()->get<CanvasGroup>();
    const float alpha = screen->alpha();
    screen->setAlpha(0);
    const Texture with = takeScreenshot();
    for (const Ref<MeshRenderer>& part : figures) part->setEnabled(false);
    const Texture without = takeScreenshot();
    for (const Ref<MeshRenderer>& part : figures) part->setEnabled(true);
    screen->setAlpha(alpha);
    int pixels = 0;
    for (int row = 0; row < with.height(); ++row) {
        for (int column = 0; column < with.width(); ++column) {
            if (!area.contains(Vec2(column + 0.5f, with.height() - row - 0.5f))) continue;
            const Texture::Pixel a = with.pixels()[row * with.width() + column],
                                 b = without.pixels()[row * with.width() + column];
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30) ++pixels;
        }
    }
    return pixels;
}

// As a newcomer met it in the town, walking east to the brick shop with the green-white awning at the north-east
// corner of the crossroads: the infected that the shop holds, under its roof and within its walls, lay under the tide's
// line, the clock and the settings button, and faded them, though none of it could be seen there; as it paced about
// inside, the tide's line went and came. The readings give way only to what is drawn under them. Round the edge of
// each a few pixels are allowed, where the box of a part seen beside it reaches in.
TEST(ReadingsGiveWay, AnInfectedInsideTheShopLeavesThemToBeRead) {
    constexpr float Shop[] = {8, 20, 7.5f, 15.5f};  // its walls, west, east, south and north
    constexpr int Edge = 6;
    Playtest game = Playtest::newGame({.map = Camp});
    game.travelTo(Town);
    game.skipToHour(14);
    game.walkTo(Vec3(4, 0, 4));
    const auto inTheShop = [&](const Ref<MonsterBase>& creature) {
        const Vec3 at = creature->object().position();
        return at.x > Shop[0] && at.x < Shop[1] && at.z > Shop[2] && at.z < Shop[3];
    };
    ASSERT_TRUE(std::ranges::any_of(hostile(), inTheShop)) << "the shop holds no infected";

    const struct {
        const char* name;
        float faded;
    } readings[] = {{"clock", ReadingsGiveWay::FadedAlpha},
                    {"txt_tideMsg", ReadingsGiveWay::FadedAlpha},
                    {"txt_mapmsg", ReadingsGiveWay::FadedAlpha},
                    {"btn_setup", ReadingsGiveWay::ControlBodyFadedAlpha},
                    {"btn_help", ReadingsGiveWay::ControlBodyFadedAlpha}};
    std::map<std::string, float> fadedForNothing;  // seconds, by reading
    int shots = 0;
    const auto look = [&] {
        for (const auto& [name, faded] : readings) {
            const Ref<CanvasGroup> fader = Target(name).get().get<CanvasGroup>();
            if (!fader || fader->alpha() * fader->bodyAlpha() > faded + 0.01f) continue;
            const Area area = Rect::of(Target(name).get()).screenArea().grown(Edge);
            if (pixelsWithin(hostile(), area) > 0) continue;
            fadedForNothing[name] += FrameSeconds * 5;
            if (shots++ == 0) game.screenshot("readings_faded_over_the_shop");
        }
    };
    int frame = 0;
    // Up the pavement to the shop's corner, and a while there, as he stood.
    game.walkUntil(Vec3(7.3f, 0, 6.9f), [&] {
        if (++frame % 5 == 0) look();
        return distanceOnGround(game.position(), Vec3(7.3f, 0, 6.9f)) < 0.4f;
    });
    for (int wait = 0; wait < 8 * 60; ++wait) {
        runFrames();
        if (++frame % 5 == 0) look();
    }
    game.screenshot("readings_at_the_shop_corner");
    EXPECT_TRUE(std::ranges::any_of(hostile(), inTheShop)) << "the infected left the shop";
    EXPECT_EQ(fadedForNothing, (std::map<std::string, float>{})) << "seconds faded with nothing drawn under them";
}

/// How much of the world shows through the readings at the top right: the change that drawing the world makes to the
/// pixels under the clock, on average over them.
double worldThroughTheClock() {
    const Area area = Rect::of(Target("clock").get()).screenArea();
    std::vector<Ref<MeshRenderer>> world;
    for (MeshRenderer* renderer : MeshRenderer::live()) {
        if (renderer->isEnabled()) world.emplace_back(renderer);
    }
    const Texture with = takeScreenshot();
    for (const Ref<MeshRenderer>& renderer : world) renderer->setEnabled(false);
    const Texture without = takeScreenshot();
    for (const Ref<MeshRenderer>& renderer : world) renderer->setEnabled(true);
    double change = 0;
    int pixels = 0;
    for (int y = int(area.min.y); y < int(area.max.y); ++y) {
        for (int x = int(area.min.x); x < int(area.max.x); ++x) {
            const std::size_t i = std::size_t(with.height() - 1 - y) * with.width() + x;
            const Texture::Pixel a = with.pixels()[i], b = without.pixels()[i];
            change += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            ++pixels;
        }
    }
    return pixels ? change / pixels : 0;
}

// A newcomer at the start of the training read the date as "日8:1" while the radio spoke: the main screen, dimmed to
// show that it takes no tap meanwhile, let the bright flowers behind the readings through. Dimmed, it lets no more of
// the world through the readings than it does in play, here as the radio first speaks in the camp.
TEST(ReadingsUnderTheRadio, ShowNoMoreOfTheWorldThanInPlay) {
    Playtest game = Playtest::newGame({.map = Camp, .readTheGuide = false});
    game.waitForPanel(UIPanelType::Guide);
    game.wait(1.5f);
    game.screenshot("readings_under_the_radio");
    const double held = worldThroughTheClock();
    game.readGuide();
    game.wait(1.5f);
    const double inPlay = worldThroughTheClock();
    EXPECT_LE(held, inPlay * 1.1) << "of the world under the clock, on average per pixel";
}

}  // namespace
}  // namespace test
