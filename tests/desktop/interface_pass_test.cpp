/*
 * Draws one textured quad through the real GL pass into an offscreen window and judges the result
 * by a single pixel read back. A test changes the shared batch first and then calls redAt, which
 * redraws the window and the quad for each probe.
 */
#include "desktop/gl/interface_pass.h"

#include <gtest/gtest.h>

#include "desktop/window.h"
#include "engine/render/material.h"

using namespace engine;

namespace {

constexpr Texture::Pixel White{255, 255, 255, 255};

/// One white quad over a black screen of 100 by 100.
class InterfaceBatch : public testing::Test {
protected:
    int redAt(int x, int y) {
        const DrawList list{{{{0, 0}, {0, 1}, White},
                             {{100, 0}, {1, 1}, White},
                             {{100, 100}, {1, 0}, White},
                             {{0, 100}, {0, 0}, White}},
                            {0, 1, 2, 0, 2, 3},
                            {batch}};
        window.draw();
        pass.draw(list, {100, 100}, textures);
        Texture::Pixel pixel;
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
        return pixel.r;
    }

    // Members are built in this order, so the window exists before the texture cache and the pass
    // that draw in it, and outlives both.
    Window window{{.width = 100, .height = 100, .offscreen = true}};
    gl::TextureCache textures;
    gl::InterfacePass pass;
    DrawList::Batch batch{
        .material = std::make_shared<Material>(), .clip = {-1e30f, -1e30f, 1e30f, 1e30f}, .indexCount = 6};
};

TEST_F(InterfaceBatch, BlendsInsideItsClipArea) {
    batch.texture = std::make_shared<Texture>(1, 1, Texture::Pixel{255, 255, 255, 128});
    batch.clip = {10, 20, 30, 40};
    EXPECT_NEAR(redAt(10, 20), 128, 1);
    EXPECT_NEAR(redAt(29, 39), 128, 1);
    // The clip's upper edges are exclusive: x 29 is drawn, x 30 is not.
    EXPECT_EQ(redAt(30, 30), 0);
    EXPECT_EQ(redAt(20, 19), 0);
}

TEST_F(InterfaceBatch, IrisLeavesACircleMeasuredInItsRectanglesUnits) {
    batch.material->shader = Shader::Iris;
    batch.origin = {50, 50};
    batch.pixelsPerUnit = 0.5f;
    EXPECT_EQ(redAt(50, 50), 255);

    // Both values are in units: the middle lies at 50 + 20 * 0.5 = 60 pixels and the radius is 40
    // * 0.5 = 20, so x from 40 to 80 is open.
    batch.material->setFloat("_maxval", 40);
    batch.material->setVector("_center", {20, 0, 0, 0});
    EXPECT_EQ(redAt(77, 50), 0);
    EXPECT_EQ(redAt(82, 50), 255);
    EXPECT_EQ(redAt(37, 50), 255);
}

TEST_F(InterfaceBatch, RevealCoversWhatWasNotStamped) {
    batch.material->shader = Shader::Reveal;
    batch.texture = std::make_shared<Texture>(10, 10, Texture::Pixel{});
    // The stamp fills 5 of 10 texels each way, which opens the quarter holding (20, 20) but not
    // (20, 80).
    batch.texture->stamp(Texture(1, 1, White), {0, 0}, {5, 5});
    EXPECT_EQ(redAt(20, 20), 0);
    EXPECT_EQ(redAt(20, 80), 255);
}

}  // namespace
