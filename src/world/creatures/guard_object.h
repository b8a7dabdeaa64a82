#pragma once

#include "world/creatures/monster_base.h"

namespace game {

/// Defends the place where it was made against other creatures, and walks back to it. It never attacks the player.
class GuardObject final : public MonsterBase {
public:
    static Ref<GuardObject> create(int defid, Vec3 position, Quat rotation);
    static Ref<GuardObject> create(const MonInfo* info, Vec3 position, Quat rotation);

    /// The nearest living creature within 9999 that is no guard, plant or tree.
    Ref<RoleBase> searchTarget() override;
    void OnHurt(int v, Ref<RoleBase> killer) override;
    void OnDeath() override;
    void touched(const Contact& contact) override;

private:
    void Think() override;
    void updateState() override;
    void Pa_onHit() override;
    void Pa_onAnimEnd(std::string_view clip) override { resumeFight(clip); }
    /// It only plays its death.
    EnumMonState stateWhenDead() const override { return state; }
    void engage(Ref<RoleBase> foe);
    void goback();
    void update_attack();
    void update_wander();
    void mutter();
    float distanceFromPost() const { return glm::distance(object().position(), homePos); }

    Vec3 homePos;
    Quat homeDir;
};

}  // namespace game
