#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "core/config/enums.h"
#include "world/player/anim_base.h"
#include "world/player/head_bar.h"
#include "world/player/player_state.h"
#include "world/player/role_base.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class EventData;
class FireLine;
class FishingLine;
class MonsterBase;
class PetControl;
class ThrowLine;
struct ItemData;

/// The player's character. The sticks of `PlayerInput` and a few calls of the main screen drive it, the game's
/// state reaches it by messages, and its own state is its animator's. Its template is "role/player".
class PlayerControl final : public RoleBase {
public:
    /// The enabled ones, and the one that started last.
    static inline std::vector<Ref<PlayerControl>> PlayerList;
    static inline Ref<PlayerControl> mainPlayer;
    static Ref<PlayerControl> getPlayerControl() { return mainPlayer; }

    PlayerControl();

    // ---- Life (player_control.cpp)

    /// Takes health and attributes from the game's state, builds the model anew and stands idle.
    void initData();
    /// Mirrors the health of the game's state.
    void resetHP();
    /// A ridden motorbike comes along.
    void setPosAndRotate(Vec3 pos, Vec3 angles);

    /// Empty until the model is built; the state is then idle, and cannot be set.
    Ref<PlayerAnimator> Anim() const { return m_anim; }
    EnumPlayerState AnimState() const;
    void setAnimState(EnumPlayerState state, float playbackSpeed = 1);

    void exp(int v) override;
    void OnHurt(int v, Ref<RoleBase> killer) override;
    void OnDeath() override;
    void onUpdate() override;
    void onUpdateSec() override;

    void fields(Fields& f) override;
    void enabled() override;
    void started() override;
    void afterFrame() override;
    void disabled() override;
    void destroyed() override;

    // ---- Moving and other actions (player_control_movement.cpp)

    float speed = 1.6f;  ///< metres a second
    float lowSpeed = 1;  ///< the share of it that the load and the gait leave
    float gravity = 20;  ///< the steady speed of a fall
    bool m_loadAmmo = false;

    /// The world direction that a stick's reading stands for under the camera rig; zero without a rig.
    static Vec3 getFixJoyDir(Vec2 stick);

    void enterState_idle();
    void roll();
    void pick();
    /// Turns that way and casts out to the float, where the line meets the water.
    void fishing(Vec3 dir, Vec3 floatAt);
    void fishingexit();
    /// Attacks wait from the first call to the second.
    void loadAmmo();
    void LoadAmmoOk();
    bool ammoLoading() const { return m_loadAmmo; }
    void recaleSpeed();

    // ---- Fighting (player_control_combat.cpp, player_control_targets.cpp)

    Ref<RoleBase> m_targetMon;

    Ref<RoleBase> getTarget() const { return m_targetMon; }
    int getPower() const override;
    /// Seconds between a gun's shots, or the playback speed of a swing.
    float getFireSpeed() const;
    bool isAttack() const { return m_attack; }

    /// The best creature for the weapon in hand. With `anySide`, a melee weapon takes one in reach behind him too.
    Ref<RoleBase> searchTarget(bool anySide = false) const;
    /// Whether the rounds that he fires at the creature would meet something else on the way, such as a palisade's
    /// stakes or a wall that it stands behind. Another creature hides nothing, as a round that lands on it is no miss.
    bool isOutOfHisShots(const MonsterBase& creature) const;
    /// What a swing turns to: a creature in reach that has just bitten him, keeping the one he swings at when it is
    /// one of them; else a creature in reach in front of him, else one in reach at any side; else a hostile creature
    /// that hunts him a few steps off, so that he faces it as it comes; and a rock or a plant only when none of these
    /// is there.
    Ref<RoleBase> meleeTarget() const;
    /// The nearest hostile creature that hunts him, a few steps beyond his reach at most, with nothing solid between.
    Ref<MonsterBase> nearHunter() const;
    /// Remembers a creature's bite for the swings that follow.
    void noteBite(const Ref<RoleBase>& biter);
    /// Drops a target that is gone or out of sight, or with `nearattack` out of reach.
    void checkTarget(bool nearattack);
    /// Keeps the name and health of the creature that his ring is on over it, as his blows would; not of scenery.
    void nameTarget() const;
    /// The hunter that stands near enough in front to be shoved.
    Ref<MonsterBase> checkFrontMon() const;
    /// Whether that creature was shoved by him, and is fought now rather than shoved again.
    bool isShovedBack(const MonsterBase& creature) const;
    /// Disturbs all creatures, or only those within half their sight.
    void checkMonsterInView(bool bAll);
    /// The creature that a melee ray meets before anything else.
    static Ref<RoleBase> rayCast(Vec3 start, Vec3 dir, float dis);

