/*
 * Draws the application off screen and measures or saves the result. brightestOf looks for the
 * brightest pixel under a control, while plainnessOf takes pairs of screenshots, with and without
 * the chosen parts of its images, and compares how much they differ. It alters the live control
 * for this and puts back what it altered.
 */
#include "support/app/screenshots.h"

#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "desktop/window.h"
#include "engine/base/files.h"
#include "engine/runtime/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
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
    // Kept to the last pixel, since the loops include both ends.
    const Area area =
        Rect::of(control.get())
            .screenArea()
            .within({{0, 0}, {static_cast<float>(screen.width() - 1), static_cast<float>(screen.height() - 1)}});
    int brightest = 0;
    for (int y = toInt(area.min.y); y <= toInt(area.max.y); ++y) {
        for (int x = toInt(area.min.x); x <= toInt(area.max.x); ++x) {
            // Screen y counts from the bottom and the texture's rows from the top: at a height of
            // 540, y = 0 is row 539.
            const Texture::Pixel pixel = screen.pixels()[(screen.height() - 1 - y) * screen.width() + x];
            brightest = std::max(brightest, pixel.r + pixel.g + pixel.b);
        }
    }
    return brightest;
}

float plainnessOf(const Target& control, Plain what) {
    Object& object = control.get();
    std::vector<Ref<Image>> pictures, outlined;
    for (const Ref<Image> image : object.getAllInChildren<Image>()) {
        if (!image->isLive()) continue;
        if (what == Plain::Pictures && image->picture()) pictures.push_back(image);
        if (what == Plain::Outlines && image->outline) outlined.push_back(image);
    }
    // Sums how much the pixels differ with the chosen parts drawn and left out, then puts the
    // parts back. No frame is run between the two shots, so the world behind them stays the same.
    const auto change = [&] {
        const Texture with = takeScreenshot();
        std::vector<std::optional<Color>> outlines;
        for (const Ref<Image>& image : pictures) image->setEnabled(false);
        for (const Ref<Image>& image : outlined) outlines.push_back(std::exchange(image->outline, std::nullopt));
        const Texture without = takeScreenshot();
        for (const Ref<Image>& image : pictures) image->setEnabled(true);
        for (std::size_t i = 0; i < outlined.size(); ++i) outlined[i]->outline = outlines[i];
        double total = 0;
        for (std::size_t i = 0; i < with.pixels().size(); ++i) {
            const Texture::Pixel a = with.pixels()[i], b = without.pixels()[i];
            total += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        }
        return total;
    };
    // A slot of the quick bar fades with the bar.
    const Ref<CanvasGroup> group = object.getInParents<CanvasGroup>();
    const double seen = change();
    if (!group) return 1;
    const float alpha = group->alpha(), body = group->bodyAlpha(), picture = group->pictureAlpha();
    group->setAlpha(1);
    group->setBodyAlpha(1);
    group->setPictureAlpha(1);
    // The same measure with the group undimmed; its three alphas are put back after it.
    const double whole = change();
    group->setAlpha(alpha);
    group->setBodyAlpha(body);
    group->setPictureAlpha(picture);
    // A seen change of 300 against a whole one of 1200 gives 0.25. Where nothing changes even
    // undimmed, 1 avoids a division by zero.
    return whole > 0 ? float(seen / whole) : 1;
}

void saveScreenshot(const std::string& name) {
    const char* folder = std::getenv("HOLDOUT_SCREENSHOTS");
    // An empty value counts as unset.
    if (!folder || !*folder) return;
    writeFile(Path(folder) / (name + ".png"), takeScreenshot(std::getenv("HOLDOUT_FINE") != nullptr).encodePng());
}

}  // namespace test
