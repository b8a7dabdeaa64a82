/*
 * Tries the small interface components one at a time, without panels or a game. Most tests build
 * an object from JSON under a fresh canvas, act on it as a finger or a setter would, let a counted
 * number of frames or seconds pass, and compare colours, sizes, angles or counts. Time is
 * simulated through the frame helpers, so the tolerances stand for about a frame or a step.
 */
#include "ui/framework/widgets.h"

#include <gmock/gmock.h>

#include "support/frames.h"
#include "support/ui_driver.h"
#include "ui/framework/button_cd.h"
#include "ui/framework/button_ex.h"

using namespace game;
using namespace test;

namespace {

// The frames run before the return give the components their start and a first layout, so tests
// may tap or measure the object straight away.
Ref<Object> onCanvas(const std::string& json) {
    const Ref<Object> canvas = Object::create("canvas");
    canvas->add<Canvas>();
    const Ref<Object> object = Template::fromJson(json)->instantiate(canvas);
    runFrames();
    return object;
}

TEST(Widgets, LongPressRepeatsAndEndsWithoutAClick) {
    const Ref<Object> object = onCanvas(R"({"Rect": {"size": 200}, "ButtonEx": {}})");
    int clicks = 0, repeats = 0;
    object->get<ButtonEx>()->onClick.add([&] { ++clicks; });
    object->get<ButtonEx>()->onLongPress.add([&] { ++repeats; });
    // Half a second is still a click and 2 seconds are not, so the two holds leave one click in
    // all. The idle second afterwards would raise the repeats beyond 11 or so if letting go did
    // not end them.
    hold(object, 0.5f);
    EXPECT_EQ(repeats, 0);
    hold(object, 2);
    runSeconds(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(repeats, 11, 1);
}

TEST(Widgets, ButtonRestsAfterAClickUnlessItWasHidden) {
    const Ref<Object> object = onCanvas(R"({"Rect": {"size": 200}, "Button": {}, "ButtonCD": {"CD": 1}})");
    const Ref<Button> button = object->get<Button>();
    tap(object);
    // The template names no such child; the component supplies it, so it is looked up after the
    // button is in use.
    const Ref<Image> overlay = object->find("img_cd")->get<Image>();
    runSeconds(0.5f);
    EXPECT_FALSE(button->isInteractable());
    EXPECT_NEAR(overlay->fillAmount(), 0.5f, 0.06f);
    runSeconds(0.6f);
    EXPECT_TRUE(button->isInteractable());

    tap(object);
    // Hiding cuts the rest short. Two frames later the button works and the overlay is empty,
    // though the second of rest has hardly begun.
    object->setActive(false);
    object->setActive(true);
    runFrames(2);
    EXPECT_TRUE(button->isInteractable());
    EXPECT_EQ(overlay->fillAmount(), 0);
}

TEST(Widgets, TrailingBarFollowsTheSlider) {
    const Ref<Object> bar = onCanvas(R"({"Slider": {"fill": "fill", "value": 1},
        "SliderTransition": {"fill_rect_trans": "fill", "tween_rect_trans": "trail"},
        "children": [{"name": "fill"}, {"name": "trail"}]})");
    const Rect& trail = Rect::of(*bar->find("trail"));
    bar->get<Slider>()->setValue(0.5f);
    runFrames(6);
    // The bar drops from 1 to 0.5 and the trail is halfway, at 0.75, after 6 frames. After 13 it
    // has arrived exactly.
    EXPECT_NEAR(trail.anchorMax().x, 0.75f, 0.01f);
    runFrames(7);
    EXPECT_EQ(trail.anchorMax().x, 0.5f);
    // The template lists fill first, at index 0, so index 1 shows that the two have changed
    // places.
    EXPECT_EQ(bar->find("fill")->siblingIndex(), 1);
}

TEST(Widgets, NoWrappedLineBeginsWithAMark) {
    // Four characters of 32 take 128 of the 134 units and a fifth does not fit. In the first case
    // the mark would open line two, so the character before it moves down too. A break already in
    // the text stays, and a text of nothing but marks has no better place to break, so it is left
    // alone.
    const Ref<TextEx> text = onCanvas(R"({"Rect": {"size": [134, 400]}, "TextEx": {"size": 32}})")->get<TextEx>();
    const std::pair<const char*, const char*> cases[] = {{"一二三四《五六》", "一二三\n四《五六》"},
                                                         {"一二三四五六", "一二三四五六"},
                                                         {"一\n，二", "一\n，二"},
                                                         {"《《《《《《", "《《《《《《"}};
    for (auto [given, shown] : cases) {
        text->setText(given);
        runFrames(2);
        // Six characters reach past the inserted break of the first case, which is the part that
        // matters; what follows is not compared.
        EXPECT_THAT(text->text(), testing::StartsWith(firstCharacters(shown, 6)));
    }
}

TEST(Widgets, LoadingIconTurnsClockwiseInStepsWhileShown) {
    const Ref<Object> icon = onCanvas(R"({"Rect": {"size": 64}, "Image": {}, "RotationAnimIcon": {}})");
    // Clockwise turning lowers the z angle, so it is taken from 360 to count upwards, and the
    // remainder brings a full turn back to 0.
    const auto turned = [&] { return std::fmod(360 - icon->localEulerAngles().z, 360.0f); };
    runSeconds(1);
    EXPECT_NEAR(turned(), 200, 21) << "ten steps of 20 degrees";
    icon->setActive(false);
    const float stopped = turned();
    runSeconds(1);
    EXPECT_EQ(turned(), stopped);
}

TEST(Widgets, FullImageCoversTheCanvasUndistorted) {
    for (const float wider : {2.0f, 0.5f}) {
        const Ref<Object> canvas = Object::create("canvas");
        const Vec2 room = canvas->add<Canvas>()->size();
        const Ref<Object> object = Object::create("cover", canvas);
        // The picture is twice or half as wide, for its height, as the canvas. With 2 the height
        // has to fit and the width overhangs; with 0.5 it is the other way round.
        const auto picture =
            std::make_shared<Texture>(static_cast<int>(wider * room.x / room.y * 100), 100, Texture::Pixel{});
        object->add<Image>()->setPicture(picture);
        object->add<ImageFull>();
        runFrames();
        const Vec2 shown = Rect::of(*object).size() * Vec2(object->localScale());
        EXPECT_GE(shown.x, room.x - 1) << wider;
        EXPECT_GE(shown.y, room.y - 1) << wider;
        EXPECT_NEAR(std::min(shown.x / room.x, shown.y / room.y), 1, 0.02f) << "fits one side exactly";
        // Compared with the picture's real width, because the cast above cuts off the fraction.
        EXPECT_NEAR(shown.x / shown.y, picture->width() / 100.0f, 0.02f);
        destroy(canvas);
        runFrames();
    }
}

TEST(Widgets, TabColoursFollowItsToggleFromTheFirstChange) {
    // The second tab has no label, so the component must also cope with a toggle that has no text
    // below it.
    const Ref<Object> tabs = onCanvas(R"({"ToggleGroup": {}, "children": [
        {"name": "tab0", "Rect": {"size": 100}, "Image": {}, "Toggle": {}, "toggle_textcolor": {},
         "children": [{"name": "label", "Text": {"color": "#00ff00"}}]},
        {"name": "tab1", "Rect": {"size": 100}, "Image": {}, "Toggle": {}, "toggle_textcolor": {}}]})");
    const auto picture = std::make_shared<Texture>(1, 1, Texture::Pixel{});
    toggle_textcolor& colours = *tabs->find("tab0")->get<toggle_textcolor>();
    colours.SpriteSelected = picture;
    const Text& label = *tabs->find("tab0/label")->get<Text>();
    EXPECT_EQ(label.color(), Color(0, 1, 0, 1)) << "nothing is applied before the first change";

    Toggle& tab0 = *tabs->find("tab0")->get<Toggle>();
    tab0.setOn(true);
    EXPECT_EQ(label.color(), colours.TextColorSelected);
    EXPECT_EQ(tabs->find("tab0")->get<Image>()->picture(), picture);
    // Nothing turns tab0 off directly: the group does so when tab1 goes on, and the colours have
    // to follow that change as well.
    tabs->find("tab1")->get<Toggle>()->setOn(true);
    EXPECT_EQ(label.color(), colours.TextColorNormal);
    // SpriteSelected is the one picture given, so the unselected state leaves the image without
    // any.
    EXPECT_EQ(tabs->find("tab0")->get<Image>()->picture(), nullptr);
}

}  // namespace
