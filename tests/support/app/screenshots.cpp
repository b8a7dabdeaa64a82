#include "support/app/screenshots.h"

#include <cstdlib>

#include "desktop/window.h"
#include "engine/base/files.h"
#include "engine/runtime/application.h"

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

void saveScreenshot(const std::string& name) {
    const char* folder = std::getenv("HOLDOUT_SCREENSHOTS");
    if (!folder || !*folder) return;
    writeFile(Path(folder) / (name + ".png"), takeScreenshot(std::getenv("HOLDOUT_FINE") != nullptr).encodePng());
}

}  // namespace test
