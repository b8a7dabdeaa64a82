#include <gmock/gmock.h>

#include <algorithm>

#include <fmt/format.h>

#include "core/config/game_config.h"
#include "support/app/playtest.h"
#include "support/ui_driver.h"
#include "world/creatures/npc_control.h"
#include "world/map/operation_icon_control.h"
#include "world/map/registry.h"
#include "world/player/player_control.h"
#include "world/view/camera_control_roll.h"

namespace test {
namespace {

using namespace game;

constexpr int Camp = 1, CampBench = 1002, LinLan = 2;

// As a newcomer met it at the camp: he stood against the right end of the workbench, on the camera's side, with 林岚
// a step behind him, and only her talk button showed; a step on brought the bench's. A person near him does not keep
// back what his figure is drawn against: walking at the bench from the camera's side, straight, aslant or along it,
// its button comes where it comes when he is alone.
TEST(BesideAPerson, WhatHeWalksAtAnswersHimWhereItDoesWhenHeIsAlone) {
    constexpr float Start = 4, Slack = 0.05f, Walk = 4;
    Playtest game = Playtest::newGame({.map = Camp});
    GameData::inst().lockAllItem(false);
    const MapObjInfo& row = *GameConfig::getMapObjInfo(CampBench);
    const Vec3 site(row.x, row.y, row.z);
    game.teleport(site - flat(CameraControlRoll::inst()->object().forward()) * 6.f);
    game.wait(1);
    game.readGuide();
    const Ref<OperationIconControl> point = findLive(OperationIconControl::mInstances, CampBench);
    const Ref<NPCControl> person = NPCControl::find(LinLan);
    ASSERT_TRUE(point && person);
    const Vec3 toCamera = glm::normalize(-flat(Camera::main()->object().forward()));
    std::vector<std::string> late;
    int checked = 0;
    for (const float aslant : {-90.f, -60.f, -30.f, 0.f, 30.f, 60.f, 90.f}) {
        const Vec3 way = turnAbout(Up, aslant) * toCamera, across = normalized(Vec3(way.z, 0, -way.x));
        float alone = -1;
        for (const bool accompanied : {false, true}) {
            const Vec3 spot = site + way * Start;
            game.player().setPosAndRotate(spot, toEuler(lookRotation(-way)));
            const auto keepBeside = [&] {
                // A step behind him and to his side, where her talk reaches him all along.
                person->object().setPosition(accompanied ? game.position() + way * 0.9f + across * 0.9f
                                                         : site + toCamera * 12.f + across * 8.f);
            };
            keepBeside();
            game.wait(0.3f);
            const auto along = [&] { return glm::dot(flat(game.position() - site), way); };
            float shown = -1;
            bool talked = false;
            game.steer(-way, Walk, [&] {
                keepBeside();
                talked = talked || std::ranges::any_of(OperationIconControl::enterList, [](const auto& one) {
                             return one && one->type == OperationIconType::npc;
                         });
                if (shown < 0 && std::ranges::count(OperationIconControl::enterList, point) > 0) shown = along();
            });
            if (!accompanied) {
                alone = shown;
                continue;
            }
            if (alone < 0) continue;
            ++checked;
            EXPECT_TRUE(talked) << aslant;
            if (shown < alone - Slack)
                late.push_back(
                    fmt::format("from {}° off the camera's side: alone, button {:.2f} m from its middle; "
                                "with her beside him, {:.2f} m",
                                aslant, alone, shown));
        }
    }
    EXPECT_GE(checked, 5);
    EXPECT_THAT(late, testing::IsEmpty());
}

}  // namespace
}  // namespace test
