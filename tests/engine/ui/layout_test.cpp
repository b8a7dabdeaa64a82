/*
 * Checks where rects end up on screen: from their template fields, after changes of screen size,
 * position or parent, and under rows, columns and grids. A test builds a scene, changes one thing,
 * and compares areas given as left, bottom, right, top with y pointing up. Several tests read an
 * area straight after a change without running frames, so they also require areaOf to give
 * up-to-date layout.
 */
#include "engine/ui/scene.h"

using namespace engine;
using namespace test;

TEST(Rect, TemplateFieldsPlaceIt) {
    const struct {
        const char* fields;
        // Without a pivot the rect hangs from its anchor point: top-left at (20, -20) has its top
        // at 1080 - 20 = 1060. Margins go left, top, right, bottom, and a filled axis ignores
        // size. On fill-bottom the margin of 10 acts sideways only, so the bottom stays at 7. A
        // pivot of 0.5 on the right edge lets half of the 100 stick out, up to 1970.
        Vec4 area;
    } cases[] = {
        {R"({})", {0, 0, 1920, 1080}},
        {R"({"size": [200, 80]})", {860, 500, 1060, 580}},
        {R"({"anchor": "top-left", "at": [20, -20], "size": [200, 80]})", {20, 980, 220, 1060}},
        {R"({"anchor": "fill", "size": 5, "margin": [1, 2, 3, 4]})", {1, 4, 1917, 1078}},
        {R"({"anchor": "fill-bottom", "size": [0, 50], "margin": 10, "at": [0, 7]})", {10, 7, 1910, 57}},
        {R"({"anchor": "right", "pivot": 0.5, "size": 100})", {1870, 490, 1970, 590}},
    };
    for (auto [fields, area] : cases) {
        showInterface(std::string(R"({"name": "it", "Rect": )") + fields + "}");
        EXPECT_THAT(areaOf("it"), IsArea(area.x, area.y, area.z, area.w)) << fields;
    }
    EXPECT_THROW(showInterface(R"({"Rect": {"anchor": "middle"}})"), ReadError);
}

TEST(Canvas, ScalesWithTheScreenAndKeepsAnchorsOnItsEdges) {
    showInterface(R"({"children": [{"name": "corner", "Rect": {"anchor": "top-right", "size": 90}}]})");
    // Both sides shrink to two thirds, so 90 units become 60 pixels. The wider 2400 by 1080 screen
    // keeps the scale at 1 and only moves the right edge.
    Application::setScreenSize(1280, 720);
    EXPECT_THAT(areaOf("corner"), IsArea(1220, 660, 1280, 720));
    Application::setScreenSize(2400, 1080);
    EXPECT_THAT(areaOf("corner"), IsArea(2310, 990, 2400, 1080));
}

TEST(Rect, ObjectPositionIsItsScreenPointAndSurvivesLaterChanges) {
    showInterface(R"({"name": "bar", "Rect": {"size": 30}}, {"name": "box", "Rect": {"anchor": "left", "size": 300}})");
    Application::setScreenSize(1280, 720);
    Rect& bar = named<Rect>("bar");
    // 740 is 100 pixels right of the centre at 640, and at two thirds of a pixel per unit that
    // makes 150 units. The 60 units set next cover 40 pixels.
    bar.object().setPosition({740, 360, 12});
    EXPECT_NEAR(bar.anchoredPosition().x, 150, 0.01);
    bar.setSize({60, 60});
    EXPECT_THAT(areaOf("bar"), IsArea(720, 340, 760, 380));

    const Ref<Object> canvas = bar.object().parent();
    // By default a new parent leaves the rect where it is on screen. With Keep::LocalPose the zero
    // offset is kept instead, so the bar goes from the centre of box, x 100, to the centre of the
    // canvas, x 640.
    bar.object().setParent(Target("box").get());
    EXPECT_THAT(areaOf("bar"), IsArea(720, 340, 760, 380));
    bar.setAnchoredPosition({});
    bar.object().setParent(canvas, Keep::LocalPose);
    EXPECT_THAT(areaOf("bar"), IsArea(620, 340, 660, 380));
}

