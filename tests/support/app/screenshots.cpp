#include "support/app/screenshots.h"

#include <cstdlib>

#include "desktop/window.h"
#include "engine/base/files.h"
#include "engine/runtime/application.h"
#include "engine/ui/rect.h"

namespace test {

using namespace engine;

namespace {

Texture takeScreenshot(bool fine) {
    const Vec2 size = Application::screenSize();
    return Window({.width = toInt(size.x), .height = toInt(size.y), .offscreen = true, .alwaysFine = fine})
        .screenshot();
}

}  // namespace

Texture takeScreenshot() { return takeScreenshot(false); }

int brightestOf(const Target& control) {
    const Texture screen = takeScreenshot();
    const Area area =
        Rect::of(control.get())
            .screenArea()
            .within({{0, 0}, {static_cast<float>(screen.width() - 1), static_cast<float>(screen.height() - 1)}});
    int brightest = 0;
    for (int y = toInt(area.min.y); y <= toInt(area.max.y); ++y) {
        for (int x = toInt(area.min.x); x <= toInt(area.max.x); ++x) {
            const Texture::Pixel pixel = screen.pixels()[(screen.height() - 1 - y) * screen.width() + x];
            brightest = std::max(brightest, pixel.r + pixel.g + pixel.b);
        }
    }
    return brightest;
}

void saveScreenshot(const std::string& name) {
    const char* folder = std::getenv("HOLDOUT_SCREENSHOTS");
    if (!folder || !*folder) return;
    writeFile(Path(folder) / (name + ".png"), takeScreenshot(std::getenv("HOLDOUT_FINE") != nullptr).encodePng());
}

}  // namespace test
