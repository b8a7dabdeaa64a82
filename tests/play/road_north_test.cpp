#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/app/playtest.h"
#include "support/ui_driver.h"
#include "ui/hud/panel_main.h"
#include "world/map/operation_icon_control.h"

namespace test {
namespace {

using namespace game;

/// The road north out of the camp, as its map draws it: from the fire, round the well, past the lodge, out at the
/// stockade's north-west corner, and up to the way into the woods.
const Vec3 RoadNorth[] = {{-2, 0, 2},   {-9, 0, 3.5}, {-11, 0, 9},  {-12, 0, 22},
                          {-16, 0, 34}, {-11, 0, 46}, {-10, 0, 54}, {-10, 0, 60}};

// A newcomer read the camp's map, which draws the road to the woods leaving the stockade at its north-west corner,
// walked there from inside and was stopped by the stakes; another found the gap only by walking along them. One who
// holds the stick along the road that the map draws, bend by bend, walks out of the camp and up to the way into the
// woods, whose button then shows.
TEST(RoadNorth, FollowedAsTheMapDrawsItLeadsOutOfTheCampToTheWoods) {
    constexpr float Near = 0.8f, Leg = 12;
    Playtest game = Playtest::newGame({.map = 1});
    game.clearCreatures();
    game.teleport(RoadNorth[0] + Vec3(0, game.position().y, 0));
    game.wait(0.5f);
    std::vector<std::string> held;
    for (std::size_t bend = 1; bend < std::size(RoadNorth); ++bend) {
        const Vec3 to = RoadNorth[bend];
        const auto left = [&] { return glm::length(flat(to - game.position())); };
        for (const double end = Time::realNow() + Leg; left() > Near && Time::realNow() < end;)
            game.steer(glm::normalize(flat(to - game.position())), 0.1f);
        if (left() > Near)
            held.push_back(format("short of bend {0} ({1}, {2}) by {3:0.0} m, at ({4:0.0}, {5:0.0})", bend, to.x, to.z,
                                  left(), game.position().x, game.position().z));
        if (left() > Near) break;
    }
    const Ref<OperationIconControl> first = PanelMain::offeredOn(0);
    if (held.empty() && !(first && first->type == OperationIconType::mapGate && isShown("btn_opbtn0")))
        held.push_back("at the road's end the way into the woods offers no button");
    std::string listed;
    for (const std::string& one : held) listed += "\n" + one;
    EXPECT_TRUE(held.empty()) << listed;
}

}  // namespace
}  // namespace test
