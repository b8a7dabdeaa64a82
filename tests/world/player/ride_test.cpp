/*
 * Rides a motorbike built from a one-row table: mounting, speed, steering, slopes, collisions,
 * fuel and the ways a ride ends. Mounting and getting off are asked for by game messages and
 * finish some frames later, so the tests wait for the animation state before they go on. The ride
 * shows in several places that have to agree: the player's state, the ride flag in the game's
 * data, the bike object and the stored record of the parked bike.
 */
#include "engine/runtime/input.h"
#include "engine/runtime/scenes.h"
#include "foundation/game_message.h"
#include "support/app/player_test.h"
#include "support/core/event_log.h"
#include "support/core/tables.h"
#include "support/scenery.h"
#include "world/creatures/monster.h"
#include "world/map/map_grid_manage.h"
#include "world/map/operation_icon_control.h"
#include "world/player/player_ride_control.h"

namespace test {
using namespace game;

/// A bike with a full tank stands at the origin, facing +z, and the player on its right.
class Ride : public PlayerTest {
protected:
    static constexpr int Bike = 1;

    void SetUp() override {
        PlayerTest::SetUp();
        loadTable("objs", R"(
            id,mapsrc,src,type,param_array,sx,sy,sz,ccy,csx,csy,csz
            1,1,90,motorbike,0,1,1,1,1,3,2,3.2
        )");
        // The table must be loaded first, since the row for the bike is read from it here.
        MapGridManage::inst().addObjectSet(std::make_shared<MapObjectSetObj>(*GameConfig::getMapObjInfo(Bike)), true);
        fuel() = GameConfig::motorOilMax;
        player->setPosAndRotate({1.2f, 0, 0}, {0, 270, 0});
        // The bike can be mounted only once its icon is in reach, which takes some frames after
        // the player has been placed.
        ASSERT_TRUE(runUntil([] { return bool(OperationIconControl::FirstIcon()); }, 2));
    }
    // A reference into the bike's stored data, so that assigning to it fills or empties the tank.
    int& fuel() { return data.getOPIconData(Bike, true)->m_param[0]; }
    Ref<Object> bike() const { return player->object().get<PlayerRideControl>()->bike(); }
    void mount() {
        GameMessage::inst().dispatchEvent(GameMessage::EventMotorbikeGeton);
        ASSERT_TRUE(reaches(EPS_MOTORBIKE_IDLE));
    }
    /// The way covered in the second after two spent gathering speed.
    Vec3 cruise(Vec2 keys) {
        Input::setAxes(keys);
        runSeconds(2);
        const Vec3 from = position();
        runSeconds(1);
        const Vec3 covered = position() - from;
        // Letting go and waiting a second brings the bike to rest, so the next call starts from a
        // standstill and positions read afterwards hold.
        Input::setAxes({});
        runSeconds(1);
        return covered;
    }
    static void wall(Vec3 center, Vec3 size) {
        makeBox("wall", center, size)->object().setLayer(GameConfig::Layer_wall);
    }
};

TEST_F(Ride, MountsDrivesAndParksWhereHeGetsOff) {
    mount();
    EXPECT_TRUE(data.isRide());
    EXPECT_THAT(position(), isNear({}, 0.05f));
    EXPECT_THAT(cruise({0, 1}), isNear({0, 0, 8.5f}, 0.3f));
    EXPECT_LT(fuel(), GameConfig::motorOilMax);
    const Vec3 stop = position();
    runSeconds(1);
    EXPECT_THAT(position(), isNear(stop, 0.01f));

    // The wall spans x from -1.05 to -0.75 beside the bike and shuts off its left, so the side to
    // get off must be 1, the right.
    wall(stop + Vec3{-0.9f, 1, 0}, {0.3f, 2, 4});
    EXPECT_EQ(player->checkRideGetOff(), 1);
    // The log has to exist before the message goes out in order to catch the answer.
    EventLog events{GameMessage::EventMotorbikeGetoffed};
    GameMessage::inst().dispatchEvent(GameMessage::EventMotorbikeGetoff);
    ASSERT_TRUE(reaches(EPS_IDLE));
    EXPECT_EQ(events.take().size(), 1);
    EXPECT_THAT(position(), isNear(stop + Right * 0.7f, 0.05f));
    EXPECT_FALSE(data.isRide());
    // The bike's record has moved from the origin to where he left it, and the next mount starts
    // from there.
    EXPECT_THAT(data.getOPIconData(Bike, false)->position(), isNear(stop, 0.05f));

    ASSERT_TRUE(runUntil([] { return bool(OperationIconControl::FirstIcon()); }, 2));
    mount();
    EXPECT_THAT(cruise({0, -1}), isNear({0, 0, -4}, 0.3f));
}

TEST_F(Ride, SteersWithoutLosingSpeedAndTheOtherWayInReverse) {
    mount();
    // In the measured second the bike turns 45 degrees along an arc of about 8.5 units. The radius
    // is then 8.5 / 0.785 = 10.8 and the straight line between the ends 2 * 10.8 * sin(22.5°) =
    // 8.3, so the full speed is kept.
    EXPECT_NEAR(glm::length(cruise({1, 1})), 8.3f, 0.4f);
    // Three seconds of steering at 45 degrees a second make 135; the same time in reverse with the
    // same key turns it back to 0.
    EXPECT_NEAR(bike()->eulerAngles().y, 135, 3);
    cruise({1, -1});
    EXPECT_NEAR(deltaAngle(0, bike()->eulerAngles().y), 0, 3);
}

TEST_F(Ride, ClimbsASlopeRestsOnItAndIsStoppedByAWall) {
    // Tilted by 12 degrees, the ramp's top lies about 0.76 below zero at the origin and comes
    // through it near z = 3.6, so the bike starts on the flat and meets the slope without a step.
    makeBox("ramp", {0, 0, 6}, {6, 1, 60}, {-12, 0, 0})->object().setLayer(GameConfig::Layer_ground);
    wall({0, 5, 25}, {6, 10, 0.3f});
    mount();
    holdKeys({0, 1}, 1.8f);
    runSeconds(1);
    const Vec3 halfway = position();
    EXPECT_GT(halfway.y, 0.5f);
    runSeconds(2);
    // With no keys held, the bike must not roll back down.
    EXPECT_THAT(position(), isNear(halfway, 0.1f));

    holdKeys({0, 1}, 6);
    // The wall's near face is at 25 - 0.15 = 24.85, and the bike's centre stops one unit short of
    // it.
    EXPECT_NEAR(position().z, 23.85f, 0.2f);
    EXPECT_NEAR(position().y, 4.5f, 0.4f);
}

TEST_F(Ride, CrawlsOnAnEmptyTank) {
    fuel() = 0;
    mount();
    // A fifth of the 8.5 reached with a full tank.
    EXPECT_NEAR(cruise({0, 1}).z, 1.7f, 0.2f);
}

TEST_F(Ride, ShovesAHunterOutOfTheWay) {
    // With so little speed and view the hunter hardly moves by himself, so a shift of more than
    // half a unit comes from the bike.
    loadTable("mon", R"(
        id,src,speed,ai,view,hp
        1,105,0.1,4,0.1,500
    )");
    mount();
    const Ref<MonsterBase> hunter = Monster::create(1, {0, 0, 7}, {});
    ASSERT_TRUE(hunter);
    holdKeys({0, 1}, 3);
    EXPECT_LT(hunter->hp, hunter->maxHp());
    EXPECT_GT(glm::distance(hunter->object().position(), Vec3{0, 0, 7}), 0.5f);
}

TEST_F(Ride, MountsFromTheNearerSide) {
    const struct {
        float x;
        EnumPlayerState mounting;
    } sides[] = {{1.2f, EPS_MOTORBIKE_GETON_R}, {-1.2f, EPS_MOTORBIKE_GETON_L}};
    for (const auto& [x, mounting] : sides) {
        player->setPosAndRotate({x, 0, 0}, {0, 90, 0});
        ASSERT_TRUE(runUntil([] { return bool(OperationIconControl::FirstIcon()); }, 2));
        GameMessage::inst().dispatchEvent(GameMessage::EventMotorbikeGeton);
        // Two frames are enough to enter the mounting state and too few to reach the saddle, which
        // would hide the side he used.
        runFrames(2);
        EXPECT_EQ(player->AnimState(), mounting) << x;
        const Ref<Object> point = bike()->find(mounting == EPS_MOTORBIKE_GETON_R ? "point_r" : "point_l");
        // Multiplying by x makes one check serve both sides: on the left the dot product and x are
        // both negative, and their product is positive.
        EXPECT_GT(glm::dot(point->position() - bike()->position(), bike()->right()) * x, 0) << "on his side";
        ASSERT_TRUE(reaches(EPS_MOTORBIKE_IDLE));
        // He gets off on the side he came from, leaving the bike ready for the next round.
        GameMessage::inst().dispatchEvent(GameMessage::EventMotorbikeGetoff, x > 0 ? 1 : -1);
        ASSERT_TRUE(reaches(EPS_IDLE));
        runSeconds(0.5f);
    }
}

TEST_F(Ride, DoesNotBeginWithNoMountPointInReach) {
    EventLog events{GameMessage::EventMotorbikeGetoffed};
    const Ref<OperationIconControl> parked = OperationIconControl::FirstIcon();
    // Both points are moved 20 units away, while the icon itself stays in reach.
    for (const char* point : {"point_l", "point_r"}) parked->object().find(point)->setLocalPosition({20, 0, 0});
    GameMessage::inst().dispatchEvent(GameMessage::EventMotorbikeGeton);
    runFrames(3);
    EXPECT_EQ(player->AnimState(), EPS_IDLE);
    EXPECT_FALSE(data.isRide());
    EXPECT_TRUE(parked);
    // The end of the ride is announced although it never began, so that whoever reacted to the
    // request to mount can go back.
    EXPECT_EQ(events.take().size(), 1) << "the camera and the main screen are told";
}

TEST_F(Ride, OutlastsAChangeOfGearButNotTheRidersDeath) {
    mount();
    // The coat swaps the player's whole model, which the ride has to survive.
    for (int item : {Coat, Axe}) data.setEquipmentItem(give(item)->id);
    holdKeys({0, 1}, 1);
    EXPECT_TRUE(player->isRide());
    EXPECT_GT(position().z, 1);

    player->kill();
    runFrames(3);
    EXPECT_EQ(player->AnimState(), EPS_DIE);
    EXPECT_FALSE(bike());
    EXPECT_FALSE(data.isRide());
}

}  // namespace test
