#include <gmock/gmock.h>

#include "core/config/game_config.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "support/app/playtest.h"
#include "support/app/screenshots.h"
#include "ui/hud/readings_give_way.h"
#include "world/map/registry.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

constexpr int Camp = 1, CampFire = 1001;

/// Sets the player where the camera draws the ground at `site` in the middle of the control `control`.
void standWithUnder(Playtest& game, Vec3 site, const char* control) {
    const Vec2 target = Rect::of(Target(control).get()).screenArea().center();
    for (int tries = 0; tries < 6; ++tries) {
        const Camera& camera = *Camera::main();
        const Vec3 right = flat(camera.object().right()), ahead = normalized(flat(camera.object().forward()));
        const Vec2 seen(camera.worldToScreenPoint(site));
        const auto pixels = [&](Vec3 way) { return glm::length(Vec2(camera.worldToScreenPoint(site + way)) - seen); };
        const Vec2 off = target - seen;
        // Where he goes, the camera goes: the fire moves the other way on the screen.
        game.teleport(game.position() - right * (off.x / pixels(right)) - ahead * (off.y / pixels(ahead)));
        game.wait(0.3f);
    }
}

/// What is left of the control's body.
float alphaOf(const char* control) {
    const Ref<CanvasGroup> group = Target(control).get().get<CanvasGroup>();
    return group ? group->alpha() * group->bodyAlpha() : 1.0f;
}

// A newcomer at the camp saw its fire, and a farm plot he had just built, under the buttons at the bottom right, and
// had to walk on until they came out from under them to see where they were. A control that hides the middle of a
// thing to use, a few steps from him, gives way to it as it does to a creature, though less far; the others, with
// nothing under them, stay whole.
TEST(UnderTheControls, AThingToUseAFewStepsOffShowsThroughTheControlOverIt) {
    Playtest game = Playtest::newGame({.map = Camp, .people = false});
    game.clearCreatures();
    const MapObjInfo& row = *GameConfig::getMapObjInfo(CampFire);
    const Vec3 fire(row.x, row.y, row.z);
    const std::vector<std::string> controls{"btn_roll", "btn_weaponswitch", "attackjoy", "joybg", "quickbar"};
    for (const std::string& control : controls) {
        standWithUnder(game, fire, control.c_str());
        game.wait(1);
        const float apart = distanceOnGround(game.position(), fire);
        EXPECT_LE(alphaOf(control.c_str()), ReadingsGiveWay::ControlOverAThingAlpha)
            << control << ", the fire " << apart << " m from him";
        // Its outline and picture stay: over the camp's new plot the talk button, faded whole, was hard to find.
        // Drawn whole, a picture stands out less over the bright ground than over the control's dark body.
        EXPECT_GE(plainnessOf(control.c_str(), Plain::Outlines), 0.9f) << control << ": its outline";
        EXPECT_GE(plainnessOf(control.c_str(), Plain::Pictures), 0.6f) << control << ": its picture";
        if (control != controls.front()) continue;
        game.screenshot("fire_under_the_controls");
        for (const std::string& other : controls) {
            if (other == control) continue;
            EXPECT_EQ(alphaOf(other.c_str()), 1) << "the fire under " << control << ", " << other;
        }
    }
}

}  // namespace
}  // namespace test
