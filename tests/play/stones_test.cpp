#include <gmock/gmock.h>

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/application.h"
#include "engine/runtime/scenes.h"
#include "support/app/playtest.h"
#include "support/ui_driver.h"
#include "ui/framework/ui_manager.h"
#include "world/creatures/monster_base.h"
#include "world/creatures/npc_control.h"
#include "world/map/registry.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

constexpr int Camp = 1, LinLan = 2, LooseStones = 406, Rock = 502, Stone = 10003;

/// Whether the camera shows it clear of the controls round the screen's edges.
bool inSight(Vec3 point) {
    const Vec3 drawn = Camera::main()->worldToScreenPoint(point);
    const Vec2 share = Vec2(drawn) / Application::screenSize();
    return drawn.z > 0 && share.x > 0.2f && share.x < 0.8f && share.y > 0.15f && share.y < 0.85f;
}

/// Whether a vertex colour is the mid grey of stone: neither coloured, nor dark as a shadow, nor white as snow or
/// paper.
bool stoneGrey(Texture::Pixel pixel) {
    const float high = std::max({pixel.r, pixel.g, pixel.b}) / 255.f,
                low = std::min({pixel.r, pixel.g, pixel.b}) / 255.f;
    return high > 0.3f && high < 0.8f && (high - low) / high < 0.2f;
}

/// How much of what it draws is stone-grey lumps standing up from the ground: the area of grey faces rising more than
/// a few centimetres above the object's foot.
float lumpsOfStone(const MeshRenderer& renderer) {
    constexpr float Flush = 0.05f;
    const float scale = renderer.object().worldScale().y;
    float area = 0;
    for (const Mesh::Part& part : renderer.mesh()->parts()) {
        for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
            const Mesh::Vertex &a = part.vertices[part.indices[i]], &b = part.vertices[part.indices[i + 1]],
                               &c = part.vertices[part.indices[i + 2]];
            if (!stoneGrey(a.color) || std::max({a.position.y, b.position.y, c.position.y}) * scale < Flush) continue;
            area += glm::length(glm::cross(b.position - a.position, c.position - a.position)) / 2;
        }
    }
    return area;
}

// 林岚 asks for two stones for the farm plot where she stands, in the middle of the camp: loose stones lie on the
// screen from there, and picking them gives stones.
TEST(Stones, LooseStonesLieInSightOfWhereLinLanAsksForThem) {
    Playtest game = Playtest::newGame({.map = Camp});
    GameData& data = GameData::inst();
    game.walkTo(findLive(NPCControl::npcs, LinLan)->object());
    game.wait(2);
    game.screenshot("stones_from_lin_lan");
    Ref<MonsterBase> found;
    for (const Ref<MonsterBase> creature : MonsterBase::MonsterList) {
        if (creature->isDead() || (creature->defId() != LooseStones && creature->defId() != Rock)) continue;
        if (inSight(creature->object().position())) found = creature;
    }
    ASSERT_TRUE(found) << "no stones in sight of 林岚";
    ASSERT_EQ(found->defId(), LooseStones) << "a rock wants a tool, which a newcomer may not have";
    game.use(found->object());
    game.waitForPanel(UIPanelType::Pick);
    game.tap("btn_pickall");
    game.wait(0.5f);
    EXPECT_GE(data.getItemCount(Stone), 2);
}

// What can be picked up is what stands out of the ground: the grit of the trails and the yard and the shingle of the
// river's banks lie flush with it and the rubble is brick, so that nothing of the camp's scenery is taken for loose
// stones and searched in vain.
// A newcomer held the knife's attack beside a copper-veined rock, a step too far off for the knife's short reach: the
// swings met nothing and nothing was said. Out of reach a swing says that he must come nearer; within it, the knife
// chips the rock and says nothing of reach.
TEST(Stones, ASwingThatFallsShortOfARockSaysToComeNearer) {
    constexpr int Knife = 2012;
    constexpr Vec3 Rocks{20, 0.5f, 39};
    Playtest game = Playtest::newGame({.map = Camp});
    game.give(Knife);
    game.tap("btn_bag");
    game.tapSlot("grid_items", Knife);
    game.tap("PanelItemTips/btn_useitem");
    game.tap(UIManager::inst().findOpen(UIPanelType::Actor)->child("btn_return"));
    game.teleport(Rocks);
    game.wait(2);
    Ref<MonsterBase> rock;
    for (Ref<MonsterBase> one : MonsterBase::MonsterList) {
        const auto away = [&](Ref<MonsterBase> m) { return distanceOnGround(m->object().position(), game.position()); };
        if (one->defId() == Rock && (!rock || away(one) < away(rock))) rock = one;
    }
    ASSERT_TRUE(rock);
    const float reach = game.player().attackDistance + rock->BodyRadius();
    const std::string nearer = tr("s_outofreach", GameConfig::getMonsterInfo(Rock)->name);
    const struct {
        float away;
        bool struck;
    } cases[] = {{reach - 0.3f, true}, {reach + 0.2f, false}, {reach + 1.0f, false}};
    for (const auto [away, struck] : cases) {
        game.player().setPosAndRotate(rock->object().position() - Forward * away, {0, 0, 0});
        game.wait(4.5f);  // what was said of the last swing has gone
        const int before = rock->hp;
        game.tap("attackjoy");
        game.waitFor("the swing's end", [&] { return game.player().AnimState() == EPS_IDLE; });
        EXPECT_EQ(rock->hp < before, struck) << away << " m off";
        EXPECT_EQ(game.shows(nearer), !struck) << away << " m off";
        rock->hp = rock->maxHp();
    }
    game.screenshot("stones_rock_out_of_reach");
}

TEST(Stones, NoScenerySmallerThanAKneeIsDrawnAsLumpsOfStone) {
    constexpr float Knee = 0.5f, MostLumps = 0.01f;
    Playtest game = Playtest::newGame({.map = Camp});
    game.wait(1);
    std::vector<std::string> lumpy;
    for (const Ref<MeshRenderer> renderer : Scenes::findComponents<MeshRenderer>()) {
        Object& object = renderer->object();
        if (!renderer->mesh() || object.getInParents<MonsterBase>() || object.getInParents<Collider>()) continue;
        if (renderer->bounds().size().y > Knee) continue;
        // Nobody seeks stones indoors.
        const Vec3 foot = renderer->bounds().center();
        if (Physics::raycast(foot, {0, 1, 0}, 10, Layers::mask({"roof"}), Triggers::Ignore)) continue;
        const float lumps = lumpsOfStone(*renderer);
        if (lumps > MostLumps)
            lumpy.push_back(
                fmt::format("{} at {}, {}: {:.2f} m²", object.name(), object.position().x, object.position().z, lumps));
    }
    EXPECT_THAT(lumpy, testing::IsEmpty());
}

}  // namespace
}  // namespace test
