/*
 * Holds what fightable creatures share: the list of enabled ones, sight, loot, reward and the way
 * out. A death pays the killer from the row, waitDestroy then releases that row and sets the
 * corpse's clock, and corpseExpired hands the object back. Thinking only marks an abandoned
 * creature through m_destroy; the spawn point decides whether it goes.
 */
#include "world/creatures/monster_base.h"

#include "core/config/game_config.h"
#include "core/script/game_function.h"
#include "core/state/game_data.h"
#include "foundation/audio/audio_manage.h"
#include "world/creatures/group_root.h"
#include "world/map/map_grid_manage.h"

namespace game {

namespace {

constexpr int ThinksPerDespawnCheck = 6;
constexpr float DespawnSeconds = 1;
/// The share of a corpse's time that counts as over at once during a tide.
constexpr float TideCorpseHaste = 0.8f;

GroupRoot root("--RootMonster--", 1);

}  // namespace

MonsterBase::MonsterBase() : Creature(HeadBarType::MON) { RoleType = EnumRoleType::monster; }

bool MonsterBase::dangerArea(Vec3 position, float range) {
    return std::ranges::any_of(MonsterList, [&](Ref<MonsterBase> monster) {
        return monster->isAttacker() && glm::distance(monster->object().position(), position) <= range;
    });
}

void MonsterBase::destroyAll() {
    for (Ref<MonsterBase> monster : std::vector(MonsterList)) monster->doDestroy();
}

void MonsterBase::enabled() {
    Creature::enabled();
    object().setLayer(GameConfig::Layer_Monster);
    object().setParent(root.get());
    MonsterList.push_back(this);
}

void MonsterBase::disabled() {
    Creature::disabled();
    std::erase(MonsterList, Ref<MonsterBase>(this));
    // The last one to leave releases the shared parent, which enabled() asks for again through
    // root.get().
    if (MonsterList.empty()) root.release();
}

ItemList MonsterBase::getDropItemList() const {
    if (!mInfo) return {};
    return GameData::inst().getDropItemList(mInfo->dropItemID,
                                            m_power > 0 ? GameData::CreatureLoot : GameData::PlainLoot);
}

void MonsterBase::waitDestroy(bool now) {
    m_waitDestroy = true;
    if (now) {
        // The clock starts one second short of BodyShowTime, so that much is left to wait.
        m_stateDelta = GameConfig::BodyShowTime - DespawnSeconds;
    } else {
        // In a tide four fifths of the time count as spent: were BodyShowTime 10, the clock would
        // start at 8 and leave 2.
        m_stateDelta = GameData::inst().tideNum > 0 ? GameConfig::BodyShowTime * TideCorpseHaste : 0;
    }
    // From here on the kind reads as NONE and the loot is empty, so whatever needs the row must
    // come before this call.
    mInfo = nullptr;
}

void MonsterBase::corpseExpired() {
    // A corpse whose time runs out before waitDestroy was called stays.
    if (m_waitDestroy) doDestroy();
}

void MonsterBase::doDestroy() { GOPool::DestroyGameObject(object()); }

Ref<RoleBase> MonsterBase::searchTarget() {
    switch (MonAI()) {
        case MonsterAI::ANIMAL1:
        case MonsterAI::ANIMAL2:
        case MonsterAI::PLANT:
        case MonsterAI::Tree: return {};
        default: return lookAround(~GameConfig::layerMask_monsterViewDontBlock);
    }
}

Ref<RoleBase> MonsterBase::getTarget(Object& seen) {
    const bool isPet = seen.layer() == GameConfig::Layer_pets;
    if (!isPet && seen.layer() != GameConfig::Layer_player) return {};
    // A pet is seen by its bulk as well as by its body.
    const Ref<RoleBase> role = seen.getInParents<RoleBase>();
    if (!role || role->isDead()) return {};
    if (isPet) role->disturb(this);
    return role;
}

void MonsterBase::OnDeath() {
    Creature::OnDeath();
    // Taking the killer out clears the field, so one kill cannot be paid for twice.
    const Ref<RoleBase> killer = std::exchange(m_lastKiller, {});
    if (!killer || killer.get() == this || !mInfo) return;
    // Read before the tasks hear of the death, so the reward no longer depends on the row being
    // held afterwards.
    const int earned = mInfo->exp;
    GameFunction::inst().onEvent(TASKEVENTTYPE::ONKILLMON, defId());
    killer->exp(earned);
}

bool MonsterBase::checkAbandoned() {
    // Five calls in six end here, which keeps the distance check rare.
    if (++thinkNum < ThinksPerDespawnCheck) return false;
    thinkNum = 0;
    if (MapGridManage::inst().checkPlayerDistance(object().position(), DespawnDistance)) return false;
    m_destroy = true;
    return true;
}

void MonsterBase::playRandSound(float soonest, float latest) {
    if (Time::now() <= m_randSoundTime || isRock()) return;
    m_randSoundTime = Time::now() + Random::range(soonest, latest);
    playSound(mInfo->RandomSound);
}

void MonsterBase::playDeathSounds() const {
    AudioManage::playAudioEffect(HitSound);
    playSound(deathSound);
}

}  // namespace game
