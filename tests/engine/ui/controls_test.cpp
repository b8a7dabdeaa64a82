/*
 * Plays finger input on small interfaces built from JSON and checks how buttons, toggles, sliders,
 * pointer triggers and scroll views answer. A test builds its scene, subscribes listeners that
 * append words to the shared list heard, moves fingers with tap, drag or Finger, and then compares
 * heard, control values or screen areas with what it expects. Listeners have to be attached before
 * the gestures, since heard records events in order. The screen has one pixel per unit, so drag
 * distances, sizes and scroll offsets compare directly.
 */
#include "engine/ui/scene.h"

using namespace engine;
using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

std::vector<std::string> heard;

// The listener keeps the bare pointer, so name has to outlive the button; the callers here pass
// string literals.
void listen(const char* name) {
    named<Button>(name).onClick.add([name] { heard.push_back(name); });
}

/// Twenty buttons of 100 units in a view that shows four.
ScrollView& showList() {
    std::string rows;
    for (int i = 0; i < 20; ++i)
        rows += (i ? "," : "") + (R"({"Button": {}, "Rect": {"size": 100}, "name": "row)" + std::to_string(i)) + "\"}";
    // The column fits its height to the rows, 20 * 100 = 2000 units, so with 400 in view the list
    // scrolls from 0 to 1600.
    showInterface(
        R"({"name": "list", "Rect": {"size": 400}, "ScrollView": {"content": "content", "bar": "bar"}, "children": [
        {"Mask": {}, "children": [{"name": "content", "Rect": {"anchor": "fill-top"},
                                   "Column": {"stretch": true, "fit": "height"}, "children": [)" +
        rows + R"(]}]},
        {"name": "bar", "Rect": {"anchor": "fill-right", "size": 20}, "Scrollbar": {"handle": "thumb"}, "children": [{"name": "thumb"}]}]})");
    return named<ScrollView>("list");
}

// How far the content's top edge is above the list's: 0 at the start, negative while the content
// is pulled down past its start.
float scrolled() { return areaOf("content").max.y - areaOf("list").max.y; }

}  // namespace

TEST(Button, ClicksOnlyWhenLiftedOnItWhileInteractable) {
    showInterface(
        R"({"name": "group", "CanvasGroup": {}, "children": [{"name": "ok", "Rect": {"size": 100}, "Button": {}}]})");
    listen("ok");
    // A drag starts at the centre, so 200 units end outside the 100 wide button and the lift is no
    // click; the 30 units further down stay on it and do click.
    drag("ok", {200, 0});
    named<Button>("ok").setInteractable(false);
    tap("ok");
    named<Button>("ok").setInteractable(true);
    named<CanvasGroup>("group").interactable = false;
    tap("ok");
    EXPECT_THAT(heard, ElementsAre());

    named<CanvasGroup>("group").interactable = true;
    drag("ok", {30, 0});
    EXPECT_THAT(heard, ElementsAre("ok"));
}

TEST(Pointer, HitsFollowOrderRotationMasksAndGroups) {
    showInterface(R"({"name": "back", "Image": {}},
        {"name": "turned", "rotation": [0, 0, 90], "scale": 2, "Rect": {"size": [200, 10]}, "Image": {}},
        {"Rect": {"anchor": "bottom-left", "size": 100}, "Mask": {"round": true}, "children": [{"name": "map", "Rect": {"size": 900}, "Image": {}}]},
        {"CanvasGroup": {"blocks": false}, "children": [{"Button": {}}]}, {"Image": {"blocks": false}}, {"Text": {"text": "字"}})");
    // The turned bar, 200 by 10 doubled and stood upright, covers x 950 to 970 and y 340 to 740:
    // it takes (965, 730) but not (1040, 540), which it would cover lying flat. The round mask has
    // its centre at (50, 50) and a radius of 50, so (95, 95), about 64 away, falls through to
    // back.
    const struct {
        Vec2 point;
        const char* name;
    } cases[] = {{{965, 730}, "turned"}, {{1040, 540}, "back"}, {{50, 50}, "map"}, {{95, 95}, "back"}};
    for (auto [point, name] : cases) EXPECT_EQ(interfaceAt(point)->name(), name) << point.x;
}

