/*
 * Checks how spawn points fill, remember, refill and run dry, on a small mongen table. The spawner
 * is a plain member here, so the tests drive it by hand: enter plays a change of map, and run
 * calls update before the frames of each step. Time has two clocks: run passes frames, while
 * refills are brought on by adding to playerData.gameTime. Results are read from the shared
 * MonsterList, filtered by the point's id.
 */
#include "world/creatures/monster_manage.h"

#include "creature_test.h"

namespace test {
namespace {

class Spawner : public CreatureTest {
protected:
    void SetUp() override {
        CreatureTest::SetUp();
        loadTable("mongen", R"(
            id,type,active,mapId,monsterId,x,y,z,rotationY,range,count,interval
            101,0,1,1,10,0,0,20,-1,2,5,60
            201,1,1,2,10,0,0,8,90,2,2,60
            202,0,0,2,10,8,0,0,0,0,1,60
            203,2,1,2,10,-8,0,0,0,0,1,9999
            401,5,0,4,4,0,0,0,0,0,0,0
            100000000,1,0,0,10,0,0,0,0,2,3,0
        )");
    }

    void enter(int map) {
        // Saving comes before the creatures are destroyed, so the old map is recorded while its
        // survivors still stand.
        spawner.save(true);
        MonsterBase::destroyAll();
        data.playerData.map = map;
        spawner.load(map);
        spawner.start();
        run(0.2f);
    }
    void run(float seconds) {
        // Rounding keeps a quotient that falls just short of a whole number from losing a frame.
        for (int frame = 0; frame < roundToInt(seconds / FrameSeconds); ++frame) {
            spawner.update();
            runFrames();
        }
    }
    static std::vector<Ref<MonsterBase>> living(int point) {
        // This is a copy: filtering leaves the shared list alone, and callers may kill while they
        // loop over the result.
        auto found = MonsterBase::MonsterList;
        std::erase_if(found, [&](Ref<MonsterBase> one) { return one->isDead() || one->MonID != point; });
        return found;
    }
    void slay(int point, std::size_t count) {
        // The list is fetched anew for each blow because the dead drop out of it; at(0) throws if
        // fewer than count are left.
        for (std::size_t index = 0; index < count; ++index) living(point).at(0)->damage(999, player);
        run(0.2f);
    }
    void standAt(float z) { player->object().setPosition({0, 0, z}); }