TEST(Layout, RowSharesSpareRoomAndClosesGaps) {
    showInterface(R"({"Rect": {"anchor": "bottom-left", "size": [500, 100]}, "Row": {"padding": 10, "spacing": 20},
        "children": [{"name": "a", "Rect": {"size": 40}}, {"name": "b", "Rect": {"size": 40, "grow": 1}},
                     {"name": "c", "Rect": {"size": 40, "grow": 3}}, {"Rect": {"ignoreLayout": true}}]})");
    // Padding, two gaps and a leave 500 - 20 - 40 - 40 = 400, split 1 to 3 into 100 and 300; the
    // growing children's own 40 is not added on top. Once a is hidden, its gap goes too: 460
    // splits into 115 and 345. The child that ignores the layout takes neither room nor a gap.
    EXPECT_THAT(areaOf("b"), IsArea(70, 30, 170, 70));
    EXPECT_THAT(areaOf("c"), IsArea(190, 30, 490, 70));
    Target("a").get().setActive(false);
    EXPECT_THAT(areaOf("b"), IsArea(10, 30, 125, 70));
}

TEST(Layout, NestedColumnsFollowAWrappingText) {
    showInterface(
        R"({"name": "list", "Rect": {"anchor": "top-left", "size": 120}, "Column": {"stretch": true, "fit": "height"},
        "children": [{"Column": {"stretch": true, "fit": "height", "padding": 10}, "children": [
                         {"name": "line", "Text": {"text": "一", "size": 20, "lineSpacing": 1, "fit": "both"}}]},
                     {"name": "next", "Rect": {"size": 50}}]})");
    EXPECT_THAT(areaOf("next"), IsArea(0, 990, 120, 1040));
    // The padding leaves 100 units, five characters a line, so eleven need three lines. The inner
    // column grows from 40 to 80, pushing next down by 40 and the list to 130.
    named<Text>("line").setText("一二三四五六七八九十百");
    EXPECT_THAT(areaOf("next"), IsArea(0, 950, 120, 1000));
    EXPECT_THAT(areaOf("list"), IsArea(0, 950, 120, 1080));
}

TEST(Layout, GridWrapsAndShrinksWhenACellIsDestroyed) {
    showInterface(
        R"({"name": "grid", "Rect": {"anchor": "top-left", "size": 210}, "Grid": {"cell": 100, "spacing": 10, "fit": "height"},
        "children": [{"name": "a"}, {"name": "b"}, {"name": "c"}]})");
    EXPECT_THAT(areaOf("c"), IsArea(0, 870, 100, 970));
    destroy(Target("a").get());
    runFrames();
    // c moves up into the second cell of the first row, so one row of 100 remains.
    EXPECT_THAT(areaOf("c"), IsArea(110, 980, 210, 1080));
    EXPECT_EQ(named<Rect>("grid").height(), 100);
}

TEST(Layout, DoesNothingWhileNothingChanges) {
    struct Counting : Text {
        int calls = 0;
        void arrange() override { ++calls, Text::arrange(); }
    };
    showInterface(R"({"name": "list", "Column": {"stretch": true}})");
    const Ref<Counting> text = Rect::create("row", Target("list").get())->object().add<Counting>();
    text->setText("同");
    runFrames();
    // The first layout does call arrange, so counting starts after it; setting an equal text must
    // not cause another call.
    text->calls = 0;
    text->setText("同");
    runFrames(5);
    EXPECT_EQ(text->calls, 0);
}

TEST(Rect, CopyMadeUnderAHiddenParentIsLaidOutOnceShown) {
    showInterface(R"({"name": "page", "active": false})");
    const Ref<Object> row = Template::fromJson(R"({"Rect": {"size": 100}, "children": [
        {"children": [{"name": "badge", "Rect": {"anchor": "top-right", "size": 10}}]}]})")
                                ->instantiate(Target("page").get());
    Rect::of(*row).setAnchoredPosition({40, 0});
    Target("page").get().setActive(true);
    // The row's centre is at 960 + 40 = 1000, so its right edge is 1050 and its top 590. The badge
    // hangs there through a parent that has no Rect fields and fills the row.
    EXPECT_THAT(areaOf("badge"), IsArea(1040, 580, 1050, 590));
}
