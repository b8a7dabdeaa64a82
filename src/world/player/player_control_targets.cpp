#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "core/config/game_config.h"
#include "engine/physics/physics.h"
#include "engine/runtime/frame_loop.h"
#include "foundation/object_helper.h"
#include "world/creatures/monster_base.h"
#include "world/player/player_control.h"

namespace game {

namespace {

constexpr float FarthestTarget = 10;
constexpr float MeleeCone = 90;
/// Within this share of the reach, a creature is a target on any side.
constexpr float CloseShare = 0.4f;
/// A creature that much higher or lower, and that near, is on another floor.
constexpr float FloorHeight = 1.5f, FloorRadius = 2;
constexpr float ShoveReach = 0.8f;
constexpr float ShoveOffsets[] = {0, -0.2f, 0.2f};
constexpr float NoticedShareOfView = 0.5f;
/// A hunter that near, between him and his reach, is two or three seconds off at an infected's pace.
constexpr float HunterNear = 4;
/// Longer than the slowest creature's pace between bites, so that one that goes on biting is still remembered.
constexpr double BiteMemory = 3.5;

bool isPresent(const RoleBase& role) { return !role.isDead() && !role.m_destroy; }

bool isScenery(const MonsterBase& creature) { return creature.isPlant() || creature.isRock(); }

float distanceBetween(const RoleBase& a, const RoleBase& b) {
    return glm::distance(a.object().position(), b.object().position());
}

/// Both: how far the creature is, when it makes a target.
std::optional<float> gunRange(const PlayerControl& player, const MonsterBase& creature, bool) {
    const Vec3 offset = creature.object().position() - player.object().position();
    const bool onAnotherFloor = std::abs(offset.y) >= FloorHeight && glm::length(flat(offset)) < FloorRadius;
    if (isScenery(creature) || onAnotherFloor || glm::length(offset) >= player.view) return {};
    // Chosen, its ring would draw his rounds into what stands between.
    if (player.isOutOfHisShots(creature)) return {};
    return glm::length(offset);
}

/// Whether his blows, which fly level from a metre up, would miss the creature: they meet something else on the way,
/// the wall of a house that it stands behind, a shut door; or they pass over it, as over a pile of fallen branches,
/// which is gathered by hand. Another creature hides nothing, as a blow that lands on it is no miss.
bool isOutOfHisBlows(const PlayerControl& player, const MonsterBase& creature) {
    const Vec3 way = flat(creature.object().position() - player.object().position());
    const float length = glm::length(way);
    if (length <= 0) return false;
    const LayerMask solid = ~Layers::mask({"player", "pets", "UI"});
    const Vec3 start = player.object().position() + Up;
    const std::optional<Hit> hit = Physics::raycast(start, way / length, length, solid, Triggers::Ignore);
    if (hit) return !hit->object().get<RoleBase>();
    // A ray meets nothing that it starts in: the blows meet a body pressed into him where they begin.
    Ref<Collider> around[4];
    for (const Ref<Collider>& collider :
         Physics::overlapAll(Volume::sphere(start, 0), around, solid, Triggers::Ignore)) {
        if (&collider->object() == &creature.object()) return false;
    }
    return true;
}

std::optional<float> meleeRange(const PlayerControl& player, const MonsterBase& creature, bool anySide) {
    const float gap = distanceBetween(player, creature) - creature.BodyRadius();
    if (gap > player.attackDistance) return {};
    // Chosen, it would turn him to a wall to swing at it, while what is at his back bites, and its mark would hang
    // over him.
    if (isOutOfHisBlows(player, creature)) return {};
    if (anySide || gap < CloseShare * player.attackDistance) return gap;
    if (ObjectHelper::UmbrellaAttact(player.object(), creature.object(), MeleeCone, player.attackDistance)) return gap;
    return {};
}

}  // namespace

Ref<RoleBase> PlayerControl::searchTarget(bool anySide) const {
    const auto rangeOf = holdsGun() ? gunRange : meleeRange;
    // A creature in reach goes before scenery, however near a rock or a plant stands.
    Ref<RoleBase> best[2];
    float nearest[2] = {FarthestTarget, FarthestTarget};
    for (Ref<MonsterBase> creature : MonsterBase::MonsterList) {
        if (!creature || !isPresent(*creature) || creature->isGuard()) continue;
        const std::optional<float> range = rangeOf(*this, *creature, anySide);
        const int kind = isScenery(*creature) ? 1 : 0;
        if (!range || *range >= nearest[kind]) continue;
        nearest[kind] = *range;
        best[kind] = creature;
    }
    return best[0] ? best[0] : best[1];
}

bool PlayerControl::isOutOfHisShots(const MonsterBase& creature) const {
    // He turns to his target before he fires, and his barrel with him: taken from where the muzzle is now, the line to
    // a creature behind him would start past it, so that it seemed to stand against the barrel, and one in a house at
    // his back was taken for his target, its ring on the roof, and his rounds went into the walls.
    const Vec3 way = flat(creature.object().position() - object().position());
    if (glm::length(way) <= 0) return false;
    const Vec3 facing = glm::normalize(way);
    const Vec3 fromMiddle = m_munmuzzle ? m_munmuzzle->position() - object().position() : Up;
    const Vec3 muzzle = object().position() + lookRotation(facing) * glm::inverse(object().rotation()) * fromMiddle;
    const Vec3 path = aimAt(creature, muzzle, facing);
    if (path == facing) return false;  // it stands against the barrel
    // As a round flies: over the ground, through the interface's markers, his pets and himself.
    const LayerMask solid = ~Layers::mask({"UI", "ground", "pets"});
    std::array<Hit, 16> hits;
    for (const Hit& hit : Physics::raycastAll(muzzle, path, glm::length(path), hits, solid, Triggers::Ignore)) {
        const Object& struck = hit.object();
        if (struck.isInside(object()) || struck.tag() == "opicon" || struck.tag() == "ui") continue;
        return !struck.getInParents<RoleBase>();
    }
    return false;
}

Ref<RoleBase> PlayerControl::meleeTarget() const {
    const auto isCreature = [](const Ref<RoleBase>& role) { return role && !isScenery(*role.as<MonsterBase>()); };
    const Ref<RoleBase> choice = [&] {
        const Ref<RoleBase> ahead = searchTarget();
        if (isCreature(ahead)) return ahead;
        const Ref<RoleBase> around = searchTarget(true);
        return isCreature(around) || !ahead ? around : ahead;
    }();

    // What bites him goes before what does not, wherever it stands in his reach: he who swings at what he faces while
    // another bites his back loses most of his health before his blows reach it.
    const double now = Time::preciseNow();
    const auto bites = [&](const Ref<RoleBase>& role) {
        return std::ranges::any_of(m_bites, [&](const auto& bite) {
            return bite.first.get() == role.get() && now - bite.second <= BiteMemory;
        });
    };
    if (isCreature(choice) && bites(choice)) return choice;
    Ref<RoleBase> biter;
    float nearest = FarthestTarget;
    for (const auto& [role, at] : m_bites) {
        if (!role || !isPresent(*role) || now - at > BiteMemory) continue;
        const Ref<MonsterBase> creature = role.as<MonsterBase>();
        const std::optional<float> range = creature ? meleeRange(*this, *creature, true) : std::nullopt;
        if (range && *range < nearest) nearest = *range, biter = role;
    }
    if (biter) return biter;
    if (isCreature(choice)) return choice;
    const Ref<MonsterBase> hunter = nearHunter();
    return hunter ? Ref<RoleBase>(hunter) : choice;
}

Ref<MonsterBase> PlayerControl::nearHunter() const {
    Ref<MonsterBase> found;
    float nearest = attackDistance + HunterNear;
    for (Ref<MonsterBase> creature : MonsterBase::MonsterList) {
        if (!creature || !isPresent(*creature) || !creature->isHostile() || creature->target().get() != this) continue;
        const float gap = distanceBetween(*this, *creature) - creature->BodyRadius();
        if (gap >= nearest || isOutOfHisBlows(*this, *creature)) continue;
        nearest = gap;
        found = creature;
    }
    return found;
}

void PlayerControl::noteBite(const Ref<RoleBase>& biter) {
    const double now = Time::preciseNow();
    std::erase_if(m_bites, [&](const auto& bite) { return !bite.first || now - bite.second > BiteMemory; });
    if (!biter || biter->RoleType != EnumRoleType::monster) return;
    const auto known = std::ranges::find_if(m_bites, [&](const auto& bite) { return bite.first.get() == biter.get(); });
    if (known != m_bites.end())
        known->second = now;
    else
        m_bites.emplace_back(biter, now);
}

Ref<MonsterBase> PlayerControl::resourceJustOutOfReach() const {
    // Farther than that, he sees for himself that he swung at the air.
    constexpr float Beyond = 1.5f;
    const float facing = std::cos(glm::radians(MeleeCone / 2));
    Ref<MonsterBase> found;
    float nearest = attackDistance + Beyond;
    for (Ref<MonsterBase> node : MonsterBase::MonsterList) {
        if (!node || !isPresent(*node) || node->MonAI() != MonsterAI::Tree) continue;
        const Vec3 way = flat(node->object().position() - object().position());
        const float gap = glm::length(way) - node->BodyRadius();
        if (gap <= attackDistance || gap > nearest || glm::length(way) <= 0) continue;
        if (glm::dot(way / glm::length(way), flat(object().forward())) < facing || isOutOfHisBlows(*this, *node))
            continue;
        nearest = gap;
        found = node;
    }
    return found;
}

void PlayerControl::checkTarget(bool nearattack) {
    if (!m_targetMon) return;
    const float limit = nearattack ? attackDistance + m_targetMon->BodyRadius() : view;
    if (isPresent(*m_targetMon) && distanceBetween(*this, *m_targetMon) <= limit) return;
    m_targetMon = {};
    m_targetLost = true;
}

void PlayerControl::nameTarget() const {
    // Before his first blow lands, the only name over a fight may be that of his pet as it is bitten, and a newcomer
    // took it for his target: the goat's, over the runner that bit it.
    const Ref<MonsterBase> creature = m_targetMon ? m_targetMon.as<MonsterBase>() : nullptr;
    if (creature && isPresent(*creature) && !isScenery(*creature)) creature->showHeadBar();
}

Ref<MonsterBase> PlayerControl::checkFrontMon() const {
    for (float offset : ShoveOffsets) {
        const std::optional<Hit> hit = Physics::raycast(object().position() + Up + Right * offset, object().forward(),
                                                        ShoveReach, GameConfig::layerMask_monster);
        const Ref<MonsterBase> creature = hit ? hit->object().get<MonsterBase>() : nullptr;
        if (creature && !creature->isDead() && creature->isAttacker()) return creature;
    }
    return {};
}

void PlayerControl::checkMonsterInView(bool bAll) {
    // A copy, since a creature's reaction may change the list.
    for (Ref<MonsterBase> creature : std::vector(MonsterBase::MonsterList)) {
        if (!creature || !isPresent(*creature) || isScenery(*creature)) continue;
        if (bAll || distanceBetween(*this, *creature) < NoticedShareOfView * creature->view) creature->disturb(this);
    }
}

Ref<RoleBase> PlayerControl::rayCast(Vec3 start, Vec3 dir, float dis) {
    const LayerMask solid = ~Layers::mask({"player", "pets", "UI"});
    const auto struck = [](const Object& object) -> Ref<RoleBase> {
        const Ref<RoleBase> role = object.get<RoleBase>();
        if (!role || !isPresent(*role) || role->RoleType != EnumRoleType::monster) return {};
        const Ref<MonsterBase> creature = role.as<MonsterBase>();
        return creature && creature->isGuard() ? nullptr : role;
    };
    // A ray meets nothing that it starts in: a creature pressed into him, its body about the point where his blows
    // begin, would bite him to death untouched. It is the first thing that the blow meets.
    Ref<Collider> around[4];
    for (const Ref<Collider>& collider :
         Physics::overlapAll(Volume::sphere(start, 0), around, solid, Triggers::Ignore)) {
        if (const Ref<RoleBase> role = struck(collider->object())) return role;
    }
    const std::optional<Hit> hit = Physics::raycast(start, dir, dis, solid, Triggers::Ignore);
    return hit ? struck(hit->object()) : nullptr;
}

}  // namespace game
