#include <gmock/gmock.h>

#include <map>

#include "engine/assets/template.h"
#include "engine/render/camera.h"
#include "engine/runtime/application.h"
#include "foundation/resources/resources_manager.h"
#include "support/app/drawn_edge.h"
#include "support/app/playtest.h"
#include "world/creatures/monster.h"
#include "world/map/operation_icon_control.h"
#include "world/player/player_control.h"

namespace game {
namespace {

using namespace test;

constexpr int Camp = 1, CampWell = 1022, WellModel = 18;
constexpr int Flashlight = 8001, Pistol = 2021;
constexpr int Rabbit = 101;

/// What the main screen shows on foot with a lamp and a gun in hand and the well in reach: those that a finger uses,
/// and those that are only read.
const std::vector<std::string> Tapped = {
    "btn_task",      "btn_setup",   "btn_minimap",      "btn_resetview",    "btn_map",    "btn_build",
    "joybg",         "btn_quick0",  "btn_quick1",       "btn_quick2",       "btn_quick3", "btn_bag",
    "btn_opbtn0",    "btn_roll",    "flashlightswitch", "btn_weaponswitch", "attackjoy",  "btn_ammo",
    "btn_grenade_p", "joy_grenade", "btn_grenade_n"};
const std::vector<std::string> Read = {"vitals", "clock", "txt_tideMsg", "Slider_strength"};

/// Where each of them lies on the screen, in pixels, by name; those that are hidden are left out.
std::map<std::string, Area> shownAreas() {
    std::map<std::string, Area> areas;
    for (const auto& names : {Tapped, Read}) {
        for (const std::string& name : names) {
            if (isShown(name)) areas[name] = Target(name).get().get<Rect>()->screenArea();
        }
    }
    return areas;
}

/// Where the camera draws the floating icon of an interaction point, in screen pixels; empty while it draws none,
/// or nothing that can be seen.
Area drawnIcon(const OperationIconControl& point) {
    const Ref<Object> icon = point.object().find("op_icon");
    return icon ? drawnSprite(*icon) : Area{};
}

/// Every control still takes its finger, and no icon of the world is seen over a control or a reading.
void expectControlsClearOfIcons(const std::string& view) {
    const std::map<std::string, Area> areas = shownAreas();
    for (const std::string& name : Tapped) EXPECT_TRUE(!areas.contains(name) || canTap(name)) << name << ", " << view;
    for (Ref<OperationIconControl> point : OperationIconControl::mInstances) {
        const Area icon = drawnIcon(*point);
        if (icon.isEmpty()) continue;
        for (const auto& [name, area] : areas) {
            EXPECT_TRUE(icon.within(area).isEmpty())
                << "the icon of " << point->object().name() << " shows under " << name << ", " << view;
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
        point.object().setPosition(pointUnder(screenPoint, lift.y) - lift);
    }
    /// The point of the world that the camera shows at that screen point, that high above the player's feet.
    Vec3 pointUnder(Vec2 screenPoint, float height) const {
        const Ray ray = Camera::main()->screenPointToRay(screenPoint);
        return ray.at((game.position().y + height - ray.origin.y) / ray.direction.y);
    }

    Playtest game = Playtest::newGame({.map = Camp});
    std::vector<Ref<OperationIconControl>> wells;
};

TEST_F(WorldIcons, NeverShowUnderTheControlsAndReturnBesideThem) {
    for (auto [width, height] : {std::pair(1280, 720), {2400, 1080}}) {
        const std::string view = format("{0}x{1}", width, height);
        Application::setScreenSize(width, height);
        game.wait(0.5f);
        ASSERT_EQ(shownAreas().size(), Tapped.size() + Read.size()) << view;
        expectControlsClearOfIcons(view + ", as the camp is");

        for (const auto& [name, area] : shownAreas()) placeWell(area.center());
        game.wait(0.5f);
        for (Ref<OperationIconControl> well : wells) EXPECT_TRUE(drawnIcon(*well).isEmpty()) << view;
        expectControlsClearOfIcons(view + ", with a well's icon under each");
        game.screenshot("world_icons_under_" + view);

        // The view moves them across the edges of the controls.
        game.steer(Right, 0.6f, [&] { expectControlsClearOfIcons(view + ", walking"); });
        game.steer(-Right, 0.6f, [&] { expectControlsClearOfIcons(view + ", walking back"); });

        // Over the open ground beyond the player they are seen again.
        const Vec2 open{width * 0.5f, height * 0.8f};
        for (const auto& [name, area] : shownAreas()) ASSERT_FALSE(area.contains(open)) << name << ", " << view;
        for (Ref<OperationIconControl> well : wells) moveIcon(*well, open);
        game.wait(0.2f);
        for (Ref<OperationIconControl> well : wells) EXPECT_FALSE(drawnIcon(*well).isEmpty()) << view;
        game.screenshot("world_icons_beside_" + view);

        for (Ref<OperationIconControl> well : wells) destroy(well->object());
        wells.clear();
    }
}

// As a newcomer met a barrel's hand at the left edge: an icon that the edge would cut is not shown, and shows again
// whole a little further in.
TEST_F(WorldIcons, AreHiddenWhereTheScreensEdgeWouldCutThem) {
    constexpr float In = 60;
    const Vec2 screen = Application::screenSize();
    const struct {
        const char* edge;
        Vec2 on, inward;
    } edges[] = {{"left", {0, screen.y * 0.58f}, {1, 0}},
                 {"top", {screen.x * 0.3f, screen.y}, {0, -1}},
                 {"bottom", {screen.x * 0.25f, 0}, {0, 1}}};
    placeWell(screen / 2.0f);
    OperationIconControl& well = *wells.front();
    for (const auto& [edge, on, inward] : edges) {
        moveIcon(well, on);
        game.wait(0.2f);
        EXPECT_TRUE(drawnIcon(well).isEmpty()) << "cut by the " << edge << " edge";
        game.screenshot(format("world_icons_at_{0}_edge", edge));
        moveIcon(well, on + inward * In);
        game.wait(0.2f);
        const Area whole = drawnIcon(well);
        EXPECT_FALSE(whole.isEmpty()) << "a little in from the " << edge << " edge";
        EXPECT_TRUE(whole.min.x >= 0 && whole.min.y >= 0 && whole.max.x <= screen.x && whole.max.y <= screen.y) << edge;
    }
}

// The attack stick is drawn over ground farther off than he keeps a target; the swap button beside it is not.
TEST_F(WorldIcons, TheTargetsMarkerKeepsOutOfTheControlsToo) {
    game.wait(0.5f);
    const Area stick = Target("btn_weaponswitch").get().get<Rect>()->screenArea();
    const Vec2 open = Application::screenSize() * Vec2(0.5f, 0.65f);
    const auto marker = [] { return Target("img_aim").get().get<Image>(); };
    // The marker stands a metre above the creature.
    for (auto [point, seen] : {std::pair(stick.center(), false), {open, true}}) {
        const Ref<MonsterBase> rabbit = Monster::create(Rabbit, pointUnder(point, 1) - Up, Quat());
        game.player().m_targetMon = rabbit;
        runFrames(2);
        ASSERT_TRUE(Target("img_aim").get().isActive());
        EXPECT_EQ(marker()->alpha() > 0, seen) << (seen ? "over the open ground" : "under the swap button");
        EXPECT_TRUE(canTap("attackjoy"));
        MonsterBase::destroyAll();
        runFrames(2);
    }
}

}  // namespace
}  // namespace game
