#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/config/game_config.h"
#include "engine/physics/collider.h"
#include "engine/runtime/scenes.h"
#include "support/app/playtest.h"
#include "world/map/operation_icon_control.h"
#include "world/map/registry.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

/// The fires with seats beside them, of the camp, the old farm and the woods.
constexpr int SeatedFires[] = {1001, 2003, 3001, 3040};

/// The sides of a fire that its seats lie along: the way out from its middle across each seat.
std::vector<Vec3> seatSides(Vec3 fire) {
    std::vector<Vec3> sides;
    for (const Ref<Collider> collider : Scenes::findComponents<Collider>()) {
        if (!collider->isLive() || collider->isTrigger() || collider->object().name() != "seat") continue;
        const Vec3 at = flat(collider->object().position() - fire);
        if (std::abs(at.z) < 0.5f && std::abs(at.x) < 2 && std::abs(at.x) > 0.5f)
            sides.push_back({at.x < 0 ? -1 : 1, 0, 0});
    }
    return sides;
}

// A newcomer came at the camp's fire from beyond a seat and stood against the log with no button for the fire; half a
// second more pushing, with his body already against it, brought it. The seats lie along the sides of the fire's reach,
// and against a seat he stood 0.05 m inside it. Walked at by the stick across a seat, from before its middle or its
// ends, the fire's button comes up at least a short step before he stops at the seat, as at the ring from its open
// sides.
TEST(FireSeats, TheFiresButtonComesAStepBeforeHeStopsAtASeat) {
    constexpr float Start = 4, Walk = 3, Step = 0.5f;
    Playtest game = Playtest::newGame({.map = 1, .people = false});
    std::vector<std::string> short_;
    int walks = 0;
    for (const int id : SeatedFires) {
        const MapObjInfo& row = *GameConfig::getMapObjInfo(id);
        if (row.mapsrc != GameData::inst().playerData.map) game.travelTo(row.mapsrc);
        game.clearCreatures();
        const Vec3 site(row.x, game.position().y, row.z);
        game.teleport(site + Vec3(0, 0, 6));
        game.wait(1);
        game.readGuide();
        const Ref<OperationIconControl> fire = findLive(OperationIconControl::mInstances, id);
        ASSERT_TRUE(fire) << id;
        const auto inReach = [&] { return std::ranges::count(OperationIconControl::enterList, fire) > 0; };
        const std::vector<Vec3> sides = seatSides(site);
        ASSERT_FALSE(sides.empty()) << id;
        for (const Vec3& out : sides) {
            for (const float along : {-0.9f, -0.45f, 0.f, 0.45f, 0.9f}) {
                const Vec3 from = site + out * Start + Vec3(0, 0, along);
                game.player().setPosAndRotate(from, toEuler(lookRotation(-out)));
                game.wait(0.3f);
                const auto outFrom = [&] { return glm::dot(flat(game.position() - site), out); };
                float shown = inReach() ? outFrom() : -1;
                game.steer(-out, Walk, [&] {
                    if (shown < 0 && inReach()) shown = outFrom();
                });
                ++walks;
                if (const float stopped = outFrom(); shown - stopped < Step)
                    short_.push_back(
                        format("fire {0} across its seat at x {1}, {2} m along it: button at {3:0.00} m, "
                               "stopped at {4:0.00} m",
                               id, out.x, along, shown, stopped));
            }
        }
    }
    ASSERT_GE(walks, 25);
    EXPECT_TRUE(short_.empty()) << short_.size() << " of " << walks << " walks:\n"
                                << fmt::format("{}", fmt::join(short_, "\n"));
}

}  // namespace
}  // namespace test
