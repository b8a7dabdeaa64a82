/*
 * Builds characters from pooled templates and runs them: frame lets them fall, turns them to the
 * player, or every few seconds has decide choose between strolling, standing and landing. Strolls
 * and landings are routines that advance a step each frame, and stay stops them. The talk point's
 * callback sets mTarget, which suspends the decisions until the player leaves. Enabled characters
 * are listed in npcs, and their objects are created under a common root, which find searches.
 */
#include "world/creatures/npc_control.h"

#include <ranges>

#include "core/config/game_config.h"
#include "world/creatures/creature.h"
#include "world/creatures/group_root.h"
#include "world/map/operation_icon_control.h"
#include "world/map/operation_icon_set.h"

namespace game {

namespace {

constexpr float DecisionSeconds = 3;
constexpr int StrollPercent = 20;
constexpr float StrollRange = 3;
constexpr float FallSpeed = 5;
constexpr float TurnRate = 6;
/// The share of the way that it turns in each frame of a stroll.
constexpr float StrollTurn = 0.2f;

GroupRoot root("--RootNPC--", 0);

}  // namespace

Ref<NPCControl> NPCControl::create(int npcid, Vec3 position, Quat rotation) {
    return create(GameConfig::getNpcInfo(npcid), position, rotation);
}

Ref<NPCControl> NPCControl::create(const NpcInfo* info, Vec3 position, Quat rotation) {
    if (!info) return {};
    const Ref<Object> body = GOPool::inst().GetGameObjectWithPrefabName(format("npc/npc{0}.prefab", info->src),
                                                                        position, rotation, root.get());
    if (!body) return {};
    const Ref<OperationIconSet> settings = body->getInChildren<OperationIconSet>();
    if (!settings) {
        Log::info(format("!!! npc create fail {0}", info->id));
        GOPool::DestroyGameObject(body);
        return {};
    }
    body->setTag("npc");
    const Ref<AnimBase> anim = body->add<AnimBase>();
    const Ref<NPCControl> npc = body->add<NPCControl>();
    npc->mAnim = anim;
    npc->mInfo = info;
    npc->moveSpeed = info->speed;

    settings->OIType = OperationIconType::npc;
    const auto point = settings->object().add<OperationIconControl>();
    point->type = OperationIconType::npc;
    point->param[0] = info->id;
    point->OnPlayerTriggerCallBack = [npc](Collider& player, bool arrived) {
        if (npc) npc->onPlayerTriggerCallBack(player, arrived);
    };
    return npc;
}

Ref<NPCControl> NPCControl::find(int npcid) {
    // Goes through the objects under the root, since npcs leaves out the disabled ones.
    for (Ref<NPCControl> npc : root.get()->getAllInChildren<NPCControl>(Inactive::Include)) {
        if (npc->id() == npcid && !npc->object().isDoomed()) return npc;
    }
    return {};
}

void NPCControl::destroyAll() {
    // Works on a copy, because disabled() erases from npcs as the objects go back to the pool.
    const auto all = npcs;
    for (Ref<NPCControl> npc : all | std::views::reverse) npc->destroy();
}

void NPCControl::destroy() { GOPool::DestroyGameObject(object()); }

// Takes off the two components that create adds to the body, so that its next use starts with
// fresh ones.
void NPCControl::onRecovery() {
    engine::destroy(mAnim);
    engine::destroy(this);
}

void NPCControl::enabled() {
    RoleBase::enabled();
    npcs.push_back(this);
}

void NPCControl::disabled() {
    std::erase(npcs, Ref<NPCControl>(this));
    RoleBase::disabled();
}

void NPCControl::started() { startPos = object().position(); }

// With a negative moveSpeed it does nothing here but fall: it neither faces the player nor
// decides. While someone is at the talk point, lastMove does not advance.
void NPCControl::frame() {
    if (!mController) return;
    if (moveSpeed < 0) {
        if (!mController->isGrounded()) fall();
    } else if (mTarget) {
        // The share is of the turn still left: at 60 frames a second it is 6 / 60, a tenth per
        // frame.
        turnToward(mTarget->position() - object().position(), Time::delta() * TurnRate);
    } else if ((lastMove += Time::delta()) > DecisionSeconds) {
        lastMove = 0;
        decide();
    }
}

void NPCControl::decide() {
    if (moveSpeed > 0 && Random::range(0, 100) < StrollPercent) {
        randomMove();
    } else if (mController->isGrounded()) {
        stay();
    } else {
        start(land());
    }
}

void NPCControl::stay() {
    stopRoutines();
    mAnim->setState(static_cast<int>(Motion::Idle));
}

void NPCControl::randomMove() {
    if (!mController) return;
    // The goal gives only a direction: a corner 3 and 3 away lies about 4.2 from the start, but
    // walk ends at 3.
    Vec3 goal = startPos + Vec3{Random::range(-StrollRange, StrollRange), 0, Random::range(-StrollRange, StrollRange)};
    if (!mController->isGrounded()) goal.y -= moveSpeed;
    stopRoutines();
    start(walk(normalized(goal - object().position())));
}

Routine NPCControl::walk(Vec3 moveDir) {
    mAnim->setState(static_cast<int>(Motion::Walk));
    for (;;) {
        turnToward(moveDir, StrollTurn);
        mController->move(moveDir * moveSpeed * Time::delta());
        // Tested after the step, so a stroll begun at the edge still moves once, and goes on if
        // that brought it inside. A blocked one runs until it is stopped or replaced.
        if (glm::distance(object().position(), startPos) >= StrollRange) break;
        co_await nextFrame();
    }
    mAnim->setState(static_cast<int>(Motion::Idle));
}

Routine NPCControl::land() {
    mController->move({});
    while (!mController->isGrounded()) {
        fall();
        co_await nextFrame();
    }
}

void NPCControl::fall() { mController->move(-Up * (FallSpeed * Time::delta())); }

void NPCControl::turnToward(Vec3 direction, float share) {
    object().setRotation(mix(object().rotation(), lookRotation(flat(direction)), share));
}

void NPCControl::triggerEntered(Collider&) {
    stay();
    lastMove = 0;
}

void NPCControl::onPlayerTriggerCallBack(Collider& other, bool boEnter) {
    // A stroll still running would keep turning it to its own heading, against the turn towards
    // the player.
    if (boEnter) stay();
    mTarget = boEnter ? &other.object() : nullptr;
}

}  // namespace game