    // ---- Grenades (player_control_throwing.cpp). `dir` is the grenade stick's reading.

    void throwGrenadeBegin() { throwGrenadeDrag({}); }
    void throwGrenadeDrag(Vec2 dir);
    void throwGrenade(Vec2 dir);
    void throwGenadeCancel();

    // ---- What he wears (player_control_equipment.cpp)

    /// As the slot of `onEquipmentChange`: everything, on a new model.
    static constexpr int AllSlots = -1;

    void onEquipmentChange(int pos, int showanim);
    bool flashlightSwitch() const { return mFlashlightSwitch; }
    void setFlashlightSwitch(bool on);

    // ---- Riding (see `PlayerRideControl`)

    /// Told when a clip of the riding states ends.
    std::function<void(const AnimatorState&)> onMotorbikeAnimClipEnd;

    bool isRide() const { return AnimState() >= EPS_MOTORBIKE_START; }
    /// The side on which there is room to get off: -1 left, 1 right; 0 for neither, or when not riding.
    int checkRideGetOff() const;

private:
    /// What a slot shows. An item that wears out may keep its serial.
    struct Worn {
        int serial = 0, def = 0;

        static Worn of(const ItemData* item);
        bool operator==(const Worn&) const = default;
    };

    void subscribe();
    void createMarkers();
    /// Neither riding nor dead: only then may another action begin.
    bool isOnFoot() const;
    void updateState();
    void Pa_onAnimEnd(const AnimatorState& clip);
    void onGameDataNotifyDeath();
    /// Every death writes one line in the log, whatever brought it.
    void logDeath() const;
    void collapse();
    void shakeCamera() const;
    void onMotorbikeGetOn();

    void enterState_run();
    void updateState_idle();
    void updateState_run();
    void updateState_roll();
    /// Where the movement stick sends him, led into the opening of an open door in reach that it points through.
    Vec3 walkingDirection() const;
    void walk(Vec3 velocity, bool rolling);
    /// A thin post met dead centre would hold him where he stands: he steps to the side of it he is nearer.
    void sidestepPost(Vec3 velocity);
    /// Pushed square into a low rail so near its end that his body reaches past it, he would stand held beside the
    /// gap he sees, and pushed square into the end of a box narrower than he is, such as a seat, he would stand
    /// held as at a post: he steps on round the end or the edge.
    void slipRoundRailEnd(Vec3 velocity);
    /// Notes the end of a box that he ran into if it is a low rail, he stands so near its end and the end is free;
    /// or the free edge of its end when that is narrower than he is and he stands before it.
    void meetRail(const Collider& rail);
    /// Whether he would stand clear of everything but `rail` once past its end or edge, `shortOfTheEnd` on along `out`.
    bool isFreePast(const Collider& rail, Vec3 feet, Vec3 out, float shortOfTheEnd) const;
    /// A pet is not a wall: one that he walks into gives way, or it could hold him against a wall or a bed.
    void pushThroughPet(Vec3 velocity, Vec3 start);
    void touched(const Contact& contact) override;
    void face(Vec3 direction);
    void warnIfOverloaded() const;

