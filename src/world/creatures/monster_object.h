#pragma once

#include "world/creatures/monster_base.h"

namespace game {

/// A roaming creature: an animal that grazes and flees, a hunter, a shooter, or a rock that only stands.
class MonsterObject final : public MonsterBase {
public:
    /// How far it wanders from where it was put before it turns home.
    static constexpr float HomeRange = 10;

    static Ref<MonsterObject> create(int defid, Vec3 position, Quat rotation);
    static Ref<MonsterObject> create(const MonInfo* info, Vec3 position, Quat rotation);

    // ---- Thinking and moving (monster_object.cpp)

    /// Both are greater in the dangerous hours.
    int getPower() const override;
    int getDefense() const override;
    /// `sender` becomes its target, unless it has one.
    void disturb(Ref<RoleBase> sender) override;

    // ---- Reactions (monster_object_reactions.cpp)

    void pushed() override;
    /// The motorbike knocks it aside by `dir`, and it forgets its target.
    void goback(Vec3 dir);

    void OnHurt(int v, Ref<RoleBase> killer) override;
    void OnMiss() override;
    void OnDeath() override;
    void onRecovery() override;
    void touched(const Contact& contact) override;

protected:
    /// A body whose loot the player stands at waits for him: his search and the pick-up panel would lose it.
    void corpseExpired() override;

private:
    void Think() override;
    void updateState() override;
    float speedBonus() const override;
    void aimAt(Ref<RoleBase> t, float locktime = TargetLock, bool isKiller = false);
    void flee();
    /// The chase. One after the player says so (`GameMessage::EventPlayerHunted`) once no wall keeps it from him.
    void enterState_follow();
    void sayHunted();
    void update_wander();
    void update_flee();
    void update_follow();
    void update_backward();
    void mutter();

    /// Whether its row's interval has passed since its last blow began.
    bool isBlowDue() const;
    /// Whether a wall of the scenery stands between it and its prey. A building is no such wall: it is laid siege to.
    bool isWalledOff(const RoleBase& prey) const;
    /// Starts a blow, which lands at most once.
    void strikeAt(const RoleBase& prey);
    void Pa_onHit() override;
    void Pa_onAnimEnd(std::string_view clip) override;
    void getRound(Object& obstacle);
    void bleed() const;
    void initDropItem();
    bool isBeingLooted() const;

    Vec3 homePos;
    bool m_targerIsKiller = false;  ///< it has its target because that one hurt it
    bool fleeAimed_ = false;        ///< the heading already points away from the threat
    double m_lastAttackTm = -1;     ///< when its last blow began; below 0 before the first
    bool blowPending_ = false;      ///< the blow under way has not landed yet
    bool huntSaid_ = false;         ///< the player has heard of the chase under way
    Ref<Object> loot_;
};

}  // namespace game
