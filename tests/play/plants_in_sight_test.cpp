#include <set>

#include "core/config/game_config.h"
#include "engine/render/camera.h"
#include "engine/runtime/application.h"
#include "fight_test.h"

namespace test::fight {
namespace {

/// The two points of herbs in the fenced yard behind the clinic.
constexpr int YardPoints[] = {442, 456};

bool isPlant(const MonsterBase& one) { return one.isPlant(); }

/// Whether the camera draws that spot of the ground, or the leaves just above it, on the screen.
bool drawn(Vec3 spot) {
    const Vec2 screen = Application::screenSize();
    for (const float height : {0.0f, 0.5f}) {
        const Vec3 point = Camera::main()->worldToScreenPoint(spot + Up * height);
        if (point.z > 0 && point.x >= 0 && point.y >= 0 && point.x <= screen.x && point.y <= screen.y) return true;
    }
    return false;
}

/// Whether the camera shows any of the square over which a point scatters what it makes.
bool showsAnyOf(const MonGenInfo& point) {
    const float edge = point.range + 0.5f;
    for (const float x : {-edge, 0.0f, edge}) {
        for (const float z : {-edge, 0.0f, edge}) {
            if (drawn({point.x + x, point.y, point.z + z})) return true;
        }
    }
    return false;
}

/// Plants that are made while he plays: the first one drawn on the screen the moment it is made, with how far from him.
class PlantsWatch {
public:
    PlantsWatch() { known_ = all(); }

    /// Looks at this frame; answers whether a plant has come up in sight.
    bool look(Vec3 player) {
        const std::set<const MonsterBase*> now = all();
        for (const Ref<MonsterBase>& plant : living(isPlant)) {
            if (known_.contains(plant.get()) || !drawn(plant->object().position())) continue;
            seen = format("a plant of point {0} came up on the screen {1:0.0} m from him", plant->MonID,
                          distanceOnGround(plant->object().position(), player));
        }
        known_ = now;
        return !seen.empty();
    }

    std::string seen;

private:
    static std::set<const MonsterBase*> all() {
        std::set<const MonsterBase*> plants;
        for (const Ref<MonsterBase>& plant : living(isPlant)) plants.insert(plant.get());
        return plants;
    }

