#pragma once

#include <string>

#include "engine/physics/character_controller.h"
#include "foundation/prelude.h"

namespace game {

enum class EnumRoleType : int { none, player, monster, npc, building, pet };

/// The object tags by which projectiles know their victims.
inline constexpr const char* PlayerTag = "Player";
inline constexpr const char* MonsterTag = "Monster";

/// Anything in the world that has hit points: the player, creatures, pets, people and buildings.
class RoleBase : public Component {
public:
    /// Counts melee swings. An attack that can reach a role along several paths adds 1, then skips the roles
    /// whose `CheckDamageNum` holds.
    static inline int damageNumMax = 0;

    EnumRoleType RoleType = EnumRoleType::none;
    std::string m_rolename;  ///< shown on the head bar
    int hp = 1;              ///< never negative
    int m_hpMax = 0, m_power = 0, m_defense = 0;
    float m_attackSpeed = 0;
    float moveMultiple = 0, moveSpeed = 0.1f, m_WalkSpeedMultiple = 0.5f;
    /// Whether it walks at all: a creature, pet or person does; trees, bushes and other plants stand where they grow.
    bool moves() const { return moveSpeed > 0; }
    float attackDistance = 0.5f;
    float view = 0.1f;
    int sound = 0, deathSound = 0;
    /// A dose of poison is spread over that many one-second ticks.
    static constexpr int PoisonTicks = 5;
    int m_poisonCount = 0, m_poisonVal = 0;  ///< ticks still due, and the damage of each
    Ref<CharacterController> mController;    ///< of the same object, while the role is enabled; may be empty
    Ref<RoleBase> m_lastKiller;              ///< who last got through the defence; empty for poison
    bool m_destroy = false;                  ///< the role is being removed, and searches skip it
    float deadTime = 0;                      ///< when `hp` reached 0

    bool isDead() const { return hp == 0; }
    int maxHp() const { return m_hpMax; }
    /// A `cur` of 0 stands for full health.
    void SetMaxHP(int v, int cur = 0);
    int defense() const { return getDefense(); }
    void setDefense(int v) { m_defense = v; }
    void setPower(int v) { m_power = v; }
    float BodyRadius() const;
    void setBodyRadius(float radius) { _BodyRadius = radius; }
    /// Whether the role was already hit in the current swing.
    bool CheckDamageNum() const { return m_damageNum == damageNumMax; }

    /// A hit of `v` points, less the defence roll, which ends in `OnMiss`, `OnHurt` or `OnDeath`. Nothing happens
    /// to the dead. `killer` may be empty.
    void damage(int v, Ref<RoleBase> killer);
    /// Spreads `v`, with what is left of earlier doses, over the next five seconds.
    void poison(int v);
    /// Whatever the defence.
    void kill();

    virtual void onUpdate() {}
    /// Applies poison: an override calls it first.
    virtual void onUpdateSec();
    virtual int getDefense() const { return m_defense; }
    /// Switches the controller off: an override calls it first.
    virtual void OnDeath();
    /// The role earned experience by a kill.
    virtual void exp(int /*v*/) {}
    /// It lost `v` hit points and lives.
    virtual void OnHurt(int /*v*/, Ref<RoleBase> /*killer*/) {}
    /// The defence took the whole hit.
    virtual void OnMiss() {}
    virtual int getPower() const { return m_power; }
    /// `sender` drew the role's attention.
    virtual void disturb(Ref<RoleBase> /*sender*/) {}

    void enabled() override;
    void disabled() override;
    /// Fills `hp`. A role that starts with stored health overrides it.
    void started() override;
    /// Runs `onUpdate`, and `onUpdateSec` once a second.
    void frame() override;

private:
    int rollDefense() const;

    float m_secUpdateTime = 0;
    int m_damageNum = 0;
    mutable float _BodyRadius = 0;
};

}  // namespace game
