#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "support/app/playtest.h"
#include "ui/framework/ui_manager.h"

namespace test {
namespace {

using namespace game;

/// The ink of the place names on the valley's picture.
constexpr Texture::Pixel NameInk{0x54, 0x40, 0x32, 0xff};

/// How many pixels of a place name lie under the ring drawn round that start point.
int namePixelsUnder(const Image& picture, Object& ring) {
    const Texture& pixels = *picture.picture();
    const Area drawn = Rect::of(picture.object()).screenArea(), around = Rect::of(ring).screenArea();
    const Vec2 perPixel = drawn.size() / Vec2(pixels.width(), pixels.height());
    const float outer = around.size().x / 2, inner = outer - ring.get<Image>()->outlineWidth * perPixel.x - 1;
    int under = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const Vec2 onScreen = drawn.min + Vec2(x + 0.5f, pixels.height() - y - 0.5f) * perPixel;
            const float distance = glm::length(onScreen - around.center());
            if (distance <= outer && distance >= inner && pixels.pixels()[y * pixels.width() + x] == NameInk) ++under;
        }
    }
    return under;
}

// Each start point's ring, and the gold one of the point that is chosen, runs clear of the names on the map.
TEST(StartMap, ItsRingsLeaveThePlaceNamesWhole) {
    Playtest game = Playtest::atTitle();
    game.tap("btn_newgame");
    if (const Ref<UIPanelBase> offer = UIManager::inst().findOpen(UIPanelType::ConfirmEx))
        tap(offer->child("btn_cancel"));
    game.waitForPanel(UIPanelType::Option);
    game.tap("tab_page3");
    game.screenshot("start_map");

    const Image& picture = *Target("img_startpoint").get().get<Image>();
    ASSERT_TRUE(picture.picture());
    int points = 0;
    for (const Ref<Toggle> point : Target("img_startpoint").get().getAllInChildren<Toggle>()) {
        ++points;
        for (const char* ring : {"ring", "chosen"}) {
            EXPECT_EQ(namePixelsUnder(picture, *point->object().find(ring)), 0)
                << GameConfig::getMapName(std::stoi(point->object().name())) << " " << ring;
        }
    }
    EXPECT_EQ(points, 3);
}

}  // namespace
}  // namespace test
