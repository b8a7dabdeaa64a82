/*
 * Runs the player's life in the world: setup, the frame's work, harm, death and getting on and off
 * the motorbike. The animator's state doubles as the player's state, so `updateState` chooses the
 * frame's work by it and `Pa_onAnimEnd` moves it on when a clip ends. `GameData` holds the lasting
 * values, which `initData` copies in, and game messages subscribed to in `started` call back into
 * the same methods. Both ways of dying, by a blow or by a notice from `GameData`, meet in
 * `collapse`.
 */
#include "world/player/player_control.h"

#include "core/state/game_data.h"
#include "engine/render/sprite_renderer.h"
#include "foundation/audio/audio_manage.h"
#include "foundation/game_message.h"
#include "foundation/object_helper.h"
#include "ui/framework/panel_message.h"
#include "world/flow/game_control.h"
#include "world/map/map_grid_manage.h"
#include "world/map/operation_icon_control.h"
#include "world/player/aim_lines.h"
#include "world/player/player_ride_control.h"
#include "world/view/dont_block_the_view.h"

namespace game {

ENGINE_COMPONENT(PlayerControl);

namespace {
constexpr float HeadBarHeight = 2.1f, HeadBarSeconds = 5;
constexpr float ShakeStrength = 0.1f;
}  // namespace

PlayerControl::PlayerControl() : m_headBar(HeadBarType::PLAYER, HeadBarHeight, HeadBarSeconds) {
    RoleType = EnumRoleType::player;
}

void PlayerControl::fields(Fields& f) { ENGINE_FIELDS(f, speed, gravity); }

void PlayerControl::enabled() {
    RoleBase::enabled();
    PlayerList.push_back(this);
}

void PlayerControl::disabled() {
    std::erase(PlayerList, Ref(this));
    RoleBase::disabled();
}

// The ride control is added here and not before, so methods that may run earlier, such as
// `initData`, look it up and check it.
void PlayerControl::started() {
    mainPlayer = this;
    object().add<PlayerRideControl>();
    if (const Ref<DontBlockTheView> viewAid = object().get<DontBlockTheView>()) {
        viewAid->onUnderStateChanged.add(
            this, [](enumRoofType roof) { GameData::inst().indoor = roof != enumRoofType::none; });
    }
    subscribe();
    createMarkers();
}

void PlayerControl::destroyed() {
    m_headBar.hide();
    // The handlers capture `this`, so they must be gone before the component is.
    GameMessage::inst().removeAllEventWithListener(this);
    // The lines go with the player's own object when that is what is destroyed.
    if (object().isDoomed()) return;
    // Here the component goes but its object stays, so what it added to the object has to be taken
    // away one by one.
    if (m_throwLine) m_throwLine->destroy();
    if (m_fireLine) m_fireLine->destroy();
    if (m_fishingLine) m_fishingLine->destroy();
    destroy(object().get<PlayerRideControl>());
}

void PlayerControl::subscribe() {
    // Registers one handler under several ids. The inner lambda keeps its own copy, because the
    // parameter ends with this call while the listener lives on.
    const auto on = [this](std::initializer_list<int> ids, std::function<void(const EventData&)> handler) {
        for (int id : ids) {
            GameMessage::inst().addEventListener(id, this, [handler](int, const EventData& data) { handler(data); });
        }
    };
    using Data = const EventData&;
    on({GameMessage::EventUseItemChanged}, [this](Data data) { onEquipmentChange(data[0], data[1]); });
    on({GameMessage::EventPICKSTART}, [this](Data) { pick(); });
    on({GameMessage::EventPICKITEMCANCEL, GameMessage::EventPickShowItem}, [this](Data) { enterState_idle(); });
    on({GameMessage::EventBagWeightChange, GameMessage::EventIsRunChange, GameMessage::EventStatusChanged,
        GameMessage::EventPlayerHungerChanged, GameMessage::EventPlayerThirstyChanged},
       [this](Data) { recaleSpeed(); });
    on({GameMessage::EventPlayerAttribChanged}, [this](Data) { m_defense = GameData::inst().attrib.defense; });
    on({GameMessage::EventWeaponLight}, [this](Data data) { onWeaponLightChange(data[0]); });
    on({GameMessage::EventPlayerDeath}, [this](Data) { onGameDataNotifyDeath(); });
    on({GameMessage::EventMotorbikeGeton}, [this](Data) { onMotorbikeGetOn(); });
    // Cancelling just clears the flag; the player's animation state is left as it is.
    on({GameMessage::EventCancelLoadAmmo}, [this](Data) { m_loadAmmo = false; });
}

void PlayerControl::createMarkers() {
    m_attackarea = ObjectHelper::FindEx<SpriteRenderer>(object(), "attackarea");
    if (m_attackarea) m_attackarea->setEnabled(false);
    m_throwtarget = ObjectHelper::FindEx<SpriteRenderer>(object(), "throwtarget");
    // Without the throw target there is no parent to hang the lines on, so all three stay empty
    // and their users must check them.
    if (!m_throwtarget) return;
    m_throwtarget->setEnabled(false);
    m_throwLine = ThrowLine::create(m_throwtarget->object().parent());
    m_fireLine = FireLine::create(m_throwtarget->object().parent());
    m_fishingLine = FishingLine::create(m_throwtarget->object().parent());
}

// Brings the player back to a fresh start from `GameData`: the ride is reset, poison, loading and
// target are forgotten, the equipment is applied again and the controller is switched on. It can
// run more than once on the same component, so a new field that describes a passing condition
// should be cleared here too.
void PlayerControl::initData() {
    const GameData& data = GameData::inst();
    if (const Ref<PlayerRideControl> ride = object().get<PlayerRideControl>()) ride->reset();
    resetHP();
    m_defense = data.attrib.defense;
    view = static_cast<float>(data.attrib.view);
    m_poisonCount = 0;
    m_loadAmmo = false;
    m_targetMon = {};
    onEquipmentChange(AllSlots, 1);
    if (mController) mController->setEnabled(true);
    setAnimState(EPS_IDLE);
    enterState_idle();
}

void PlayerControl::resetHP() {
    m_hpMax = GameData::inst().attrib.maxhp;
    // A stored health below zero counts as 0, so -5 becomes 0.
    hp = std::max(0, GameData::inst().playerData.hp);
}

void PlayerControl::setPosAndRotate(Vec3 pos, Vec3 angles) {
    object().setPosition(pos);
    object().setEulerAngles(angles);
    // The motorbike is moved along, or it would stay behind at the old place.
    if (const Ref<PlayerRideControl> ride = object().get<PlayerRideControl>()) ride->setMotorPosAndRotate(pos, angles);
}

// Without an animator the player counts as idle, and `setAnimState` then changes nothing.
EnumPlayerState PlayerControl::AnimState() const {
    return m_anim ? static_cast<EnumPlayerState>(m_anim->getState()) : EPS_IDLE;
}

void PlayerControl::setAnimState(EnumPlayerState state, float playbackSpeed) {
    if (m_anim) m_anim->setState(state, playbackSpeed);
}

bool PlayerControl::isOnFoot() const { return !isRide() && AnimState() != EPS_DIE; }

// The order matters. Targets and the health bar are kept up even for a dead player, so the bar can
// still run out its time. Throwing comes before input, and input that returns true ends the frame:
// the state is not run and the map is not told of his position.
void PlayerControl::onUpdate() {
    if (GameControl::IsMapLoading) return;
    checkTarget(false);
    nameTarget();
    m_headBar.update(*this);
    if (isDead() || !mController) return;
    updateThrow();
    // While he rides, `checkInput` is not called, and the state and map updates below still run.
    if (!isRide() && checkInput()) return;

    GameData& data = GameData::inst();
    // Cleared before the state runs, so that a value set there lasts.
    data.isMoving = false;
    updateState();
    MapGridManage::inst().updatePlayer(object());
    if (data.m_curMapViewData) data.m_curMapViewData->updatePlayerPostion(object().position());
}

// States not listed have no work in each frame; several of them, such as throwing, just wait for
// their clip to end in `Pa_onAnimEnd`.
void PlayerControl::updateState() {
    switch (AnimState()) {
        case EPS_IDLE: return updateState_idle();
        case EPS_RUN: return updateState_run();
        case EPS_ATTACK: return updateState_attack();
        case EPS_ROLL: return updateState_roll();
        case EPS_ATTACK_MOVE: return updateState_attack_move();
        default: return;
    }
}

// The lines are brought up to date here, after `onUpdate` may have moved him, so that they do not
// lag behind by a frame.
void PlayerControl::afterFrame() {
    updateFireLine();
    updateFishingLine();
}

void PlayerControl::onUpdateSec() {
    RoleBase::onUpdateSec();
    checkMonsterInView(false);
}

void PlayerControl::Pa_onAnimEnd(const AnimatorState& clip) {
    switch (AnimState()) {
        case EPS_RUN: return AudioManage::playHumEffect("player-run", true);
        case EPS_ATTACK:
        case EPS_ATTACK_MOVE: return repeatAttack();
        case EPS_CHANGE:
        case EPS_ROLL:
        case EPS_THROW:
        case EPS_FISHING_END:
        case EPS_PUSH: return enterState_idle();
        // Replaying makes the end event come again, so the clip and its sound repeat until the
        // state changes. The animator is there, since without one `AnimState` answers `EPS_IDLE`.
        case EPS_RESEARCHDOWN: m_anim->replayCurrentClip(); return AudioManage::playHumEffect("player-research");
        case EPS_FISHING_START: return setAnimState(EPS_FISHING);
        default:
            // This relies on the order of the enum: states numbered above `EPS_MOTORBIKE_START`
            // are handed to the ride's callback, and the start state itself is not.
            if (AnimState() > EPS_MOTORBIKE_START && onMotorbikeAnimClipEnd) onMotorbikeAnimClipEnd(clip);
    }
}

void PlayerControl::exp(int v) { GameData::inst().incExp(v); }

void PlayerControl::OnHurt(int v, Ref<RoleBase> killer) {
    noteBite(killer);
    // Poison comes with no blow to be seen: its first tick says what takes his health.
    if (!killer && m_poisonCount == PoisonTicks) PanelMessage::showMessage("s_poisoned");
    // `GameData` takes the damage before the event goes out, so listeners find it already
    // informed.
    GameData::inst().onHurt(v);
    GameMessage::inst().dispatchEvent(GameMessage::EventPlayerHurt, {v});
    m_headBar.show(*this);
    shakeCamera();
}

// The log line comes first because `collapse` overwrites the state it reports. `collapse` comes
// before `die`, so that `onGameDataNotifyDeath` finds `EPS_DIE` and writes no second line.
void PlayerControl::OnDeath() {
    logDeath();
    RoleBase::OnDeath();
    collapse();
    GameData::inst().die();
}

void PlayerControl::logDeath() const { Log::info(format("ondeath state {0}", static_cast<int>(AnimState()))); }

void PlayerControl::onGameDataNotifyDeath() {
    // A blow has written its line and laid him down already; hunger, thirst or a bad meal come here alone.
    if (AnimState() != EPS_DIE) logDeath();
    // After a blow this is the second `collapse`, so whatever is added there must bear being run
    // twice. Sound and shake stand here, and not in `OnDeath`, so that both ways of dying share
    // them.
    collapse();
    AudioManage::playHumEffect("player-die");
    shakeCamera();
}

void PlayerControl::collapse() {
    if (const Ref<PlayerRideControl> ride = object().get<PlayerRideControl>()) ride->onDeath();
    endAttack();
    // The dying state is set last, so nothing that ending the ride or the attack does to the
    // animation can replace it.
    setAnimState(EPS_DIE);
}

void PlayerControl::shakeCamera() const {
    GameMessage::inst().dispatchEvent(GameMessage::EventSceneShock1, {-object().forward(), ShakeStrength});
}

void PlayerControl::onMotorbikeGetOn() {
    const Ref<OperationIconControl> point = OperationIconControl::FirstIcon();
    // The nearest thing to use may have changed since the message was sent, so it is checked again
    // that it is a motorbike and that he is alive and not riding.
    if (!point || point->type != OperationIconType::motorbike || !isOnFoot()) return;
    endAttack();
    setAnimState(EPS_MOTORBIKE_START);
}

// Answers -1 for the left side, 1 for the right, and 0 when both are blocked or he is not riding.
// The two boxes join: the first spans 0.5 to 0.9 out from the bike and the second 0.9 to 1.7, both
// from 0.3 to 1.7 above his position, so low edges on the ground do not count.
int PlayerControl::checkRideGetOff() const {
    constexpr Vec3 HalfRoom{0.2f, 0.7f, 0.2f}, HalfWayOut{0.4f, 0.7f, 0.4f};
    constexpr float StepAside = 0.7f, WayOut = 1.3f;
    if (!isRide()) return 0;
    const auto isFree = [&](int side, float out, Vec3 half) {
        const Vec3 center = object().position() + object().right() * (out * static_cast<float>(side)) + Up;
        return !Physics::overlapsAny(Volume::box(center, half, object().rotation()),
                                     GameConfig::layerMask_motorbakeMoveCheck, Triggers::Ignore);
    };
    // Set down between the bike and a wall, he would have to go round the bike to get anywhere: the open side first.
    for (int side : {-1, 1}) {
        if (isFree(side, StepAside, HalfRoom) && isFree(side, WayOut, HalfWayOut)) return side;
    }
    // No side has a way out, so standing room alone is enough, and the left is again tried first.
    for (int side : {-1, 1}) {
        if (isFree(side, StepAside, HalfRoom)) return side;
    }
    return 0;
}

}  // namespace game
