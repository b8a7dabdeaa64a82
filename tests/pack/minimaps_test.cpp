/*
 * Packs a small scene and reads back the map picture and the text beside it. The first test
 * samples colours at places given relative to the map's centre, then edits the scene and packs
 * again to see the picture follow. The second gives the map a negative height and expects a single
 * problem.
 */
#include <gmock/gmock.h>

#include "engine/render/texture.h"
#include "support/pack/content_folder.h"

namespace {

using namespace engine;

// The row stops after the centre, so that each test can add its own width and height.
const std::string MapTable = "id,src,centerx,centery,width,height\n7,7,100,50,";

/// A green field with a hut east of its middle: a blue floor, which comes later, under a red roof.
const std::string Scene = R"(
children:
  field:
    position: [100, 0.5, 50]
    MeshRenderer: {shapes: [{ground: [80, 40], color: '#008000'}]}
    children:
      hut:
        rotation: [0, 90, 0]
        children:
          roof: {position: [-10, 3, 20], MeshRenderer: {color: '#c00000', shapes: [{box: [4, 0.2, 4]}]}}
          floor: {position: [-10, 0.1, 20], MeshRenderer: {shapes: [{ground: 8, color: '#0000c0'}]}}
          unseen: {active: false, MeshRenderer: {shapes: [{box: 6, color: '#c00000'}]}}
)";

TEST(Minimaps, ShowTheSceneFromAboveWithNorthUp) {
    test::ContentFolder content{{"cfg/mapinfo.csv", MapTable + "80,40\n"}, {"scenes/map7.scene.yaml", Scene}};
    content.packOrThrow();
    EXPECT_EQ(content.load<TextAsset>("minimap/minimap7.txt")->bytes, "100,50,40");

    const auto strongestColorAt = [&](int x, int z) {
        const auto picture = content.load<Texture>("minimap/minimap7.png");
        EXPECT_EQ(picture->width(), 2 * picture->height());
        // Row 0 is the north edge, so (20, 10) falls three quarters across and a quarter down. x
        // must stay below 40 and z above -20, or the index leaves its row or the picture.
        const int column = (x + 40) * picture->width() / 80, row = (20 - z) * picture->height() / 40;
        const Texture::Pixel pixel = picture->pixels()[row * picture->width() + column];
        return pixel.r > 50 ? 'r' : pixel.g > 50 ? 'g' : pixel.b > 50 ? 'b' : '-';
    };
    // The hut's quarter turn takes the roof from (-10, 20) to (20, 10). It covers x from 18 to 22
    // and the floor 16 to 24, so 17 shows bare floor. The inactive box would turn (0, 0) red if it
    // were drawn.
    const struct {
        int x, z;
        char color;
    } cases[] = {{20, 10, 'r'}, {17, 10, 'b'}, {20, -10, 'g'}, {-20, 10, 'g'}, {0, 0, 'g'}};
    for (auto [x, z, color] : cases) EXPECT_EQ(strongestColorAt(x, z), color) << x << ", " << z;

    content.write(
        {{"scenes/map7.scene.yaml",
          Scene + "  pond: {position: [100, 1, 50], MeshRenderer: {shapes: [{disc: 4, color: '#0000c0'}]}}"}});
    content.packOrThrow();
    EXPECT_EQ(strongestColorAt(0, 0), 'b') << "the old picture was kept";
}

TEST(Minimaps, AMapWithoutAnAreaIsRefused) {
    test::ContentFolder content{{"cfg/mapinfo.csv", MapTable + "80,-1\n"}, {"scenes/map7.scene.yaml", Scene}};
    EXPECT_THAT(content.pack().problems, testing::ElementsAre(testing::HasSubstr("mapinfo.csv:2")));
}

}  // namespace
