/*
 * Checks where the camera rigs stand and look: the rolling rig that follows the player and can be
 * dragged, reset, shaken or put behind a bike, and the fixed one that changes its place under a
 * roof. The rig sits at the player's position and the eye is its child, so the eye's local
 * position tells the view and the rig's yaw the direction. Most changes arrive as game messages
 * and blend over about a second.
 */
#include "core/state/game_data.h"
#include "engine/render/particle_system.h"
#include "foundation/game_message.h"
#include "support/core/shipped_content.h"
#include "support/frames.h"
#include "support/scenery.h"
#include "world/view/camera_control.h"
#include "world/view/camera_control_roll.h"
#include "world/view/dont_block_the_view.h"

namespace game {
namespace {

using namespace test;

struct CameraRigs : testing::Test {
    static constexpr Vec3 Normal{0, 8, -6}, High{0, 9, -7}, Place{3, 0.5f, 4};

    Ref<Object> player = Object::create("player"), rig = Object::create("rig"), eye = Object::create("eye", rig);

    // The player is placed and given to the rig before the first frame, so the rig starts at him
    // instead of travelling there. Scene objects that a rig relies on must be created before this
    // call.
    template <class Rig = CameraControlRoll>
    Ref<Rig> mount() {
        player->setPosition(Place);
        eye->add<Camera>();
        const Ref<Rig> control = rig->add<Rig>();
        control->playerTarget = player;
        runFrames();
        return control;
    }
    static void raise(int id, const EventData& data = {}) { GameMessage::inst().dispatchEvent(id, data); }
    float yaw() const { return rig->eulerAngles().y; }
};

TEST_F(CameraRigs, ADragTurnsTheViewAndStopsItsReset) {
    const auto control = mount();
    EXPECT_THAT(eye->position(), isNear(Place + Normal));
    control->slider(300);
    // A drag turns 0.4 degrees per unit: 300 * 0.4 = 120.
    EXPECT_NEAR(yaw(), 120, 0.01);

    control->Reset();
    runSeconds(0.3f);
    // Even a drag of no length ends the reset, so the yaw stays where it was on its way from 120
    // to 45.
    control->slider(0);
    const float stopped = yaw();
    runSeconds(1);
    EXPECT_NEAR(yaw(), stopped, 0.01);
    EXPECT_GT(stopped, 50);

    control->Reset();
    runSeconds(1.1f);
    EXPECT_NEAR(yaw(), 45, 0.01);
}

TEST_F(CameraRigs, RidingBlendsToTheHighViewBehindTheBikeAndBack) {
    mount();
    player->setEulerAngles({0, 80, 0});
    raise(GameMessage::EventMotorbikeGeton);
    runSeconds(0.5f);
    // Half of the blend's second has passed, and the yaw is halfway from 0 to the bike's 80.
    EXPECT_NEAR(yaw(), 40, 0.1);
    runSeconds(0.6f);
    EXPECT_THAT(eye->localPosition(), isNear(High));

    raise(GameMessage::EventMotorbikeGetoff);
    runSeconds(0.5f);
    raise(GameMessage::EventMotorbikeGetoffed);
    // The player turns away once he is off, and the view must not follow him any more.
    player->setEulerAngles({});
    runSeconds(0.6f);
    EXPECT_THAT(eye->localPosition(), isNear(Normal));
    EXPECT_NEAR(yaw(), 80, 0.1) << "left as the bike turned it";

    GameData::inst().setViewHigh(1);
    raise(GameMessage::EventViewHighChange);
    // No frame is run here: a change of the setting moves the eye at once, without a blend.
    EXPECT_THAT(eye->localPosition(), isNear(High));
}

TEST_F(CameraRigs, AKickReplacesAShakeAndDiesAway) {
    mount();
    raise(GameMessage::EventSceneShock, {0.5f, 600});
    runFrames(2);
    EXPECT_GT(rig->position().y, Place.y);

    raise(GameMessage::EventSceneShock1, {-Forward, 0.1f});
    runFrames(3);
    // Three frames in, the kick stands at half of its 0.1. The comparison covers height too, so
    // nothing may be left of the upward shake.
    EXPECT_THAT(rig->position(), isNear(Place - Forward * 0.05f, 0.02f));
    runFrames(5);
    EXPECT_THAT(rig->position(), isNear(Place));
}

TEST_F(CameraRigs, RainAndSnowRideOnTheRig) {
    using enum enumWeatherType;
    launchShippedContent();
    mount();
    // The cases run on one rig, so each weather has to clear away the one before; a leftover
    // system could be found first and give the old rate.
    for (auto [weather, rate] : {std::pair{lightrain, 240}, {heavysnow, 400}, {lightsnow, 240}, {sunny, 0}}) {
        GameData::inst().playerData.m_weather = weather;
        raise(GameMessage::EventWeatherChanged);
        runSeconds(1);
        const Ref<ParticleSystem> particles = rig->getInChildren<ParticleSystem>();
        // Clear weather may have no particle system at all, which counts as a rate of 0.
        EXPECT_EQ(particles ? particles->rate : 0, rate);
    }
}

TEST_F(CameraRigs, TheFixedRigChangesItsViewUnderARoof) {
    // The fixed rig takes its two offsets from these named objects, measured from the player: the
    // first in the open, the second under a roof.
    Object::create("CameraPos0")->setPosition(Place + High);
    Object::create("CameraPos1")->setPosition(Place + Up * 5.0f);
    player->add<DontBlockTheView>();
    mount<CameraControl>();
    EXPECT_THAT(rig->position(), isNear(Place + High));

    makeBox("roof", Place + Up * 3.0f, {4, 0.2f, 4})->object().setLayer(Layers::number("roof"));
    runSeconds(1);
    EXPECT_THAT(rig->position(), isNear(Place + Up * 5.0f));

    GameMessage::inst().dispatchEvent(GameMessage::EventLoadMapBegin);
    // The 4 by 4 roof is far behind him now, yet the view from below it stays until loading ends.
    player->setPosition(Place + Forward * 20.0f);
    runSeconds(1);
    EXPECT_THAT(rig->position(), isNear(player->position() + Up * 5.0f)) << "roofs are ignored while a map loads";
    GameMessage::inst().dispatchEvent(GameMessage::EventLoadMapEnd);
    runSeconds(1);
    EXPECT_THAT(rig->position(), isNear(player->position() + High));
}

}  // namespace
}  // namespace game