    MonsterManage spawner;
};

// The point lies at z = 20: from the origin it stays empty, from 5.1 the player is 14.9 away and
// it fills. The option stretches the interval of 60 to 120, so 119 leaves two and one more brings
// back five.
TEST_F(Spawner, PointFillsNearAPlayerAndRefillsInTime) {
    constexpr int Double = 1;
    data.setGameOption(GameOptionType::mon_gen, Double);
    enter(1);
    EXPECT_EQ(living(101).size(), 0u);
    standAt(5.1f);
    run(0.2f);
    EXPECT_EQ(living(101).size(), 5u);

    slay(101, 3);
    data.playerData.gameTime += 119;
    run(0.2f);
    EXPECT_EQ(living(101).size(), 2u);
    data.playerData.gameTime += 1;
    run(0.2f);
    EXPECT_EQ(living(101).size(), 5u);
}

// Two of five are slain, and a round trip through map 3 must bring back three, not a full point.
// Once the interval of 60 has passed, saving drops the record, as a full point needs none.
TEST_F(Spawner, SurvivorsAreRememberedUntilTheRefillIsDue) {
    standAt(12);
    enter(1);
    slay(101, 2);
    enter(3);
    enter(1);
    EXPECT_EQ(living(101).size(), 3u);

    data.playerData.gameTime += 60;
    spawner.save(false);
    EXPECT_FALSE(data.monGenData().contains(101));
}

TEST_F(Spawner, AbandonedCreaturesGoWithoutLootAndComeBack) {
    standAt(12);
    enter(1);
    standAt(-20);
    run(8);
    EXPECT_TRUE(MonsterBase::MonsterList.empty());
    // Creatures that went because the player left do not count as slain, so the point is not
    // exhausted.
    EXPECT_FALSE(spawner.checkmon(101));
    standAt(12);
    run(0.2f);
    EXPECT_EQ(living(101).size(), 5u);
}

TEST_F(Spawner, OneMarkedAsAbandonedIsKeptWhenThePlayerIsBack) {
    standAt(12);
    enter(1);
    const Ref<MonsterBase> marked = living(101).at(0);
    marked->m_destroy = true;
    run(0.2f);
    EXPECT_FALSE(marked->isDead()) << "he stands by it";
    EXPECT_FALSE(marked->m_destroy);

    marked->damage(999, player);
    run(5);
    EXPECT_TRUE(marked) << "its body stays its time";
}

TEST_F(Spawner, OneTimePointIsExhaustedAlsoAsSeenFromAnotherMap) {
    enter(2);
    EXPECT_FALSE(spawner.checkmon(201));
    slay(201, 2);
    EXPECT_TRUE(spawner.checkmon(201));
    enter(3);
    EXPECT_TRUE(spawner.checkmon(201));
    enter(2);
    // Ten times the interval of 60, so a point that could refill would have done so.
    data.playerData.gameTime += 600;
    run(0.2f);
    EXPECT_TRUE(living(201).empty());
}

TEST_F(Spawner, ScriptsTheDailyResetAndAnAmbushBringCreatures) {
    GameConfig::m_mapInfoList.at(2).build = 1;  // daily points reset on maps where the player builds
    enter(2);
    EXPECT_TRUE(living(202).empty());
    spawner.setMonGenActive(202, true);
    run(0.2f);
    EXPECT_EQ(living(202).size(), 1u);
    spawner.setMonGenActive(202, false);
    // No frame runs in between: switching a point off must remove its creatures at once.
    EXPECT_TRUE(living(202).empty());

    slay(203, 1);
    spawner.save(false);
    // The save before this puts the record in place; at() would throw without one.
    data.monGenData().at(203)->nextTime = 0;
    spawner.dataChange();
    spawner.cancelSleepMonGen({0, 0, -8});
    run(0.2f);
    EXPECT_EQ(living(203).size(), 1u);
    ASSERT_EQ(living(MonsterManage::SleepAmbushId).size(), 3u);
    for (const Ref<MonsterBase> waker : living(MonsterManage::SleepAmbushId)) {
        const float off = glm::length(flat(at(waker) - Vec3(0, 0, -8)));
        EXPECT_GE(off, 4.9f) << "far enough for the sleeper to be up first";
        EXPECT_LE(off, 8.1f) << "near enough to be what he heard";
    }
}

TEST_F(Spawner, TideKeepsItsCountOnOpenGroundAndEnds) {
    // The roof covers x from -20 to 0, so open ground begins at x = 0.
    addBlock({-10, 3, 0}, {20, 0.2f, 40}, "roof");
    data.mPause = true;  // so that they stay where they appear
    GameConfig::tideMonCount = 30;
    GameConfig::tideMonInc = 10;
    data.tideNum = 2;
    enter(4);
    EXPECT_TRUE(spawner.hasTide());
    run(10);
    // The row's own count is 0; the size comes from the settings above: 30 + 2 * 10 = 50.
    ASSERT_EQ(living(401).size(), 50u);
    for (Ref<MonsterBase> wolf : living(401)) {
        EXPECT_GT(at(wolf).x, -0.5f);
        EXPECT_NEAR(fromPlayer(wolf), 9, 1.6f);
        EXPECT_EQ(wolf->target().get(), player.get());
    }

    slay(401, 20);
    run(4.2f);
    // The whole list is counted here, bodies included: the slain are gone and their successors
    // have not come yet.
    EXPECT_EQ(MonsterBase::MonsterList.size(), 30u);
    run(6);
    EXPECT_EQ(living(401).size(), 50u);

    data.tideNum = 0;
    slay(401, 20);
    run(20);
    EXPECT_EQ(living(401).size(), 30u);

    spawner.save(true);
    EXPECT_TRUE(spawner.hasTide());
    spawner.update();
    spawner.load(1);
    EXPECT_FALSE(spawner.hasTide());
}

}  // namespace
}  // namespace test
