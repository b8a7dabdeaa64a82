#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "fight_test.h"
#include "foundation/object_helper.h"
#include "world/player/head_bar.h"
#include "world/player/player_input.h"

namespace test::fight {
namespace {

using HeadBars = FightTest;

std::string describe(const Area& area) {
    return format("{0},{1} to {2},{3}", area.min.x, area.min.y, area.max.x, area.max.y);
}

/// The letters of the bar's name on the screen, measured apart from the game's own reckoning.
Area nameOf(const HeadBar& bar) {
    const Ref<Text> name = ObjectHelper::FindEx<Text>(bar.object(), "text_name");
    if (!name) return {};
    const Area letters = name->linesArea();
    const Rect& box = Rect::of(name->object());
    const Vec2 a = box.toScreen(letters.min), b = box.toScreen(letters.max);
    return {glm::min(a, b), glm::max(a, b)};
}

Area healthOf(const HeadBar& bar) {
    const Ref<Slider> health = ObjectHelper::FindEx<Slider>(bar.object(), "slider_hp");
    return health ? Rect::of(health->object()).screenArea() : Area{};
}

bool isDrawn(const HeadBar& bar) {
    const Ref<CanvasGroup> group = bar.object().get<CanvasGroup>();
    return !group || group->alpha() > 0;
}

// Two infected side by side, both struck: their names and health were drawn across each other, the second name over
// the first, and neither could be read.
TEST_F(HeadBars, TwoFoesSideBySideEachKeepTheirNameAndHealthReadable) {
    goToOpenGround();
    equip(Machete);
    const Vec3 ahead = game.player().object().forward();
    const Vec3 right = glm::cross(Up, ahead);
    const Ref<MonsterBase> left =
        Monster::create(Walker, game.position() + ahead * 1.3f - right * 0.2f, lookRotation(-ahead));
    const Ref<MonsterBase> other =
        Monster::create(Walker, game.position() + ahead * 1.3f + right * 0.2f, lookRotation(-ahead));
    runFrames(3);
    for (int swing = 0; swing < 4 && !(left->headBar() && other->headBar()); ++swing) attackOnce();
    ASSERT_TRUE(left->headBar() && other->headBar()) << "both were struck or ringed";
    runFrames(2);
    game.screenshot("head_bars_side_by_side");
    const HeadBar &a = *left->headBar(), &b = *other->headBar();
    EXPECT_TRUE(nameOf(a).within(nameOf(b)).isEmpty())
        << "the names " << describe(nameOf(a)) << " and " << describe(nameOf(b)) << " are drawn across each other";
    EXPECT_TRUE(healthOf(a).within(healthOf(b)).isEmpty())
        << "the health bars " << describe(healthOf(a)) << " and " << describe(healthOf(b)) << " lie across each other";
    EXPECT_TRUE(healthOf(a).within(nameOf(b)).isEmpty() && healthOf(b).within(nameOf(a)).isEmpty())
        << "a health bar lies across the other's name: " << describe(healthOf(a)) << " and " << describe(nameOf(b))
        << "; " << describe(healthOf(b)) << " and " << describe(nameOf(a));
}

// An infected at the top of the screen, ringed: its name and health were drawn over the tide's countdown and the
// settings button, which give way to the creature so that it is seen coming, and the readings could not be read.
TEST_F(HeadBars, AFoeUnderTheReadingsLeavesThemToBeRead) {
    goToOpenGround(20);
    equip(Pistol);
    runFrames(2);
    const Area line = Rect::of(Target("btn_setup").get()).screenArea();
    const Ray ray = Camera::main()->screenPointToRay({line.center().x, line.min.y});
    const float head = game.position().y + 1.6f;
    ASSERT_LT(ray.direction.y, 0);
    const Vec3 overHead = ray.at((head - ray.origin.y) / ray.direction.y);
    const Vec3 place{overHead.x, game.position().y, overHead.z};
    const Ref<MonsterBase> walker = Monster::create(Walker, place, lookRotation(flat(game.position() - place)));
    runFrames(3);
    game.tap("attackjoy");
    game.waitFor(
        "its bar", [&] { return walker->headBar() != nullptr; }, 3);
    runFrames(2);
    game.screenshot("head_bar_under_the_readings");
    const HeadBar& bar = *walker->headBar();
    Area drawn = healthOf(bar);
    const Area name = nameOf(bar);
    drawn = {glm::min(drawn.min, name.min), glm::max(drawn.max, name.max)};
    EXPECT_FALSE(isDrawn(bar) && PlayerInput::coversControls(drawn))
        << "the bar " << describe(drawn) << " is drawn over the readings at " << describe(line);
}

}  // namespace
}  // namespace test::fight
