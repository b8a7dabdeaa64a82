#include "world/creatures/creature.h"

#include <algorithm>
#include <array>

#include "core/config/game_config.h"
#include "core/state/game_data.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "foundation/audio/audio_manage.h"
#include "foundation/object_helper.h"
#include "world/player/bullet.h"

namespace game {

namespace {

constexpr float ThinkSeconds = 1;
constexpr float HeadBarHeight = 1.6f;
constexpr int IdleVariants = 5;
/// The share of its pace that a fighter has already waited when it engages.
constexpr float HeadStart = 0.8f;

}  // namespace

Creature::Creature(HeadBarType bar) : m_headBar(bar, HeadBarHeight) {}

std::string Creature::prefabPath(const MonInfo& info) { return format("mon/mon{0}.prefab", info.src); }

Ref<Object> Creature::takeBody(const MonInfo* info, Vec3 position, Quat rotation, const char* tag) {
    if (!info) return {};
    const Ref<Object> body = GOPool::inst().GetGameObjectWithPrefabName(prefabPath(*info), position, rotation);
    if (body) body->setTag(tag);
    return body;
}

void Creature::adopt(const MonInfo& info) {
    mInfo = &info;
    SetMaxHP(std::max(info.hp, 0));
    view = info.view;
    moveSpeed = info.speed;
    attackDistance = info.attackDistance;
    m_power = info.attack;
    m_defense = info.defense;
    sound = info.sound;
    deathSound = info.deathSound;
    setTitle(info.name);
}

void Creature::applyDifficulty() {
    const auto scaled = [](auto value, GameOptionType option) {
        return static_cast<float>(value) * GameData::inst().getGameOptionValue(option);
    };
    // With no health at all it would be a corpse that never died.
    SetMaxHP(std::max(toInt(scaled(mInfo->hp, GameOptionType::mon_life)), 1));
    view = scaled(mInfo->view, GameOptionType::mon_view);
    m_power = toInt(scaled(mInfo->attack, GameOptionType::mon_attack));
}

void Creature::enabled() {
    RoleBase::enabled();
    m_WalkDir = object().rotation();
    if (!mAnim) {
        mAnim = object().add<AnimBase>();
        mAnim->onAnimEndEvent.add(this, [this](const AnimatorState& clip) {
            if (!isDead()) Pa_onAnimEnd(clip.name);
        });
        mAnim->onAnimHitCallback.add(this, [this](const std::string&) {
            if (!isDead()) Pa_onHit();
        });
    }
    if (const Ref<Animator> animator = mAnim->getAnim()) {
        animator->play("idle1");
        animator->update(0);
    }
    mAnim->setParam("index", static_cast<int>(Ref<Object>(object()).id() % IdleVariants));
    idle();
    start(settle());
}

void Creature::onRecovery() {
    m_headBar.hide();
    engine::destroy(mAnim);
    engine::destroy(this);
}

void Creature::onUpdate() {
    const float seconds = Time::delta();
    if (m_targetLockTime > 0) m_targetLockTime -= seconds;
    m_stateDelta += seconds;
    if (isDead()) {
        if (m_stateDelta >= GameConfig::BodyShowTime) corpseExpired();
        return;
    }
    if (GameData::inst().mPause) return;

    m_lastThinkdeltaTime += seconds;
    if (m_lastThinkdeltaTime > ThinkSeconds) {
        m_lastThinkdeltaTime = 0;
        Think();
    }
    updateState();
    move();
    m_headBar.update(*this);
}

void Creature::OnDeath() {
    RoleBase::OnDeath();
    m_headBar.hide();
    turnToFallClear();
    enterState(stateWhenDead(), Motion::Death);
}

void Creature::turnToFallClear() {
    // Its head comes to lie this much of its height behind where it stood, at about the height of a fence's lower rail.
    constexpr float LaidLength = 0.85f, LaidHalfWidth = 0.45f, LaidFrom = 0.1f, LaidTo = 0.5f;
    // How far its length may run along the view: within a half step of the turns of square across it, and aslant.
    constexpr float Across = 0.4f, Aslant = 0.75f;
    constexpr float Turns[] = {0, 45, -45, 90, -90, 135, -135, 180};
    if (!mController || !ObjectHelper::FindEx(object(), "hips")) return;
    const float length = mController->height() * LaidLength;
    const LayerMask solid = ~Layers::mask({"ground", "player", "monster", "pets", "UI"});
    const Vec3 at = object().position() + Up * ((LaidFrom + LaidTo) / 2);
    // Laid along the camera's view, face up and its feet toward the camera, a body is drawn taller than one that
    // stands, its face and flung arms to the front: it was taken for a living one that stood there. Across the view it
    // reads as fallen; of two turns as far across, the smaller one.
    const Ref<Camera> camera = Camera::main();
    const Vec3 view = camera ? normalized(flat(camera->object().forward())) : Vec3{};
    const auto alongView = [&](float turn) {
        return std::abs(glm::dot(turnAbout(Up, turn) * object().rotation() * Forward, view));
    };
    std::array<float, std::size(Turns)> order;
    std::ranges::copy(Turns, order.begin());
    std::ranges::stable_sort(order, {}, [&](float turn) {
        const float along = alongView(turn);
        return along <= Across ? 0 : along <= Aslant ? 1 : 2;
    });
    for (const float turn : order) {
        const Quat facing = turnAbout(Up, turn) * object().rotation();
        const Volume laid = Volume::box(at - facing * Forward * (length / 2),
                                        {LaidHalfWidth, (LaidTo - LaidFrom) / 2, length / 2}, facing);
        if (Physics::overlapsAny(laid, solid, Triggers::Ignore)) continue;
        object().setRotation(facing);
        return;
    }
}

void Creature::setMotion(Motion motion) {
    motion_ = motion;
    mAnim->setState(static_cast<int>(motion));
}

void Creature::enterState(EnumMonState next, Motion motion) {
    state = next;
    m_stateDelta = 0;
    setMotion(motion);
}

void Creature::idle() {
    if (isDead()) return;
    state = EMS_IDLE;
    moveMultiple = 0;
    setMotion(Motion::Idle);
}

void Creature::wander() {
    enterState(EMS_WANDER, Motion::Walk);
    moveMultiple = 0;
    m_WalkDir = turnAbout(Up, Random::value() * 360);
}

void Creature::setTargetObject(Ref<RoleBase> t, float locktime) {
    m_targetObject = t;
    m_targetLockTime = locktime;
}

Ref<RoleBase> Creature::livingTarget() const {
    const Ref<RoleBase> foe = target();
    return foe && !foe->isDead() ? foe : nullptr;
}

void Creature::playSound(int number) {
    if (number > 0) AudioManage::playAudioEffect(format("mon/m{0}", number));
}

bool Creature::isAttackClip(std::string_view clip) {
    constexpr std::string_view Clips[] = {"attack", "attack1", "attack2", "attack3", "attack4", "attack5"};
    return std::ranges::find(Clips, clip) != std::end(Clips);
}

void Creature::strike(const RoleBase& foe) {
    enterState(EMS_ATTACK, Motion::Attack);
    headFor(foe.object().position());
    object().setRotation(m_WalkDir);
    playSound(sound);
}

void Creature::shoot(const RoleBase& foe, const char* tag) {
    const Vec3 position = object().position();
    Bullet::create(this, mInfo->attackType, getPower(), position + Up, foe.object().position() - position, tag, 1);
}

void Creature::attack() {
    if (state == EMS_ATTACK) return;
    enterState(EMS_ATTACK, Motion::Run);
    m_stateDelta = mInfo->attackSpeed * HeadStart;
}

void Creature::strikeWhenDue(const RoleBase& foe) {
    if (m_stateDelta >= mInfo->attackSpeed) strike(foe);
}

void Creature::resumeFight(std::string_view clip) {
    if (clip == "hurt") attack();
    if (isAttackClip(clip)) setMotion(Motion::Idle);
}

}  // namespace game
