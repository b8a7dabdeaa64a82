/*
 * Places doors in a test yard and checks what opens them, what keeps them shut and when they close
 * again. A door gets its mode from the interaction point on the same object. The tests then move
 * the player, the game clock or a creature, let frames run, and look at the door itself or at
 * whether one can walk from one side of it to the other.
 */
#include "core/config/game_config.h"
#include "support/app/yard_test.h"
#include "support/core/tables.h"
#include "ui/framework/ui_helper.h"
#include "world/creatures/monster_base.h"
#include "world/map/door_control.h"
#include "world/map/operation_icon_control.h"

namespace test {
namespace {

using namespace game;
using testing::Contains;

// The two door numbers are also the ends of a range: the first test walks through every src from
// 23 to 27.
constexpr int WoodenDoor = 23, TimedDoor = 27, DoorRow = 7, Key = 9001;
constexpr Vec3 Before{0, 0, -1}, Behind{0, 0, 1};

// A creature that does nothing by itself, so that a door's answer depends on the creature's row,
// hp and place. It keeps a pointer to the row, which must therefore outlive it.
class Lurker : public MonsterBase {
public:
    explicit Lurker(const MonInfo& row) {
        mInfo = &row;
        SetMaxHP(1);
    }
    void frame() override {}
    void Think() override {}
};

class Doors : public YardTest {
protected:
    // Fills in the point before DoorControl is added and then runs frames, so the control finds
    // its settings in place. The first param is the mode and the second its argument: a key for a
    // locked door, a number of days for a timed one.
    static Ref<DoorControl> door(DoorMode mode, int parameter = 0, int src = WoodenDoor) {
        const Ref<Object> object = place(src);
        const auto point = object->add<OperationIconControl>();
        point->id = DoorRow;
        point->type = OperationIconType::door;
        point->param = {int(mode), parameter};
        const auto control = object->add<DoorControl>();
        runFrames();
        return control;
    }
    static Ref<Lurker> lurk(const MonInfo& row) {
        Object& body = makeCharacter("creature", Before)->object();
        body.setTag(MonsterTag);
        return body.add<Lurker>(row);
    }
    // Days count from 1, while gameTime counts minutes from 0: day 3 at 7:59 is 2 * 1440 + 479 =
    // 3359.
    void setClock(int dayOfMonth, int hour, int minute = 0) {
        data.playerData.gameTime = (dayOfMonth - 1) * 1440 + hour * 60 + minute;
    }
};

TEST_F(Doors, EveryDoorBarsTheWayUntilItIsOpenedAndComesBackFromThePoolClosed) {
    setClock(1, 12);
    for (int src = WoodenDoor; src <= TimedDoor; ++src) {
        SCOPED_TRACE(src);
        const auto free = door(DoorMode::Free, 0, src);
        const Ref<Object> object = free->object();
        EXPECT_FALSE(canWalk(Before, Behind));
        EXPECT_TRUE(free->tryOpen());
        EXPECT_TRUE(canWalk(Before, Behind));

        GOPool::inst().Destroy(object);
        runSeconds(0.5f);
        // Getting the same object back proves that it came from the pool, so the check below is
        // about a reused door and not a new one.
        ASSERT_EQ(place(src), object);
        EXPECT_FALSE(canWalk(Before, Behind));
        GOPool::inst().Destroy(object);
    }
}

TEST_F(Doors, AnAutomaticDoorFollowsThePlayerAndOpensOnRequest) {
    const auto automatic = door(DoorMode::Automatic);
    EXPECT_TRUE(automatic->tryOpen());
    EXPECT_TRUE(automatic->isOpened());
    automatic->reset();
    standAt(Before);
    EXPECT_TRUE(automatic->isOpened());

    standAt(FarAway);
    standAt(Before);
    // Two seconds are longer than the door takes to shut behind a player who stays away, so the
    // return must have called the closing off.
    runSeconds(2);
    EXPECT_TRUE(automatic->isOpened()) << "the player came back in time";

    standAt(FarAway);
    // The delay is pinned from both sides: still open after 1 s away, shut after 1.3 s.
    runSeconds(1);
    EXPECT_TRUE(automatic->isOpened());
    runSeconds(0.3f);
    EXPECT_FALSE(automatic->isOpened());
}

TEST_F(Doors, AnAutomaticDoorShutsOnceWhatStoodInItsWayHasGone) {
    const auto automatic = door(DoorMode::Automatic);
    standAt(Before);
    ASSERT_TRUE(automatic->isOpened());
    MonInfo row;
    row.MonAI = MonsterAI::ANIMAL;
    const auto creature = lurk(row);
    creature->object().setPosition({0, 0, 0});
    standAt(FarAway);
    // Without the creature the door would have shut long before these 4 seconds are over.
    runSeconds(4);
    EXPECT_TRUE(automatic->isOpened()) << "a creature stands in its opening";

    creature->object().setPosition(FarAway + Vec3(3, 0, 0));
    runSeconds(0.5f);
    EXPECT_FALSE(automatic->isOpened()) << "left open after its way came clear, with nobody by it";
    // The creature points to the local row, so it has to go before the row does.
    destroy(creature->object());
}

TEST_F(Doors, ALockedDoorTakesItsKeyOnce) {
    // The row has the id that door() gives its point, and its parameters repeat the mode and the
    // key.
    loadTable("objs", "id,type,param_array\n7,door,2_9001\n");
    const auto locked = door(DoorMode::Locked, Key);
    EXPECT_FALSE(locked->tryOpen());
    runFrames(2);
    EXPECT_THAT(toasts(), Contains(tr("S_LOCKED")));

    give(Key);
    EXPECT_TRUE(locked->tryOpen());
    EXPECT_EQ(data.getItemCount(Key), 0);
    // The key was used up by the first opening, so the second one after the reset shows that the
    // door stays unlocked.
    locked->reset();
    EXPECT_TRUE(locked->tryOpen());
}

TEST_F(Doors, ATimedDoorKeepsItsHoursAndDays) {
    // With a period of 3 the door opens on days 3 and 6 but not on day 4, from 8:00 up to and
    // including 18:59.
    const auto everyThirdDay = door(DoorMode::Timed, 3);
    const struct {
        int day, hour, minute;
        bool open;
    } cases[] = {{3, 7, 59, false}, {3, 8, 0, true},   {3, 18, 59, true},
                 {3, 19, 0, false}, {4, 12, 0, false}, {6, 12, 0, true}};
    for (auto [day, hour, minute, open] : cases) {
        setClock(day, hour, minute);
        EXPECT_EQ(everyThirdDay->checkOpenTime(), open) << day << " " << hour << ":" << minute;
    }
}

TEST_F(Doors, AClosingAreaPutsThePlayerOutside) {
    setClock(1, 18, 59);
    door(DoorMode::Timed, 1, TimedDoor);
    ASSERT_TRUE(canWalk(Before, {0, 0, 8}));
    runSeconds(4);
    EXPECT_GT(player->position().z, 7);

    // The player is deep inside, beyond z = 7, when the hour strikes. Within 3.2 s he must be back
    // on the near side, below z = -1, with the way barred again.
    setClock(1, 19);
    runSeconds(3.2f);
    EXPECT_LT(player->position().z, -1);
    EXPECT_FALSE(canWalk(Before, Behind));
    EXPECT_THAT(toasts(), Contains(tr("S_LOCKED_timelimit")));
}

TEST_F(Doors, OnlyALivingHunterForcesADoorAndOnlyAFreeOne) {
    const struct {
        MonsterAI ai;
        bool alive;
        DoorMode mode;
        bool opens;
    } cases[] = {{MonsterAI::ANIMAL, true, DoorMode::Free, false},
                 {MonsterAI::ATTACK, false, DoorMode::Free, false},
                 {MonsterAI::ATTACK, true, DoorMode::Locked, false},
                 {MonsterAI::ATTACK, true, DoorMode::Free, true}};
    // The first three cases each differ from the last in one respect, the kind of creature, its
    // life or the door's mode, so each shows that this one condition is needed.
    for (auto [ai, alive, mode, opens] : cases) {
        MonInfo row;
        row.MonAI = ai;
        const auto besieged = door(mode);
        const auto creature = lurk(row);
        runFrames(2);
        if (!alive) creature->hp = 0;
        EXPECT_EQ(runUntil([&] { return besieged->isOpened(); }, 40), opens);
        destroy(creature->object());
        destroy(besieged->object());
        runFrames();
    }
}

}  // namespace
}  // namespace test
