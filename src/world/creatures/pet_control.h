#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/state/pet_data.h"
#include "world/creatures/creature.h"

namespace game {

class DoorControl;
class OperationIconControl;

/// A pet in the world: follows the player, fights hostile creatures and eats from its bag. Its lasting state is
/// its `PetData`.
class PetControl final : public Creature {
public:
    /// The enabled ones. Walk a copy to remove any.
    static inline std::vector<Ref<PetControl>> pets;
    /// What is to be said of the pets that fell on this map, should he go on to another without them: the word of
    /// their fall passes in a moment, often under a window or in the thick of a fight.
    static inline std::vector<std::string> fellHere;

    /// Empty without a row or a template.
    static Ref<PetControl> create(const PetData& data, Vec3 position, Quat rotation);
    static void destroyAll();

    PetControl();

    int id = 0;          ///< of its record
    bool bStay = false;  ///< it keeps its place, and only eats and defends itself

    /// Hands the object back to the pool.
    void destroy();
    void stay(bool b);
    /// Steps out of the way of the player, who walks into it from `from` at `velocity`: to the side of his path that
    /// it stands on, or the other where that is blocked, and a little ahead of him.
    void giveWay(Vec3 from, Vec3 velocity);
    /// Puts it a few steps behind him, at once, where its body fits if it can.
    void heel(const Object& master);

    /// A hostile creature in its sight.
    Ref<RoleBase> searchTarget() override;
    /// A creature's attention starts a fight, unless the pet has one or is catching up.
    void disturb(Ref<RoleBase> sender) override;
    void OnHurt(int v, Ref<RoleBase> killer) override;
    /// Its record goes, and its bag can be looted from the body.
    void OnDeath() override;
    void onRecovery() override;
    void enabled() override;
    void started() override;
    void disabled() override;
    void touched(const Contact& contact) override;
    void triggerEntered(Collider& other) override;

private:
    void Think() override;
    void updateState() override;
    /// Stays while he stands at the body, as a creature's does.
    void corpseExpired() override;
    void Pa_onHit() override;
    void Pa_onAnimEnd(std::string_view clip) override { resumeFight(clip); }
    Ref<RoleBase> getTarget(Object& seen) override;
    void eatIfHurt();
    void followMaster();
    bool fitsAt(Vec3 spot, bool whole = false) const;
    bool hasWayBetween(Vec3 from, Vec3 spot) const;
    void fight(Ref<RoleBase> foe);
    void update_follow();
    /// Comes to rest on arriving at him, or first steps aside from a doorway that it would stand in.
    void arrive(const Object& master);
    /// Where it goes on to from the open doorway that it stands in: through it after him, or to a place clear of it
    /// near him where it fits. None when it stands in none, or nothing fits.
    std::optional<Vec3> clearOfADoorway(const Object& master) const;
    /// Whether, following him while he stands, it has long come no nearer to him.
    bool getsNoNearer(Vec3 master, float distance);
    /// Where it heads for on its way to him: through the opening of an open door near it that stands between them.
    Vec3 wayTo(Vec3 master) const;
    /// The open door near it in whose opening, or right before or behind it, its body stands.
    Ref<DoorControl> doorwayItStandsIn() const;
    /// The first door within reach of a doorway's look from it that passes `test`.
    Ref<DoorControl> doorNear(const std::function<bool(const DoorControl&)>& test) const;
    /// How far its body reaches from its position on the level, as it is turned now.
    float reach() const;
    void update_attack();
    void initIcon();
    void fitReachToBulk();

    int ai = 0;                     ///< the record's mode, as last read
    std::optional<Vec3> restAt_;    ///< beside a doorway, where it steps to before it rests
    std::optional<Vec3> waitsFor_;  ///< where he stood when it gave up getting nearer to him
    Vec3 stoodAt_{};                ///< where he stood when it last came nearer to him, or set off
    float nearest_ = 0;             ///< how near to him it came since
    float nearestSeconds_ = 0;      ///< how long ago that was
    Ref<Object> icon_;
    Ref<OperationIconControl> mIconCtl;
};

}  // namespace game
