#include <gmock/gmock.h>

#include "engine/ui/rect.h"
#include "support/app/drawn_edge.h"
#include "support/app/playtest.h"
#include "support/app/screenshots.h"
#include "world/map/operation_icon_control.h"

namespace test {
namespace {

using namespace game;

constexpr int Camp = 1, Workbench = 1002, Signpost = 1024;

/// How much of a ring of a round face drawn in `area` of the screen, from `inner` to `outer` of its radius, is the
/// gold of the use buttons, from 0 to 1. What lies in `apart` is not counted.
float goldOfRing(const Texture& screen, const Area& area, float inner, float outer, const Area& apart = {}) {
    constexpr Texture::Pixel Gold{0xe3, 0xa8, 0x43, 0xff};
    const Vec2 middle = area.center();
    const float radius = std::min(area.size().x, area.size().y) / 2;
    int rim = 0, gold = 0;
    for (int y = toInt(area.min.y); y <= toInt(area.max.y); ++y) {
        for (int x = toInt(area.min.x); x <= toInt(area.max.x); ++x) {
            const float out = glm::length(Vec2(x, y) - middle) / radius;
            if (out < inner || out > outer || x < 0 || y < 0 || x >= screen.width() || y >= screen.height()) continue;
            if (!apart.isEmpty() && apart.contains(Vec2(x, y))) continue;
            const Texture::Pixel pixel = screen.pixels()[(screen.height() - 1 - y) * screen.width() + x];
            ++rim;
            const bool isGold = std::abs(pixel.r - Gold.r) < 45 && std::abs(pixel.g - Gold.g) < 45 &&
                                std::abs(pixel.b - Gold.b) < 50 && pixel.r > pixel.g && pixel.g > pixel.b;
            gold += isGold ? 1 : 0;
        }
    }
    return rim ? static_cast<float>(gold) / rim : 0;
}

// The newcomer reads that he uses a thing by the gold-ringed button that comes up when he stands at it. The badge over
// a thing only marks it, and nothing answers a tap on it: worn with the same gold ring, it passed for the button, and
// a newcomer tapped the signpost's and the lamp's badges from across the road and the yard, and nothing came.
TEST(UseMarks, TheBadgeOverAThingWearsNoGoldRingAndTheUseButtonDoes) {
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    // The badge's ring lies at 0.92 of its picture's half width, what is behind it beyond.
    constexpr float Ringed = 0.3f, Unringed = 0.05f;
    for (const int at : {Workbench, Signpost}) {
        game.walkTo(at);
        game.wait(1);
        const Texture screen = takeScreenshot();
        const float button = goldOfRing(screen, Rect::of(Target("btn_opbtn0").get()).screenArea(), 0.9f, 1);
        EXPECT_GT(button, Ringed) << "the use button by row " << at;
        // Every badge drawn whole, of what he stands at and of what shows from afar, such as a lamp's switch.
        const Area whole{{0, 0}, {static_cast<float>(screen.width() - 1), static_cast<float>(screen.height() - 1)}};
        bool sawOwn = false;
        for (Ref<OperationIconControl> point : OperationIconControl::mInstances) {
            const Ref<Object> icon = point ? point->object().find("op_icon") : nullptr;
            const Area badge = icon ? drawnSprite(*icon) : Area{};
            if (badge.isEmpty() || badge.within(whole).size() != badge.size()) continue;
            // A number that tells things in reach apart is a gold disc on the ring's upper right.
            const Ref<Object> number = icon->find("number");
            const Area numbered = number && number->isActive() ? drawnSprite(*number) : Area{};
            sawOwn = sawOwn || point->id == at;
            EXPECT_LT(goldOfRing(screen, badge, 0.8f, 0.93f, numbered), Unringed) << "the badge over row " << point->id;
        }
        EXPECT_TRUE(sawOwn) << at;
    }
}

}  // namespace
}  // namespace test
