/*
 * Stamps a half-transparent brush onto a small clear texture, partly beyond its edges, and checks
 * each resulting alpha.
 */
#include "engine/render/texture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(Texture, StampsBlendFromTheBottomLeftAndStopAtTheEdges) {
    Texture mask(4, 4, {});
    const Texture brush(2, 2, {255, 0, 0, 128});
    const auto version = mask.version();
    mask.stamp(brush, {-2, -2}, {4, 4});
    mask.stamp(brush, {1, 1}, {1e9f, 1});

    std::vector<int> alphas;
    for (Texture::Pixel pixel : mask.pixels()) alphas.push_back(pixel.a);
    // Rows are stored from the top, positions count from the bottom left. Where both stamps meet,
    // 128 + 128 * (1 - 128 / 255) gives 192.
    EXPECT_EQ(alphas, (std::vector{0, 0, 0, 0, 0, 0, 0, 0, 128, 192, 128, 128, 128, 128, 0, 0}));
    EXPECT_EQ(mask.pixels()[9].r, 255);
    EXPECT_NE(mask.version(), version);
}

}  // namespace