    std::set<const MonsterBase*> known_;
};

using PlantsInSight = FightTest;

// Behind the clinic a newcomer who had picked the yard's herbs days before stood among them in the afternoon rain: one
// bush was drawn round him, and a step later six, on ground that had lain empty on the screen the moment before. What
// grows again does so where he does not look, and is there when he looks again.
TEST_F(PlantsInSight, GrowBackBehindTheClinicOnlyWhereHeDoesNotSeeThem) {
    game.travelTo(Town);
    const auto inTheYard = [](const MonsterBase& one) {
        return one.isPlant() && std::ranges::find(YardPoints, one.MonID) != std::end(YardPoints);
    };
    game.teleport({-34, game.position().y, 19.5f});
    game.waitFor("the yard's plants", [&] { return !living(inTheYard).empty(); });
    game.wait(1);
    const int grown = data.getGameTime();
    const std::size_t all = living(inTheYard).size();
    for (const Ref<MonsterBase> plant : living(inTheYard)) {
        game.use(plant->object());
        game.waitForPanel(UIPanelType::Pick);
        game.tap("btn_pickall");
        game.wait(0.3f);
    }
    ASSERT_THAT(living(inTheYard), testing::IsEmpty());

    // He comes back to the yard two days on, as they are about to grow again, and stands there looking at it.
    const int regrowth = GameConfig::getMonGenInfo(YardPoints[0])->interval;
    game.skipMinutes(grown + regrowth - 3 - data.getGameTime());
    for (const Ref<MonsterBase> hunter : living(&MonsterBase::isAttacker)) hunter->kill();
    data.playerData.hp = game.player().hp = game.player().maxHp();
    for (const int id : YardPoints) ASSERT_TRUE(showsAnyOf(*GameConfig::getMonGenInfo(id))) << id;
    game.screenshot("plants_in_sight_before");
    PlantsWatch watch;
    EXPECT_FALSE(runUntil([&] { return watch.look(game.position()); }, 12)) << watch.seen;
    game.screenshot("plants_in_sight_after");
    EXPECT_THAT(living(inTheYard), testing::IsEmpty()) << "nothing grows while he looks";

    // He walks off up the screen, out of the yard, far enough that the camera shows none of the yard, and there they
    // grow, unseen.
    const Vec3 yard{-33, game.position().y, 20}, away = glm::normalize(flat(Camera::main()->object().forward()));
    game.walkUntil(yard + away * 16.0f, [&] {
        watch.look(game.position());
        return false;
    });
    const auto yardOutOfSight = [] {
        return std::ranges::none_of(YardPoints, [](int id) { return showsAnyOf(*GameConfig::getMonGenInfo(id)); });
    };
    ASSERT_TRUE(runUntil(yardOutOfSight, 3));
    EXPECT_TRUE(runUntil(
        [&] {
            watch.look(game.position());
            return living(inTheYard).size() == all;
        },
        3))
        << living(inTheYard).size() << " of " << all << " herb plants grew again";
    EXPECT_TRUE(watch.seen.empty()) << watch.seen;

    // Back at the yard, they are there.
    game.walkTo(yard);
    game.screenshot("plants_in_sight_back");
    EXPECT_EQ(living(inTheYard).size(), all);
    EXPECT_TRUE(watch.seen.empty()) << watch.seen;
}

// A point of plants fills as he comes near it, before the screen shows any of it, so that what he walks up to he
// finds there and never sees come up: from every side, with the near view and with the far one. With the far view
// they came up on the screen's edge 13.9 to 14.3 m from him, from three sides of eight.
TEST_F(PlantsInSight, AreThereWhenHeWalksUpToThemFromAnySideNearOrFar) {
    constexpr float Sides = 8;
    game.travelTo(Town);
    const MonGenInfo& east = *GameConfig::getMonGenInfo(402);  // the far side of the town
    const Vec3 far{east.x, game.position().y, east.z};
    const auto inTheYard = [](const MonsterBase& one) {
        return one.isPlant() && std::ranges::find(YardPoints, one.MonID) != std::end(YardPoints);
    };
    const Vec3 yard{-33, far.y, 20};
    ASSERT_GT(distanceOnGround(far, yard), 40);
    game.teleport(yard);
    game.waitFor("the yard's plants", [&] { return !living(inTheYard).empty(); });
    const std::size_t all = living(inTheYard).size();
    std::vector<std::string> faults;
    int walks = 0;
    for (const char* view : {"toggle_low", "toggle_high"}) {
        game.tap("btn_setup");
        game.tap(view);
        game.tap("btn_return");
        for (float side = 0; side < Sides; ++side) {
            const Vec3 way = turnAbout(Up, 360 * side / Sides) * Forward;
            for (const float from : {30.0f, 27.0f}) {
                // Off to the far side of the town, until what grew in the yard has been taken away, then to where he
                // sets out.
                game.teleport(far);
                for (const Ref<MonsterBase> hunter : living(&MonsterBase::isAttacker)) hunter->kill();
                data.playerData.hp = game.player().hp = game.player().maxHp();
                ASSERT_TRUE(runUntil([&] { return living(inTheYard).empty(); }, 15));
                game.teleport(yard + way * from);
                PlantsWatch watch;
                try {
                    game.walkUntil(yard, [&] {
                        watch.look(game.position());
                        return distanceOnGround(game.position(), yard) < 3;
                    });
                } catch (const std::exception&) {
                    continue;  // no way in from there
                }
                ++walks;
                game.wait(0.5f);
                watch.look(game.position());
                if (!watch.seen.empty()) faults.push_back(format("{0} from {1}: {2}", view, side, watch.seen));
                if (living(inTheYard).size() != all)
                    faults.push_back(format("{0} from {1}: {2} of {3} plants there as he comes", view, side,
                                            living(inTheYard).size(), all));
                break;
            }
        }
    }
    EXPECT_GE(walks, 10);
    EXPECT_THAT(faults, testing::IsEmpty());
}

}  // namespace
}  // namespace test::fight