TEST(Pointer, FingersWorkApartAndAHiddenControlStillGetsItsRelease) {
    showInterface(R"({"name": "stick", "Rect": {"anchor": "left", "size": 200}, "PointerTrigger": {}},
                     {"name": "fire", "Rect": {"anchor": "right", "size": 200}, "Button": {}})");
    listen("fire");
    PointerTrigger& stick = named<PointerTrigger>("stick");
    auto note = [](auto& signal, const char* word) {
        signal.add([word](const PointerEvent&) { heard.push_back(word); });
    };
    note(stick.onEnter, "enter"), note(stick.onDown, "down"), note(stick.onDrag, "drag"), note(stick.onExit, "exit");
    stick.onUp.add([](const PointerEvent& event) { heard.push_back("up over " + event.over->name()); });

    Finger thumb("stick");
    thumb.moveBy({2, 0}, 1);
    tap("fire");
    // The thumb still holds the stick, which therefore gets a drag after its exit and the release
    // even once hidden; event.over names what lies under the finger, not the control that was
    // pressed.
    thumb.moveTo("fire", 1);
    stick.object().setActive(false);
    thumb.lift();
    EXPECT_THAT(heard, ElementsAre("enter", "down", "drag", "fire", "exit", "drag", "up over fire"));
}

TEST(Driver, RefusesWhatAPlayerCouldNotTap) {
    showInterface(
        R"({"name": "under", "Rect": {"size": 50}, "Button": {}}, {"name": "lid", "Rect": {"size": 90}, "Image": {}},
        {"name": "away", "Rect": {"size": 50, "at": [5000, 0]}, "Button": {}}, {"name": "off", "active": false, "Button": {}})");
    const std::pair<const char*, const char*> cases[] = {
        {"under", "covered by"}, {"away", "off screen"}, {"off", "hidden"}, {"lid/under", "there is no"}};
    for (const auto& each : cases) {
        EXPECT_THAT([&] { tap(each.first); }, ThrowsMessage<std::runtime_error>(HasSubstr(each.second)));
    }
}

TEST(Toggle, GroupKeepsOneOnAndShowsItsPage) {
    showInterface(R"({"ToggleGroup": {}, "Row": {}, "children": [
            {"name": "a", "Rect": {"size": 90}, "Toggle": {"isOn": true, "shows": ["pageA"]}},
            {"name": "b", "Rect": {"size": 90}, "Toggle": {"shows": ["pageB"]}}]}, {"name": "pageA"}, {"name": "pageB"})");
    EXPECT_FALSE(isShown("pageB"));
    for (const char* name : {"a", "b"}) {
        named<Toggle>(name).onValueChanged.add([name](bool on) { heard.push_back(name + std::to_string(on)); });
    }
    tap("b");
    // This tap would turn b off, but the group keeps it on and no change is heard. In the first
    // tap a goes off before b goes on.
    tap("b");
    EXPECT_THAT(heard, ElementsAre("a0", "b1"));
    EXPECT_TRUE(isShown("pageB"));
    EXPECT_FALSE(isShown("pageA"));
}

TEST(Slider, FollowsTheFingerInWholeStepsWithinItsRange) {
    showInterface(
        R"({"name": "slider", "Rect": {"size": [400, 50]}, "Slider": {"max": 10, "wholeNumbers": true, "fill": "fill"},
                      "children": [{"name": "fill"}]})");
    Slider& slider = named<Slider>("slider");
    // The finger ends at 200 + 90 = 290 of 400, which is 7.25 of 10 and becomes 7, so the fill is
    // 280 wide. Leaving the 50 high slider upwards does not end the drag.
    drag("slider", {90, 300});
    EXPECT_EQ(slider.value(), 7);
    EXPECT_NEAR(slider.fillRect()->width(), 280, 0.01);
    drag("slider", {900, 0});
    EXPECT_EQ(slider.value(), 10);
    // NaN fails every ordered comparison, so a plain clamp could let it through.
    slider.setValue(NAN);
    EXPECT_EQ(slider.value(), 0);
}