    /// Starts and ends attacks by the attack stick; true when it changed the state.
    bool checkInput();
    bool holdsGun() const;
    void beginAttack();
    void endAttack();
    void playSwingSound() const;
    void faceTarget();
    void enterState_attack();
    void enterState_attack_move();
    void enterState_push();
    void updateState_attack();
    void updateState_attack_move();
    void updateGun();
    void repeatAttack();
    void shooting();
    Vec3 aimAt(const RoleBase& target, Vec3 muzzle, Vec3 forward) const;
    void Pa_onAnimHitCallback();
    void swing();
    /// A swing that met nothing says so when it was turned to a creature, his target, that stands beyond his reach.
    /// Whether it said so.
    bool tellTargetOutOfReach() const;
    /// A swing that met only a boulder or a tree of the scenery says that nothing is to be had from it. Whether it
    /// said so.
    bool explainBlowAtScenery() const;
    /// A swing that met nothing says so when a birch or a rock before him stands a little beyond his reach.
    void tellWhatIsOutOfReach() const;
    Ref<MonsterBase> resourceJustOutOfReach() const;
    /// Says what of his condition weakened a blow that landed with that much of his attack.
    void tellWeakBlow(int power);
    void updateFireLine();
    /// Out from the rod's tip to the float while the line is cast, in place of the slack line the rod carries.
    void updateFishingLine();

    void updateThrow();
    void M_anim_onAnimThrowCallBack();
    Routine hideThrowPreview();

    void rebuildModel(const ItemData* clothes);
    Ref<Object> findBone(std::string_view name) const;
    void showSlot(int slot, const ItemData* item, bool showanim);
    void takeWeapon(const ItemData* item, bool showanim);
    void takeLamp(const ItemData* item);
    Ref<Object> createLight(int number);
    /// Empty puts the weapon's fire out.
    void setWeaponLight(Ref<Object> light);
    void onWeaponLightChange(int charge);

    Ref<PlayerAnimator> m_anim;
    TimedHeadBar m_headBar;
    std::optional<Vec3> postMet_;  ///< the middle of a thin post that the last move ran into
    Ref<PetControl> petMet_;       ///< a pet that the last move ran into
    /// The end of a low rail that the last move ran into, and the way out along the rail past that end.
    struct RailEnd {
        Vec3 end, out;
    };
    std::optional<RailEnd> railEndMet_;

    std::array<Worn, EnumEquipmentPos::count> shown_{};
    Ref<Object> m_munmuzzle, m_flashlight, m_weaponlight;
    bool mFlashlightSwitch = false;

    Ref<SpriteRenderer> m_attackarea, m_throwtarget;
    Ref<ThrowLine> m_throwLine;
    Ref<FireLine> m_fireLine;
    Ref<FishingLine> m_fishingLine;
    Vec3 m_floatAt;  ///< where the cast line meets the water

    bool m_attack = false;
    bool m_targetLost = false;          ///< during this attack, so no other is looked for between shots
    bool m_felledInThisAttack = false;  ///< one of its blows killed what it struck
    bool m_canpush = true;
    /// The creature last shoved, and when he last started an attack at it: it is fought, not shoved again.
    Ref<MonsterBase> m_shoved;
    double m_shovedAt = 0;
    /// The creatures that bit him lately, each with the time of its last bite.
    std::vector<std::pair<Ref<RoleBase>, double>> m_bites;
    int m_attackNum = 0;         ///< blows or shots since the attack began
    int m_curWeaponEffect = 1;   ///< the number of the swing's sound
    float m_fireTime = 0;        ///< seconds since the last shot
    std::string m_weakBlowTold;  ///< what was last said of a weakened blow, and when
    double m_weakBlowToldAt = 0;

    bool m_throwDrag = false;
    Vec2 m_throwDir;
    RunningRoutine previewHider_;
};

}  // namespace game
