/*
 * Checks what the interface puts into a draw list, by its geometry rather than by rendered pixels.
 * A test builds a scene, changes a control, and calls drawn, which runs frames before it collects
 * the vertices, indices and batches into a fresh list. The checks then measure covered area, count
 * vertices or look up single corners.
 */
#include "engine/ui/draw_list.h"
#include "engine/ui/scene.h"

using namespace engine;
using namespace test;

namespace {

DrawList drawn() {
    runFrames();
    DrawList list;
    drawInterface(list);
    return list;
}

// Adds up the triangles, each half the absolute determinant of two of its edges, so winding does
// not matter: a square of 100 gives 5000 + 5000. Overlapping triangles count twice.
float coveredPixels(const DrawList& list) {
    float sum = 0;
    for (std::size_t i = 0; i < list.indices.size(); i += 3) {
        auto corner = [&](int n) { return list.vertices[list.indices[i + n]].position; };
        sum += std::abs(glm::determinant(glm::mat2(corner(1) - corner(0), corner(2) - corner(0)))) / 2;
    }
    return sum;
}

}  // namespace

TEST(Image, FillShowsItsShare) {
    showInterface(R"({"name": "image", "Rect": {"size": 100}, "Image": {"color": "#ffffff"}})");
    Image& image = named<Image>("image");
    for (FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial}) {
        // These are multiples of an eighth because only there does a radial share of the turn
        // equal the same share of a square's area; a sixteenth of a turn would cover about 518 of
        // 10000, not 625.
        for (float amount : {0.0f, 0.125f, 0.5f, 0.625f, 1.0f}) {
            image.fill = method;
            image.setFillAmount(amount);
            EXPECT_NEAR(coveredPixels(drawn()), amount * 10000, 1) << enumName(method) << " " << amount;
        }
    }
    image.setFillAmount(0.25f);
    for (const auto& vertex : drawn().vertices) EXPECT_TRUE(vertex.position.x > 959.9f && vertex.position.y > 539.9f);
}

TEST(Image, KeepsAPicturesShapeAndIsEmptyWithoutOne) {
    showInterface(R"({"name": "icon", "Rect": {"size": 100}, "Image": {"keepAspect": true}})");
    Image& icon = named<Image>("icon");
    EXPECT_EQ(coveredPixels(drawn()), 0);
    icon.setPicture(std::make_shared<Texture>(40, 20, Texture::Pixel{}));
    // The 40 by 20 picture grows by 2.5 until its width fills the square, which leaves it 50 high.
    EXPECT_EQ(coveredPixels(drawn()), 100 * 50);
    icon.setNativeSize();
    EXPECT_EQ(coveredPixels(drawn()), 40 * 20);
    icon.setPicture(nullptr);
    icon.setColor({});
    EXPECT_EQ(coveredPixels(drawn()), 0);
}

TEST(Drawing, ALongListCostsOnlyWhatIsInViewInOneBatch) {
    showInterface(R"({"Rect": {"size": 400}, "Mask": {}, "children": [{"name": "grid", "Grid": {"cell": 100}}]})");
    const auto slot = Template::fromJson(R"({"Image": {"color": "#445544", "radius": 8, "outline": "#ffffff"},
                                             "children": [{"Text": {"text": "木材"}}]})");
    auto add = [&](int count) {
        while (count-- > 0) slot->instantiate(Target("grid").get());
        return drawn();
    };
    // Four cells fit across and four down, so 24 already overfill the view. Another 276 lie below
    // the clip and must add no indices.
    const std::size_t few = add(24).indices.size();
    const DrawList many = add(276);
    EXPECT_EQ(many.indices.size(), few);
    ASSERT_EQ(many.batches.size(), 1u);
    EXPECT_EQ(many.batches[0].clip, Vec4(760, 340, 1160, 740));
}

TEST(Drawing, EveryLetterIsStillDrawnAfterTheAtlasFillsUp) {
    showInterface(R"({"name": "text", "Text": {"size": 120}})");
    // Eight rounds of 50 neighbouring code points, so no letter repeats and the atlas has to take
    // in 400 large ones. Four vertices a letter show that none was dropped.
    for (char32_t first = U'一'; first < U'一' + 400; first += 50) {
        std::u32string letters;
        for (char32_t letter = first; letter < first + 50; ++letter) letters += letter;
        named<Text>("text").setText(encodeUtf8(letters));
        EXPECT_EQ(drawn().vertices.size(), 50u * 4);
    }
}

TEST(Image, SlicedBordersKeepTheirSizeAndUvCountsFromTheBottom) {
    showInterface(
        R"({"name": "frame", "Rect": {"anchor": "bottom-left", "size": 200}, "Image": {"slice": [10, 5, 0, 0]}},
                     {"name": "part", "Rect": {"size": 50}, "Image": {"uv": [0.5, 0, 0.5, 0.25]}})");
    for (const char* name : {"frame", "part"})
        named<Image>(name).setPicture(std::make_shared<Texture>(40, 20, Texture::Pixel{}));
    const DrawList list = drawn();
    auto uvAt = [&](Vec2 point) {
        const auto vertex = std::ranges::find(list.vertices, point, &DrawList::Vertex::position);
        return vertex == list.vertices.end() ? Vec2(-1) : vertex->uv;
    };
    // Texture v runs down from the top. The frame's vertex 10 from the left and 5 below the top
    // maps to 10/40 and 5/20. The part's uv counts from the bottom instead, so its height of 0.25
    // runs from v 1 at the lower edge to 0.75 at the upper.
    EXPECT_EQ(uvAt({10, 195}), Vec2(0.25f, 0.25f));
    EXPECT_EQ(uvAt({935, 515}), Vec2(0.5f, 1));
    EXPECT_EQ(uvAt({985, 565}), Vec2(1, 0.75f));
}
