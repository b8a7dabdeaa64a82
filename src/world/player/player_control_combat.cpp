#include <algorithm>
#include <iterator>
#include <optional>

#include "core/config/game_config.h"
#include "core/state/game_data.h"
#include "engine/base/text.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "foundation/audio/audio_manage.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/ui_manager.h"
#include "world/creatures/monster_base.h"
#include "world/player/aim_lines.h"
#include "world/player/bullet.h"
#include "world/player/player_control.h"
#include "world/player/player_input.h"

namespace game {

namespace {

constexpr float FirstShotDelay = 0.3f;
constexpr float ReachMargin = 0.01f;
/// The tags of the scenery's boulders and crags, which no tool breaks, and of its standing trees, which no axe fells.
constexpr std::string_view BoulderTag = "Boulder", TreeTag = "Tree", WoodpileTag = "Woodpile";
constexpr float SwingAngles[] = {0, 15, -15, 30, -30, 45, -45};
/// A target whose body ends, at this share of its height, below the muzzle is shot at downward.
constexpr float ShoulderShare = 0.7f;
/// A creature with less room than this behind it cannot give way to a shove, and is struck instead.
constexpr float ShoveRoom = 0.5f;
/// Seconds that he remembers the creature he shoved while he leaves it alone.
constexpr double ShoveMemory = 10;

float skillBonus(SkillType skill, float perPoint) {
    return perPoint * static_cast<float>(GameData::inst().getSkillPoints(skill));
}

/// The share of his attack that the player's condition leaves to a blow.
float meleeFactor() {
    constexpr struct {
        StatusType status;
        float loss;
    } Ailments[] = {{StatusType::ganmao, 0.1f},
                    {StatusType::Heatstroke, 0.1f},
                    {StatusType::diarrhea, 0.3f},
                    {StatusType::fever, 0.3f}};
    constexpr float WhenSleepy = 0.9f, StarvingLoss = 0.4f;

    const GameData& data = GameData::inst();
    float factor = data.getStatus(StatusType::sleepy) ? WhenSleepy : 1;
    for (const auto& [status, loss] : Ailments) {
        if (data.getStatus(status)) factor -= loss;
    }
    factor += skillBonus(SkillType::Melee, GameConfig::SkillAttrib_Melee);
    if (data.playerData.hunger <= 0) factor -= StarvingLoss;
    return std::max(factor, 0.0f);
}

/// The words for what weakens his blows, such as "饿着肚子、困倦", or nothing when his condition takes nothing.
std::string weakenedBy() {
    const GameData& data = GameData::inst();
    constexpr StatusType Weakening[] = {StatusType::sleepy, StatusType::ganmao, StatusType::Heatstroke,
                                        StatusType::diarrhea, StatusType::fever};
    std::vector<std::string> causes;
    if (data.playerData.hunger <= 0) causes.push_back(GameConfig::getStr("s_weakblow_hunger"));
    std::ranges::move(data.statusNamesInEffect(Weakening), std::back_inserter(causes));
    return join(causes, "、");
}

/// A birch, a rock or a scrap heap: what is felled or broken for what it gives, and takes no dent from a fist.
const MonsterBase* resourceNode(const RoleBase& role) {
    const auto* creature = dynamic_cast<const MonsterBase*>(&role);
    return creature && creature->MonAI() == MonsterAI::Tree ? creature : nullptr;
}

/// What it takes to fell or break a resource of that kind, which a fist does not.
void sayWhatItTakes(int kind) {
    PanelMessage::showMessage(GameConfig::getStr(format("s_barehanded_{0}", kind), "s_needtool"));
}

}  // namespace

int PlayerControl::getPower() const { return GameData::inst().power(); }

float PlayerControl::getFireSpeed() const { return static_cast<float>(GameData::inst().attrib.attackSpeed) / 1000; }

bool PlayerControl::holdsGun() const {
    return m_anim && (m_anim->getWeapon() == WeaponPose::LongGun || m_anim->getWeapon() == WeaponPose::Handgun);
}

bool PlayerControl::checkInput() {
    if (m_attack) {
        if (PlayerInput::isAttacking() || m_attackNum < 1) return false;
        enterState_idle();
        return true;
    }
    // A rod is cast from the attack button by the main screen, never swung.
    if (m_loadAmmo || !PlayerInput::isAttacking() || GameData::inst().holdsFishingRod()) return false;
    const Ref<MonsterBase> front = m_canpush ? checkFrontMon() : nullptr;
    const bool fought = front && isShovedBack(*front);
    if (fought) m_shovedAt = Time::preciseNow();
    if (front && !fought && front->hasRoomBehind(ShoveRoom)) {
        m_shoved = front;
        m_shovedAt = Time::preciseNow();
        enterState_push();
    } else if (PlayerInput::isMoving()) {
        enterState_attack_move();
    } else {
        enterState_attack();
    }
    return true;
}

bool PlayerControl::isShovedBack(const MonsterBase& creature) const {
    // The shove wins him room from a creature that comes at him; one that he has shoved is soon back at his face to
    // bite again, and a tap that shoved it once more would never hurt it. So, as a held attack does after its shove,
    // each tap at it is a blow, until he has left it alone a while.
    return m_shoved.get() == &creature && Time::preciseNow() - m_shovedAt < ShoveMemory;
}

void PlayerControl::beginAttack() {
    m_attack = true;
    m_attackNum = 0;
    m_targetLost = false;
    m_felledInThisAttack = false;
    m_targetMon = searchTarget();
    if (holdsGun()) return;
    // A tap is a swing of its own, so its first swing turns as a held attack's next ones do.
    m_targetMon = meleeTarget();

    m_fireTime = 0;
    playSwingSound();
    if (!m_attackarea) return;
    m_attackarea->setEnabled(true);
    Object& marker = m_attackarea->object();
    marker.setLocalPosition({marker.localPosition().x, marker.localPosition().y, attackDistance});
}

void PlayerControl::endAttack() {
    m_attack = false;
    m_attackNum = 0;
    if (m_attackarea) m_attackarea->setEnabled(false);
}

void PlayerControl::playSwingSound() const { AudioManage::playHumEffect(format("weapon/w{0}", m_curWeaponEffect)); }

void PlayerControl::faceTarget() {
    if (m_targetMon) face(m_targetMon->object().position() - object().position());
}

void PlayerControl::enterState_push() {
    m_attack = true;
    setAnimState(EPS_PUSH);
}

void PlayerControl::enterState_attack() {
    beginAttack();
    faceTarget();
    if (holdsGun()) {
        m_fireTime = getFireSpeed() - FirstShotDelay;
        // Nothing else would end the loop of his footsteps.
        AudioManage::playHumEffect("player-idle");
    }
    // A swing that never played would never end.
    setAnimState(EPS_ATTACK, holdsGun() || getFireSpeed() <= 0 ? 1 : getFireSpeed());
}

void PlayerControl::enterState_attack_move() {
    warnIfOverloaded();
    beginAttack();
    setAnimState(EPS_ATTACK_MOVE);
}

void PlayerControl::updateState_attack() {
    if (UIManager::isLockPlayer || PlayerInput::isMoving()) return enterState_idle();
    if (PlayerInput::isAiming()) face(getFixJoyDir(PlayerInput::attackJoy->reading()));
    updateGun();
}

void PlayerControl::updateState_attack_move() {
    if (UIManager::isLockPlayer) return enterState_idle();
    if (!PlayerInput::isMoving()) return enterState_attack();

    const Vec3 velocity = walkingDirection() * speed * lowSpeed * GameConfig::AttackMoveSpeed;
    walk(velocity, false);
    if (PlayerInput::isAiming()) {
        face(getFixJoyDir(PlayerInput::attackJoy->reading()));
    } else if (m_targetMon) {
        faceTarget();
    } else {
        face(velocity);
    }
    updateGun();
}

void PlayerControl::updateGun() {
    m_fireTime = holdsGun() ? m_fireTime + Time::delta() : 0;
    if (!holdsGun() || m_fireTime < getFireSpeed()) return;
    m_fireTime = 0;
    shooting();
}

void PlayerControl::repeatAttack() {
    if (holdsGun()) {
        // A nearer creature may have come up since; one that was lost stays lost until the next attack.
        if (!m_targetLost) m_targetMon = searchTarget();
        faceTarget();
    } else {
        // Each swing of a held attack is a new one: it turns to what is in reach now, such as a creature that has
        // come up behind him and bites. With nothing in reach he keeps to the one he had.
        if (Ref<RoleBase> next = meleeTarget()) m_targetMon = next;
        if (!PlayerInput::isAiming()) faceTarget();
        playSwingSound();
        ++m_attackNum;
    }
    m_anim->replayCurrentClip();
}

void PlayerControl::shooting() {
    GameData& data = GameData::inst();
    // The shot may wear the gun out and take its model away, which changes all of these.
    const int ammunition = data.bullet;
    const float hitRate = data.hitRate();
    const int power = roundToInt((skillBonus(SkillType::firearms, GameConfig::SkillAttrib_firearms) + 1) *
                                 static_cast<float>(getPower()));
    const std::optional<Vec3> muzzleOnPlayer =
        m_munmuzzle ? std::optional(glm::inverse(object().rotation()) * (m_munmuzzle->position() - object().position()))
                    : std::nullopt;

    if (!data.shoot()) {
        enterState_idle();
        return AudioManage::playHumEffect("player-ammoempty");
    }
    // Counted even without a muzzle, so that letting go of the stick still ends the attack.
    ++m_attackNum;
    if (!m_targetMon) m_targetMon = searchTarget();
    if (!muzzleOnPlayer) return;

    const bool aimsItself = m_targetMon && !PlayerInput::isAiming();
    if (aimsItself) faceTarget();
    const Vec3 muzzle = object().position() + object().rotation() * *muzzleOnPlayer;
    shakeCamera();
    const Vec3 direction = aimsItself ? aimAt(*m_targetMon, muzzle, object().forward()) : object().forward();
    Bullet::create(this, ammunition, power, muzzle, direction, MonsterTag, hitRate);
    checkMonsterInView(true);
}

Vec3 PlayerControl::aimAt(const RoleBase& target, Vec3 muzzle, Vec3 forward) const {
    Vec3 point = target.object().position();
    const Ref<CharacterController> body = target.mController;
    if (body && point.y + ShoulderShare * body->height() < muzzle.y) {
        point += body->center();
    } else {
        point.y = muzzle.y;
    }
    // The barrel may reach past a creature that stands against the player; the shot must not turn back.
    const float overshoot = glm::dot(muzzle - point, forward);
    return overshoot < 0 ? point - muzzle : forward;
}

void PlayerControl::Pa_onAnimHitCallback() {
    if (AnimState() != EPS_PUSH) return swing();
    if (const Ref<MonsterBase> creature = checkFrontMon()) creature->pushed();
}

void PlayerControl::swing() {
    if (holdsGun() || isDead()) return;
    const int power = toInt(meleeFactor() * static_cast<float>(getPower()));
    const bool bareHanded = !GameData::inst().weaponInHand();
    ++damageNumMax;
    bool hit = false;
    int untouched = 0;  // the kind of the resource that a fist met
    for (float angle : SwingAngles) {
        const Vec3 direction = turnAbout(Up, angle) * object().forward();
        const Ref<RoleBase> role = rayCast(object().position() + Up, direction, attackDistance + ReachMargin);
        if (!role || role->CheckDamageNum()) continue;
        // Rather than wear a trunk down unseen, a fist leaves it whole and the swing says what it takes.
        if (const MonsterBase* node = bareHanded ? resourceNode(*role) : nullptr) {
            untouched = node->defId();
            continue;
        }
        // Words said while it stood off are no longer true once a blow reaches it.
        if (const auto* creature = dynamic_cast<const MonsterBase*>(role.get()))
            PanelMessage::withdraw(format(GameConfig::getStr("s_outofreach"), creature->m_rolename));
        role->damage(power, this);
        hit = true;
        if (role->isDead()) m_felledInThisAttack = true;
    }
    if (!hit && untouched != 0) {
        sayWhatItTakes(untouched);
    } else if (!hit && !m_felledInThisAttack) {
        // Swings held on after a felling were meant for what fell, not for the tree or boulder behind it.
        if (!tellTargetOutOfReach() && !explainBlowAtScenery()) tellWhatIsOutOfReach();
    }
    if (hit && power < getPower()) tellWeakBlow(power);
    checkMonsterInView(true);
    GameData::inst().nearHit(hit);
}

void PlayerControl::tellWeakBlow(int power) {
    // Once for each new condition, and again now and then while a fight goes on: not at every blow.
    constexpr double Again = 30;
    const std::string causes = weakenedBy();
    if (causes.empty()) return;
    // A skill that makes up for what his condition takes leaves nothing worth a word.
    const int tenths = std::max(roundToInt(10.0f * static_cast<float>(power) / static_cast<float>(getPower())), 0);
    if (tenths >= 10) return;
    const std::string words =
        format(GameConfig::getStr("s_weakblow"), causes, GameConfig::getStr(format("s_tenths_{0}", tenths)));
    if (words == m_weakBlowTold && Time::preciseNow() - m_weakBlowToldAt < Again) return;
    m_weakBlowTold = words;
    m_weakBlowToldAt = Time::preciseNow();
    PanelMessage::showMessage(words);
}

bool PlayerControl::tellTargetOutOfReach() const {
    // A creature that he had in reach runs on beyond it, to his pet or round him: his swings, turned to it with its
    // ring on it, fell short of it. Whatever they met at his side, a tree of the scenery, they were not meant for it.
    const Ref<MonsterBase> creature = m_targetMon ? m_targetMon.as<MonsterBase>() : nullptr;
    if (!creature || creature->isDead() || creature->isPlant() || creature->isRock() || PlayerInput::isAiming())
        return false;
    const float distance = glm::distance(creature->object().position(), object().position());
    if (distance - creature->BodyRadius() <= attackDistance) return false;
    // One that comes for him walks into his reach by itself, and bites only from within it: telling him to walk
    // nearer, the words would still be on show as it stood against him and his blows landed. One that stands off to
    // spit at him, or runs on past him, is his to walk to.
    const bool comesOn =
        creature->isHostile() && creature->target().get() == this && distance > creature->attackDistance + BodyRadius();
    if (comesOn) return false;
    PanelMessage::showMessage(format(GameConfig::getStr("s_outofreach"), creature->m_rolename));
    return true;
}

bool PlayerControl::explainBlowAtScenery() const {
    for (float angle : SwingAngles) {
        const std::optional<Hit> hit =
            Physics::raycast(object().position() + Up, turnAbout(Up, angle) * object().forward(),
                             attackDistance + ReachMargin, Layers::mask({"wall"}), Triggers::Ignore);
        if (!hit) continue;
        const char* words = hit->object().tag() == BoulderTag    ? "s_boulder"
                            : hit->object().tag() == TreeTag     ? "s_tree"
                            : hit->object().tag() == WoodpileTag ? "s_woodpile"
                                                                 : nullptr;
        if (!words) continue;
        PanelMessage::showMessage(words);
        return true;
    }
    return false;
}

void PlayerControl::tellWhatIsOutOfReach() const {
    // A knife's reach is short: a rock that looks within it may stand a step too far.
    const Ref<MonsterBase> node = resourceJustOutOfReach();
    if (!node) return;
    // Bare-handed, a step nearer would not help: a newcomer told to walk up to a birch was told there that fists do
    // not fell it.
    if (!GameData::inst().weaponInHand()) return sayWhatItTakes(node->defId());
    PanelMessage::showMessage(format(GameConfig::getStr("s_outofreach"), node->m_rolename));
}

void PlayerControl::updateFireLine() {
    if (!m_fireLine) return;
    Object& line = m_fireLine->object();
    line.setActive(m_attack && m_munmuzzle && AnimState() != EPS_PUSH);
    if (!line.isActiveSelf()) return;
    line.setPosition(m_munmuzzle->position());
    line.setRotation(object().rotation());
}

}  // namespace game
