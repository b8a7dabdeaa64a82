#include <gmock/gmock.h>

#include <limits>

#include "engine/assets/template.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/application.h"
#include "foundation/resources/resources_manager.h"
#include "support/app/playtest.h"
#include "world/map/operation_icon_control.h"

namespace game {
namespace {

using namespace test;

constexpr int Camp = 1, CampWell = 1022, WellModel = 18;
constexpr int Flashlight = 8001, Pistol = 2021;

/// What the main screen shows on foot with a lamp and a gun in hand and the well in reach: first those that a finger
/// uses, then those that are only read.
const std::vector<std::string> Shown = {
    "btn_task",       "btn_setup",   "btn_minimap",   "btn_resetview",    "btn_map",    "btn_build",
    "joybg",          "btn_quick0",  "btn_quick1",    "btn_quick2",       "btn_quick3", "flashlightswitch",
    "btn_bag",        "btn_opbtn0",  "btn_roll",      "btn_weaponswitch", "attackjoy",  "btn_ammo",
    "btn_grenade_p",  "joy_grenade", "btn_grenade_n", "vitals",           "clock",      "txt_tideMsg",
    "Slider_strength"};
constexpr std::size_t Tapped = 21;

/// Where each of `Shown` lies on the screen, in pixels; empty while it is hidden.
std::vector<Area> shownAreas() {
    std::vector<Area> areas;
    for (const std::string& name : Shown)
        areas.push_back(isShown(name) ? Target(name).get().get<Rect>()->screenArea() : Area());
    return areas;
}

/// Where the camera draws the floating icon of an interaction point, in screen pixels; empty while it draws none,
/// or nothing that can be seen.
Area drawnIcon(const OperationIconControl& point) {
    const Ref<Object> icon = point.object().find("op_icon");
    const Ref<SpriteRenderer> sprite = icon ? icon->get<SpriteRenderer>() : nullptr;
    if (!sprite || !sprite->isLive() || !sprite->sprite || sprite->color.a <= 0) return {};
    std::vector<EffectVertex> corners;
    sprite->buildQuads(Camera::main()->object(), corners);
    Area area{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const EffectVertex& corner : corners) {
        const Vec2 point(Camera::main()->worldToScreenPoint(corner.position));
        area = {glm::min(area.min, point), glm::max(area.max, point)};
    }
    return area;
}

/// Every control still takes its finger, and no icon of the world is seen over a control or a reading.
void expectControlsClearOfIcons(const std::string& view) {
    const std::vector<Area> areas = shownAreas();
    for (std::size_t i = 0; i < Tapped; ++i) {
        EXPECT_TRUE(areas[i].isEmpty() || canTap(Shown[i])) << Shown[i] << ", " << view;
    }
    for (Ref<OperationIconControl> point : OperationIconControl::mInstances) {
        const Area icon = drawnIcon(*point);
        if (icon.isEmpty()) continue;
        for (std::size_t i = 0; i < areas.size(); ++i) {
            EXPECT_TRUE(icon.within(areas[i]).isEmpty())
                << "the icon of " << point->object().name() << " shows under " << Shown[i] << ", " << view;
        }
    }
}

class WorldIcons : public testing::Test {
protected:
    void SetUp() override {
        game.clearCreatures();
        for (int item : {Flashlight, Pistol}) GameData::inst().setEquipmentItem(game.give(item)->id);
        game.walkTo(CampWell);
        game.wait(1);
    }

    /// A well whose icon the camera shows at that screen point, as high above the ground as the player stands.
    void placeWell(Vec2 screenPoint) {
        const Ref<Object> well = ResourcesManager::LoadRes<Template>(format("obj/obj{0}.prefab", WellModel))
                                     ->instantiate(game.position() + Vec3(0, -50, 0), Quat());
        const Ref<OperationIconControl> point = well->add<OperationIconControl>();
        point->type = OperationIconType::well;
        wells.push_back(point);
        moveIcon(*point, screenPoint);
    }
    void moveIcon(OperationIconControl& point, Vec2 screenPoint) {
        const Vec3 lift = point.object().find("op_icon")->position() - point.object().position();
        const Ray ray = Camera::main()->screenPointToRay(screenPoint);
        const float along = (game.position().y + lift.y - ray.origin.y) / ray.direction.y;
        point.object().setPosition(ray.at(along) - lift);
    }

    Playtest game = Playtest::newGame({.map = Camp});
    std::vector<Ref<OperationIconControl>> wells;
};

TEST_F(WorldIcons, NeverShowUnderTheControlsAndReturnBesideThem) {
    for (auto [width, height] : {std::pair(1280, 720), {2400, 1080}}) {
        const std::string view = format("{0}x{1}", width, height);
        Application::setScreenSize(width, height);
        game.wait(0.5f);
        for (const std::string& name : Shown) ASSERT_TRUE(isShown(name)) << name << ", " << view;
        expectControlsClearOfIcons(view + ", as the camp is");

        for (const Area& area : shownAreas()) placeWell(area.center());
        game.wait(0.5f);
        for (Ref<OperationIconControl> well : wells) EXPECT_TRUE(drawnIcon(*well).isEmpty()) << view;
        expectControlsClearOfIcons(view + ", with a well's icon under each");
        game.screenshot("world_icons_under_" + view);

        // The view moves them across the edges of the controls.
        game.steer(Right, 0.6f, [&] { expectControlsClearOfIcons(view + ", walking"); });
        game.steer(-Right, 0.6f, [&] { expectControlsClearOfIcons(view + ", walking back"); });

        // Over the open ground beyond the player they are seen again.
        const Vec2 open{width * 0.5f, height * 0.8f};
        for (const Area& area : shownAreas()) ASSERT_FALSE(area.contains(open)) << view;
        for (Ref<OperationIconControl> well : wells) moveIcon(*well, open);
        game.wait(0.2f);
        for (Ref<OperationIconControl> well : wells) EXPECT_FALSE(drawnIcon(*well).isEmpty()) << view;
        game.screenshot("world_icons_beside_" + view);

        for (Ref<OperationIconControl> well : wells) destroy(well->object());
        wells.clear();
    }
}

}  // namespace
}  // namespace game
