#pragma once

#include <vector>

#include "core/config/rows.h"
#include "world/player/anim_base.h"
#include "world/player/role_base.h"

namespace game {

/// A person to talk to. Strolls round the starting place, and faces a player who stands at the talk point: the
/// template's child with an `OperationIconSet`.
class NPCControl final : public RoleBase, public IGOPollCacheObject {
public:
    /// The enabled ones, in the order in which they came.
    static inline std::vector<Ref<NPCControl>> npcs;

    /// Empty without a row, a template or a talk point.
    static Ref<NPCControl> create(int npcid, Vec3 position, Quat rotation);
    static Ref<NPCControl> create(const NpcInfo* info, Vec3 position, Quat rotation);
    /// The one of that character in the world, also while its object is hidden.
    static Ref<NPCControl> find(int npcid);
    static void destroyAll();

    NPCControl() { RoleType = EnumRoleType::npc; }

    const NpcInfo* mInfo = nullptr;

    int id() const { return mInfo ? mInfo->id : 0; }
    /// Hands the object back to the pool.
    void destroy();
    void stay();
    void randomMove();

    void onRecovery() override;
    void enabled() override;
    void started() override;
    void frame() override;
    void disabled() override;
    void triggerEntered(Collider& other) override;

private:
    void onPlayerTriggerCallBack(Collider& other, bool boEnter);
    void decide();
    void turnToward(Vec3 direction, float share);
    void fall();
    Routine walk(Vec3 moveDir);
    Routine land();

    Ref<AnimBase> mAnim;
    Ref<Object> mTarget;  ///< the player at the talk point
    Vec3 startPos;
    float lastMove = 0;  ///< seconds since it last decided what to do
};

}  // namespace game
