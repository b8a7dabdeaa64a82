#pragma once

#include <vector>

#include "core/state/item_data.h"
#include "world/creatures/creature.h"

namespace game {

/// A creature that the player can fight: a roaming one, a guard or a plant. `Monster::create` makes them.
class MonsterBase : public Creature {
public:
    /// Every enabled one, corpses too, in the order in which they came. Walk a copy to remove any.
    static inline std::vector<Ref<MonsterBase>> MonsterList;

    /// Whether a hunter is at most `range` away.
    static bool dangerArea(Vec3 position, float range);
    /// Hands them all back to the pool.
    static void destroyAll();

    /// With no player this near, it is abandoned.
    static constexpr float DespawnDistance = 16;

    int MonID = 0;  ///< the spawn point that made it, or 0

    // What its row says; 0 or false once the row is released.
    int defId() const { return mInfo ? mInfo->id : 0; }
    MonsterAI MonAI() const { return mInfo ? mInfo->MonAI : MonsterAI::NONE; }
    bool isPlant() const { return MonAI() == MonsterAI::PLANT; }
    bool isGuard() const { return MonAI() == MonsterAI::GUARD; }
    bool isAttacker() const { return MonAI() == MonsterAI::ATTACK; }
    bool isAnima() const { return MonAI() >= MonsterAI::ANIMAL && MonAI() <= MonsterAI::ANIMAL2; }
    /// The item that it fires; 0 for melee.
    int attackType() const { return mInfo ? mInfo->attackType : 0; }
    /// It neither sees nor moves.
    bool isRock() const { return view == 0 && moveSpeed == 0; }
    /// It may come at the player now: a hunter, or a beast that chases whoever hurt it while it has someone to chase.
    /// Guards, plants and shy beasts never do.
    bool isHostile() const { return moves() && (isAttacker() || (MonAI() == MonsterAI::ANIMAL2 && target())); }

    /// Rolls its loot anew.
    ItemList getDropItemList() const;
    /// Marks the corpse for removal, in a second with `now`, and releases its row.
    void waitDestroy(bool now);
    /// Hands its object back to the pool.
    virtual void doDestroy();
    /// The player shoved it.
    virtual void pushed() {}

    /// A living player or pet in its sight.
    Ref<RoleBase> searchTarget() override;
    /// Tells the tasks and the killer, unless it killed itself.
    void OnDeath() override;
    void enabled() override;
    void disabled() override;

protected:
    MonsterBase();

    /// Counts a thought. Every few of them it looks for a player nearby; with none, it sets `m_destroy` for the
    /// spawner and answers true.
    bool checkAbandoned();
    /// Its idle sound, when one is due; the next is due after that many seconds.
    void playRandSound(float soonest, float latest);
    void playDeathSounds() const;

    Ref<RoleBase> getTarget(Object& seen) override;
    void corpseExpired() override;

private:
    bool m_waitDestroy = false;
    int thinkNum = 0;
    float m_randSoundTime = 0;
};

}  // namespace game
