#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/config/game_config.h"
#include "core/state/game_data.h"
#include "engine/render/camera.h"
#include "engine/runtime/application.h"
#include "engine/runtime/frame_loop.h"
#include "engine/ui/ui.h"
#include "support/app/playtest.h"
#include "support/frames.h"
#include "ui/hud/readings_give_way.h"
#include "world/creatures/monster.h"
#include "world/creatures/monster_base.h"

namespace test {
namespace {

using namespace game;

constexpr int Woods = 3, Wolf = 104, Knife = 2012;
/// By 阿木's cabin at the lake, and the lumber yard to the west where his three wolves keep.
constexpr Vec3 Cabin{-8, 0.5f, -11}, Yard{-38, 0.5f, 14};

std::vector<Ref<MonsterBase>> wolves() {
    std::vector<Ref<MonsterBase>> found;
    for (Ref<MonsterBase> creature : MonsterBase::MonsterList) {
        if (!creature->isDead() && creature->defId() == Wolf) found.push_back(creature);
    }
    return found;
}

/// Whether the camera draws the middle of its body on the screen.
bool onScreen(const MonsterBase& creature) {
    const Vec3 seen = Camera::main()->worldToScreenPoint(creature.object().position() + Up * 0.4f);
    const Vec2 screen = Application::screenSize();
    return seen.z > 0 && seen.x >= 0 && seen.y >= 0 && seen.x <= screen.x && seen.y <= screen.y;
}

/// A new game in the woods by day, with the knife that a newcomer has by then.
Playtest inTheWoods() {
    Playtest game = Playtest::newGame({.map = Woods});
    game.skipToHour(15);
    GameData::inst().setEquipmentItem(game.give(Knife)->id);
    return game;
}

// He takes 阿木's job and walks from the cabin into the lumber yard, and stops there as the wolves come at him. The
// first comes into the screen some metres off, from the screen's edge, and he has seconds to see it before it bites:
// each bite is the wolf's attack of 9, and a wolf bites once in each of its attacks, which take two seconds.
TEST(LumberYard, TheWolvesAreSeenComingBeforeTheyBite) {
    constexpr float Watch = 12;
    Playtest game = inTheWoods();
    GameData& data = GameData::inst();
    game.walkTo(Cabin);
    double seenAt = 0;
    float seenFrom = 0;
    game.walkUntil(Yard, [&] {
        for (const Ref<MonsterBase>& wolf : wolves()) {
            if (seenAt > 0 || !onScreen(*wolf)) continue;
            seenAt = Time::preciseNow();
            seenFrom = distanceOnGround(wolf->object().position(), game.position());
            game.screenshot("lumber_yard_first_wolf");
        }
        return std::ranges::any_of(wolves(), [&](const Ref<MonsterBase>& wolf) {
            return distanceOnGround(wolf->object().position(), game.position()) < 3;
        });
    });
    ASSERT_GT(seenAt, 0) << "no wolf came into sight";
    const int attack = GameConfig::getMonsterInfo(Wolf)->attack;
    const float interval = GameConfig::getMonsterInfo(Wolf)->attackSpeed;
    std::vector<double> bites;
    std::map<int, int> wounds;  // health lost at a time, and how often
    for (int before = data.playerData.hp; Time::preciseNow() < seenAt + Watch && !data.isDead();) {
        runFrames();
        if (data.playerData.hp == before) continue;
        bites.push_back(Time::preciseNow() - seenAt);
        ++wounds[before - data.playerData.hp];
        if (bites.size() == 1) game.screenshot("lumber_yard_first_bite");
        before = data.playerData.hp;
    }
    ASSERT_FALSE(bites.empty()) << "no wolf bit him";
    EXPECT_GE(bites.front(), 2) << "seconds from the first sight of a wolf, " << seenFrom << " m off, to its bite";
    EXPECT_EQ(wounds, (std::map<int, int>{{attack, static_cast<int>(bites.size())}})) << "two bites in one frame?";
    const int near = static_cast<int>(std::ranges::count_if(wolves(), [&](const Ref<MonsterBase>& wolf) {
        return distanceOnGround(wolf->object().position(), game.position()) < 3;
    }));
    EXPECT_LE(static_cast<float>(bites.size()), near * ((Watch - bites.front()) / interval + 1))
        << near << " wolves at him";
}

// As a newcomer met them there: a wolf behind the woodpile at the top of the screen, drawn where the settings button
// lies. The button gives way as the clock beside it does, to a quarter, and still opens the settings at a tap.
TEST(LumberYard, AWolfAtTheTopOfTheScreenFadesTheSettingsButtonOverIt) {
    Playtest game = inTheWoods();
    game.walkTo(Yard, 1.5f);
    game.clearCreatures();
    game.wait(1);
    const auto shown = [] {
        const Ref<CanvasGroup> fader = Target("btn_setup").get().get<CanvasGroup>();
        return fader ? fader->alpha() * fader->bodyAlpha() : 1.0f;
    };
    const Ray ray = Camera::main()->screenPointToRay(Target("btn_setup").get().get<Rect>()->screenArea().center());
    const Vec3 under = ray.at((game.position().y - ray.origin.y) / ray.direction.y);
    const Ref<MonsterBase> wolf = Monster::create(Wolf, under, lookRotation(flat(game.position() - under)));
    float least = 1;
    for (int frame = 0; frame < 10; ++frame) {
        runFrames();
        least = std::min(least, shown());
    }
    game.screenshot("lumber_yard_wolf_under_the_settings");
    EXPECT_LE(least, ReadingsGiveWay::ControlBodyFadedAlpha)
        << "over a wolf " << distanceOnGround(wolf->object().position(), game.position()) << " m off";
    game.tap("btn_setup");
    EXPECT_TRUE(game.isOpen(UIPanelType::Pause));
}

}  // namespace
}  // namespace test