TEST(ScrollView, DragFromAButtonScrollsInsteadOfClicking) {
    showList();
    listen("row3");
    listen("row17");
    drag("row3", {0, 250});
    EXPECT_NEAR(scrolled(), 250, 3);
    EXPECT_FALSE(named<Button>("row3").isPressed());
    EXPECT_FALSE(canTap("row0"));
    // The view now covers 250 to 650 of the content and row17 lies at 1700 to 1800, so tap has to
    // bring it into view first.
    tap("row17");
    EXPECT_THAT(heard, ElementsAre("row17"));
}

TEST(ScrollView, FliesOnAfterAFlickAndSpringsBackFromItsEnd) {
    showList();
    drag("row0", {0, -300});
    EXPECT_LT(scrolled(), -20);
    runSeconds(1);
    EXPECT_NEAR(scrolled(), 0, 0.1);

    // The temporary Finger is gone when the statement ends; the speed it leaves carries the list
    // far beyond the 120 units it moved, at most to the end at 1600.
    Finger("row3").moveBy({0, 120});
    runSeconds(3);
    EXPECT_GT(scrolled(), 400);
    EXPECT_LE(scrolled(), 1600.1);
}

TEST(ScrollView, ARowInsideAListTakesTheSidewaysDragsOnly) {
    showInterface(
        R"({"name": "list", "Rect": {"size": 400}, "ScrollView": {"content": "content"}, "Mask": {}, "children": [
        {"name": "content", "Rect": {"anchor": "fill-top", "size": [0, 1000]}, "children": [
            {"name": "shelf", "Rect": {"anchor": "top", "size": [400, 380]}, "Mask": {},
             "ScrollView": {"content": "row", "bar": "bar", "horizontal": true, "vertical": false}, "children": [
                {"name": "row", "Rect": {"anchor": "left", "size": [1200, 380]}, "Button": {}},
                {"name": "bar", "Rect": {"anchor": "fill-bottom", "size": 20}, "Scrollbar": {"handle": "thumb", "horizontal": true},
                 "children": [{"name": "thumb"}]}]}]}]})");
    const auto shifted = [] { return Vec2(areaOf("shelf").min.x - areaOf("row").min.x, scrolled()); };
    const auto isNear = [](float x, float y) {
        return testing::Truly([=](Vec2 shift) { return glm::distance(shift, Vec2(x, y)) < 3; });
    };
    listen("row");
    // Mostly sideways, so the shelf takes the drag and the list ignores the 40 upwards. The row is
    // 1200 wide in a view of 400, a range of 800, so 200 puts the bar at 0.25.
    drag("shelf", {-200, 40});
    EXPECT_THAT(shifted(), isNear(200, 0));
    EXPECT_NEAR(named<Scrollbar>("bar").value(), 0.25, 0.01);
    drag("shelf", {-40, 200});
    EXPECT_THAT(shifted(), isNear(200, 200));
    drag("bar", {400, 0});
    EXPECT_THAT(shifted(), isNear(800, 200));
    EXPECT_THAT(heard, ElementsAre());
}

TEST(ScrollView, BarAndContentFollowEachOther) {
    ScrollView& list = showList();
    drag("bar", {0, -400});
    EXPECT_NEAR(scrolled(), 1600, 0.1);
    // The new child adds 100 units, which makes the range 1700; value 0 of this upright bar is the
    // bottom end.
    Rect::create("newest", list.content());
    list.bar()->setValue(0);
    EXPECT_NEAR(scrolled(), 1700, 0.1);

    // reveal scrolls no further than it must: row2 is above the view, so its top goes to the
    // view's top at 200; row7, at 700 to 800, is below, so its bottom goes to the view's bottom,
    // 800 - 400 = 400.
    list.reveal(Target("row2").get());
    EXPECT_NEAR(scrolled(), 200, 0.1);
    list.reveal(Target("row7").get());
    EXPECT_NEAR(scrolled(), 400, 0.1);

    // The first row and newest remain, 200 units in a view of 400, so nothing is left to scroll.
    for (int i = 1; i < 20; ++i) list.content()->child(i)->setActive(false);
    runFrames();
    EXPECT_NEAR(scrolled(), 0, 0.1);
    EXPECT_FALSE(isShown("thumb"));
}
