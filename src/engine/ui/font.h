#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/math.h"

namespace engine {

/// The interface's typeface: the file that the setting "fontFile" names. When that cannot be opened the
/// error is logged once and texts are laid out but not seen.
struct Font {
    enum class Stroke : std::uint8_t { Regular, Bold, RegularRim, BoldRim };

    struct Bitmap {
        int width = 0, height = 0;
        Vec2 topLeft;                        ///< from the pen on the baseline, y upward
        std::vector<std::uint8_t> coverage;  ///< row by row from the top
    };

    /// Of the font size: from the middle of a line down to its baseline.
    static constexpr float BaselineDrop = 0.36f;

    static bool has(char32_t character);
    /// As a share of the font size, and so the same at every screen size.
    static float advance(char32_t character);
    static Bitmap render(char32_t character, int pixels, Stroke stroke);
};

}  // namespace engine
