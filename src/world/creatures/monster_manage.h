#pragma once

#include <optional>
#include <vector>

#include "core/config/rows.h"
#include "foundation/prelude.h"

namespace game {

class MonsterBase;

/// A spawn point of the current map.
struct MonsterGenerate {
    /// The values of a row's `type`.
    enum : int { Refilling = 0, Once = 1, Daily = 2, Tide = 5 };

    MonGenInfo info;
    std::vector<Ref<MonsterBase>> mons;  ///< alive, or dead and not yet swept
    int nexttime = 0;                    ///< the game minute at which it may refill; 0 until it is first filled
    int loadMonCount = 0;                ///< creatures taken away or saved, which come back without waiting
    bool isActive;
    /// What woke a sleeper: its creatures come for him from open ground some way off, not out of his room.
    bool wakesSleeper = false;

    explicit MonsterGenerate(const MonGenInfo& row) : info(row), isActive(row.isActive()) {}

    /// How near a player wakes it: for plants to pick, also as far as the screen shows round him and their scatter.
    float wakeDistance() const;
    /// Whether it wants creatures and a player is near.
    bool isDue() const;
    /// Where what it makes may be seen being made: in play, or only under the cover of a map's loading.
    enum class Sight { InPlay, Covered };
    /// Brings back the creatures that it is owed, or else tops it up. Answers how many it tried to make. In play, a
    /// plant to pick is not made where the camera would draw it: it stays owed until its spot is out of sight.
    int fill(Sight sight = Sight::InPlay);
    /// A random spot within its scatter. What grows in place is put apart from what the point already has, when its
    /// scatter leaves room, so that two icons over them are not drawn one over the other.
    Vec3 placeWithin() const;
    /// Makes one creature on open ground some way off the sleeper, hunting him; none when no such ground is near.
    void comeForTheSleeper();
    /// Makes one of its kinds of creature. Empty when that fails.
    Ref<MonsterBase> spawn(Vec3 position, float yaw);
    /// Lets go of corpses, and takes away the creatures that no player is near, except for `spared` and those that it
    /// `keeps`.
    void sweep(Ref<Component> spared);
    /// Whether it holds on to that creature, though no player is near it: the creature still stands where the
    /// point may have made it and a player is about as near the point as it takes to fill it. What it made at the
    /// far edge of its scatter stays for him to walk to, and is not made again elsewhere the moment it goes.
    bool keeps(const MonsterBase& monster) const;
    /// Stores it in the game's state, or drops its record when a fresh start would do as well.
    void save() const;
};

/// A random spot `nearest` to `farthest` from `centre`, when it is open ground at about that height: on no building,
/// roof or wall, and under none.
std::optional<Vec3> openGroundAround(Vec3 centre, float nearest, float farthest);

/// The spawner of the current map: fills and sweeps its spawn points, remembers them, and sends the tides.
class MonsterManage {
public:
    /// The row of the creatures that wake a sleeper.
    static constexpr int SleepAmbushId = 100000000;

    /// In the table's order, then the ambushes.
    std::vector<MonsterGenerate> mMongenList;

    /// Takes the map's points, as they were saved. Nothing spawns until `start`.
    void load(int mapid);
    void start() { mRuning = true; }
    /// Fills at once every point that is due, as the passes would over the next frames: for a player who has just
    /// been placed on the map, before it is shown.
    void fillAroundPlayer();
    /// Once a frame.
    void update();
    /// Writes the points into the game's state. With `clearmon` it also hands their creatures back to the pool
    /// and stops.
    void save(bool clearmon);
    /// Stops and forgets the points; their creatures stay.
    void clear();

    /// The map's tide point; null without one and once the map has been left. Good until the list changes.
    MonsterGenerate* tideMonGen();
    /// Whether the map last loaded has a tide point.
    bool hasTide() const { return tideIndex_ >= 0; }
    /// Switching a point off kills its creatures.
    void setMonGenActive(int id, bool s);
    /// On a map where one may build, the daily points take their times from the game's state.
    void dataChange();
    /// Adds an ambush at the player's position.
    void cancelSleepMonGen(Vec3 pos);
    /// Whether a point, of any map, was filled and has no creature left.
    bool checkmon(int mongenid) const;

private:
    void pass();
    void spawnTideCreature();
    void countTide();

    bool mRuning = false;
    int updateTick = 0;          ///< frames since the last pass
    std::size_t mLastIndex = 0;  ///< where the next pass resumes
    int tideIndex_ = -1;
    float tideTm = 50;     ///< seconds since the attackers were counted; the first count is due at once
    int tideMonCount = 0;  ///< tide creatures still to come
    /// Where the player stood at the last pass, to tell a step from a jump of the view.
    std::optional<Vec3> passedAt_;
    /// Points still to be handled as at a map's loading: after a jump, all that the screen shows is new to it.
    std::size_t coveredLeft_ = 0;
};

}  // namespace game
