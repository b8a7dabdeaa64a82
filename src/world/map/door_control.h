#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/physics/volume.h"
#include "foundation/pool/go_pool.h"

namespace engine {
class Animator;
class BoxCollider;
class Collider;
}  // namespace engine

namespace game {

class DoorExitPoint;
class MonsterBase;
class OperationIconControl;

/// The first parameter of a door's interaction point.
enum class DoorMode : int {
    Free,       ///< opens on request; hunting creatures may force it
    Automatic,  ///< opens while the player is near, and on request
    Locked,     ///< the second parameter is the key item
    Timed,      ///< opens by day, on the days of the month that the second parameter divides
};

/// Opens and closes the object of an interaction point: its animator's "open" shows it, and its solid colliders
/// are off while it is open. Its leaves swing away from the player, toward +z unless he stands on that side, when its
/// animator's "out" is set. A leaf that has swung open stands solid where it is drawn until it swings again. A
/// descendant named "exit" guards the area behind a timed door.
class DoorControl final : public Component, public IGOPollCacheObject {
public:
    /// Never without an animator.
    bool isOpened() const;
    void open();
    /// Once the delay is over and nobody stands in the opening; one who still stands there two seconds later keeps it
    /// open.
    void close(float delaysec);
    /// Closes at once and in silence.
    void reset();
    /// The player's request. A refusal is shown and sounded.
    bool tryOpen();
    /// A period of 0 days counts as 1.
    bool checkOpenTime() const;
    /// The way on for a walker at `feet` whose stick points `wish`, a level unit vector. While the door is open, he
    /// stands before its opening and the stick points through it, that is bent toward the middle of the opening, so
    /// that a push at a slant takes him in rather than along the wall beside it. Behind an open leaf, pushing into it
    /// or at the opening, he is led round its free end, up to a leaf's length and more from the door. Otherwise it is
    /// `wish`. A body `radius` wide is led round that end too where its way past it would brush it. One whose body
    /// reaches `body` from his feet, as the player's does the door's reach, is led from wherever beside the opening
    /// that reach answers him: its button shows there, and he who opened it from there pushes through it. Beside the
    /// opening, his push slanting along the wall away from it is a walk along the wall, and is not bent, once he has
    /// come out through it to that side.
    Vec3 leadThrough(Vec3 feet, Vec3 wish, float radius = 0, float body = 0) const;
    /// Whether a body at `feet` that reaches `reach` from it on the level stands, while the door is open, in its
    /// opening or so near before or behind it that it is in the way through.
    bool isInTheOpening(Vec3 feet, float reach) const;
    /// Whether `there` lies beyond the door from `here`, clear of its frame.
    bool parts(Vec3 here, Vec3 there) const;
    /// Places on the side of the door that `feet` is on where such a body leaves the way through free: along the wall
    /// beside the opening on either hand, and straight out before it.
    std::array<Vec3, 5> clearOfTheOpening(Vec3 feet, float reach) const;
    /// Where such a body stands just through the opening from the side that `feet` is on.
    Vec3 throughTheOpening(Vec3 feet, float reach) const;
    /// The attackers that stand at a free door and may force it open.
    const std::vector<Ref<MonsterBase>>& besiegers() const { return enterMonsterList; }

    void onRecovery() override;
    void enabled() override;
    void started() override;
    void frame() override;
    void afterFrame() override;
    void disabled() override;
    void triggerEntered(Collider& other) override;
    void triggerExited(Collider& other) override;

private:
    DoorMode mode() const;
    /// Whether its leaves open toward -z, away from the player, who stands on the side toward which they swing in.
    bool swingsOut() const;
    void setOpened(bool opened);
    /// Whether someone stands where its solid colliders would be, or where a leaf would swing to shut.
    bool isInTheWay() const;
    bool isLeafSolid(const Collider& collider) const;
    /// Moves whoever a leaf has swung into this frame out of its way.
    void pushAsideByLeaves();
    /// Makes the leaves of an open door solid once they have come to rest, and only where nobody stands.
    void settleLeaves();
    void onPlayerArrived();
    void onMonsterArrived(Ref<MonsterBase> monster);
    Routine closeAfter(float seconds);
    Routine TimeLimitAreaUpdate();

    /// A part that swings about its hinge to open: it reaches `length` along its own x.
    struct Leaf {
        Ref<Object> object;
        Quat shut;               ///< its own rotation while the door is shut
        Quat last;               ///< at the last push
        Ref<BoxCollider> solid;  ///< where it is drawn, on while it rests open
    };
    /// The way round the free end of the leaf for a walker who stands behind it, on the other side of it from
    /// `target`, and pushes into it, at the opening or into the wall beside its hinge; none elsewhere.
    std::optional<Vec3> roundLeaf(const Leaf& leaf, Vec3 feet, Vec3 target, Vec3 wish, float radius) const;
    /// Notes which side of the door the player stands on, and whether he came there through it.
    void followThePlayer();
    /// The upright box that a leaf fills at that rotation of its own.
    Volume leafVolume(const Leaf& leaf, Quat rotation) const;

    Ref<Animator> anim;
    std::vector<Leaf> leaves_;
    float leafLength_ = 0, leafHeight_ = 0;
    float openingWidth_ = 0;
    /// How far beside its middle its reach runs, across the opening.
    float reachBeside_ = 0;
    Ref<OperationIconControl> octl;
    Ref<DoorExitPoint> mExit;
    /// A task that begins while the player stands at the door counts his being there, as if he had just come.
    bool playerAtDoor_ = false, taskBegun_ = false;
    /// The side of the door that the player stands on while he is about it (-1 before it, 1 behind it, 0 away), and
    /// the side that he came to through it, while he has not gone away since.
    int playerSide_ = 0, cameOutTo_ = 0;
    std::vector<Ref<MonsterBase>> enterMonsterList;
    float enterMonsterTm = 0;  ///< seconds until the creatures try the door
    RunningRoutine areaUpdate_, closing_;
};

}  // namespace game
