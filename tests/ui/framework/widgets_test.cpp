#include "ui/framework/widgets.h"

#include <gmock/gmock.h>

#include "support/frames.h"
#include "support/ui_driver.h"
#include "ui/framework/button_cd.h"
#include "ui/framework/button_ex.h"

using namespace game;
using namespace test;

namespace {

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
    const Ref<Image> overlay = object->find("img_cd")->get<Image>();
    runSeconds(0.5f);
    EXPECT_FALSE(button->isInteractable());
    EXPECT_NEAR(overlay->fillAmount(), 0.5f, 0.06f);
    runSeconds(0.6f);
    EXPECT_TRUE(button->isInteractable());

    tap(object);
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
    EXPECT_NEAR(trail.anchorMax().x, 0.75f, 0.01f);
    runFrames(7);
    EXPECT_EQ(trail.anchorMax().x, 0.5f);
    EXPECT_EQ(bar->find("fill")->siblingIndex(), 1);
}

TEST(Widgets, NoWrappedLineBeginsWithAMark) {
    const Ref<TextEx> text = onCanvas(R"({"Rect": {"size": [134, 400]}, "TextEx": {"size": 32}})")->get<TextEx>();
    const std::pair<const char*, const char*> cases[] = {{"一二三四《五六》", "一二三\n四《五六》"},
                                                         {"一二三四五六", "一二三四五六"},
                                                         {"一\n，二", "一\n，二"},
                                                         {"《《《《《《", "《《《《《《"}};
    for (auto [given, shown] : cases) {
        text->setText(given);
        runFrames(2);
        EXPECT_THAT(text->text(), testing::StartsWith(firstCharacters(shown, 6)));
    }
}

}  // namespace
