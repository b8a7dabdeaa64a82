/*
 * Derives the player's working attributes from base values, worn items and skills, and runs the
 * experience and stamina rules that depend on them. Attributes are rebuilt from scratch, so a
 * change made straight to attrib lasts only until the next recalculation. Experience doubles as
 * the currency for skill points. Running drains stamina through moving, while updateStrength
 * restores it unless the player is running or exhausted.
 */
#include "core/state/rule_helpers.h"

namespace game {

using namespace rules;

namespace {

constexpr float ShortestSearchSeconds = 0.1f;
/// How long stamina stays away once it is used up.
constexpr float ExhaustedSeconds = 2;

// Bags are left out on purpose of the wear check: they add defense and weight like garments, but a
// rotten bag does not set clothDamage.
bool isGarment(const ItemInfo& item) {
    return item.itemType == ITEMTYPE_CLOTHES || item.itemType == ITEMTYPE_HELMET || item.itemType == ITEMTYPE_ARMOR;
}

// Weapon values replace what is there, while garment and bag values add up. The totals are
// therefore right only if the caller has reset them first.
void applyWornItem(GameData& data, const ItemInfo& item) {
    GameData::PlayerStdData& attrib = data.attrib;
    if (item.isWeapon()) {
        attrib.attack = item.p0();
        attrib.attackSpeed = item.p1();
        data.bullet = item.p2();
    } else if (isGarment(item) || item.itemType == ITEMTYPE_BAG) {
        attrib.defense = safeAdd(attrib.defense, item.p0());
        attrib.weight = safeAdd(attrib.weight, item.p1());
        data.m_keepWarm += static_cast<float>(item.p2());
        data.m_waterproof += static_cast<float>(item.p3());
    }
    if (item.isGun()) attrib.hitRate = item.fp4();
    if (item.itemType == ITEMTYPE_WEAPON) data.m_waterproof += static_cast<float>(item.p4());
}

void applySkills(GameData& data) {
    auto raise = [&](int& value, SkillType skill, float perPoint) {
        value = safeAdd(value, roundToInt(skillEffect(data, skill, perPoint)));
    };
    raise(data.attrib.maxhp, SkillType::healthy, GameConfig::SkillAttrib_healthy);
    raise(data.attrib.HungerMax, SkillType::hungemax, GameConfig::SkillAttrib_hungemax);
    raise(data.attrib.ThirstyMax, SkillType::thirstymax, GameConfig::SkillAttrib_thirstymax);
    raise(data.attrib.weight, SkillType::Weight, GameConfig::SkillAttrib_Weight);
}

// Penalties are summed before the run skill scales them, so the skill softens hunger, thirst,
// disease and overload too. With a summed rate of 4 and a skill effect of 0.25, the drain is 3 per
// second. The floor of zero keeps a large effect from turning the drain into a gain.
float staminaPerSecond(const GameData& data, bool isRolling) {
    float rate = isRolling ? GameConfig::StrengthRollDecSpeed : GameConfig::StrengthDecSpeed;
    if (data.playerData.hunger <= 0) rate += GameConfig::StrengthDecSpeed_hunger;
    if (data.playerData.thirsty <= 0) rate += GameConfig::StrengthDecSpeed_thirsty;
    if (data.getStatus(StatusType::disease)) rate += GameConfig::StrengthDecSpeed_disease;
    if (int excess = safeSub(data.itemsWeight(), data.attrib.weight); excess > 0) {
        rate += GameConfig::StrengthDecSpeed_weight * (static_cast<float>(excess) / GramsPerKilogram);
    }
    return rate * std::max(0.0f, 1 - skillEffect(data, SkillType::run, GameConfig::SkillAttrib_run));
}

}  // namespace

void GameData::recalculationAttr() {
    // Starting again from the base values keeps repeated calls from stacking the same bonuses.
    attrib = stdAttrib;
    bullet = 0;
    m_waterproof = m_keepWarm = 0;
    bool isWeaponWornOut = false, isGarmentWornOut = false;
    for (const ItemPtr& worn : playerData.eqitems) {
        const ItemInfo* item = infoOf(worn);
        if (!item) continue;
        applyWornItem(*this, *item);
        if (isGarment(*item) && item->isRot()) isGarmentWornOut = true;
        if (item->isWeapon()) isWeaponWornOut = item->isRot();
    }
    // Skills must come before the hp cap, or health would be cut to a maximum that lacks the
    // healthy bonus.
    applySkills(*this);
    playerData.hp = std::min(playerData.hp, attrib.maxhp);
    setStatus(StatusType::weaponDamage, isWeaponWornOut);
    setStatus(StatusType::clothDamage, isGarmentWornOut);
    announce(GameMessage::EventPlayerAttribChanged);
}

void GameData::setExp(int value) { playerData.exp = std::max(0, value); }

// If a point cost 100, going from 90 to 210 experience would announce once, with the total of 2
// affordable points rather than the number gained.
void GameData::incExp(int v) {
    auto pointsPaidFor = [this] { return safeDiv(exp(), GameConfig::exp2skillpoint); };
    int pointsBefore = pointsPaidFor();
    float factor = getGameOptionValue(GameOptionType::skill) +
                   skillEffect(*this, SkillType::wisdom, GameConfig::SkillAttrib_wisdom);
    setExp(safeAdd(exp(), roundToInt(factor * static_cast<float>(v))));
    if (pointsPaidFor() > pointsBefore) announce(GameMessage::EventSkillPoint, pointsPaidFor());
}

int GameData::getSkillPoints(SkillType t) const {
    auto index = static_cast<std::size_t>(t);
    return index < playerData.skillpoints.size() ? playerData.skillpoints[index] : 0;
}

void GameData::incSkillPoints(SkillType t, int val) {
    auto index = static_cast<std::size_t>(t);
    // The product is taken in 64 bits so that a large val cannot overflow before the comparison
    // with exp.
    std::int64_t cost = std::int64_t{val} * GameConfig::exp2skillpoint;
    if (index >= playerData.skillpoints.size() || exp() < cost) return;
    setExp(clampToInt(exp() - cost));
    playerData.skillpoints[index] = safeAdd(playerData.skillpoints[index], val);
}

bool GameData::allSkillFull() const { return std::ranges::min(playerData.skillpoints) >= MaxSkillPoints; }

// Sleepiness doubles the time before the skill shortens it: 3 seconds become 6, and an effect of
// 0.25 leaves 4.5.
float GameData::getSearchTime(float tm) const {
    if (getStatus(StatusType::sleepy)) tm *= 2;
    float factor = 1 - skillEffect(*this, SkillType::search, GameConfig::SkillAttrib_search);
    return std::max(ShortestSearchSeconds, tm * factor);
}

// Stopping always succeeds, but starting needs StrengthCanRun. The event also goes out when a
// start is refused, so listeners should read the state instead of assuming it flipped.
void GameData::setIsRun(bool run) {
    if (run == m_isRun) return;
    if (!run || playerData.strength >= GameConfig::StrengthCanRun) m_isRun = run;
    announce(GameMessage::EventIsRunChange);
}

// A call made while not running only tries to start the run and costs no stamina; draining begins
// with a later call.
void GameData::moving(float dt, bool isroll) {
    isMoving = true;
    if (!isRun()) return setIsRun(true);
    playerData.strength = std::max(0.0f, playerData.strength - staminaPerSecond(*this, isroll) * dt);
    if (playerData.strength > 0) return;
    m_strengthLowTime = ExhaustedSeconds;
    setIsRun(false);
}

// The gain is a fixed step per call, not scaled by time, so the recovery speed depends on how
// often this is called.
void GameData::updateStrength() {
    if ((isMoving && isRun()) || m_strengthLowTime > 0) return;
    playerData.strength = std::min(GameConfig::StrengthMax, playerData.strength + GameConfig::StrengthIncSpeed);
}

void GameData::nearHit(bool bhit) {
    if (!bhit) return;
    decWeaponDurable();
    // Looked up after the wear is applied, so the stamina cost comes from whatever is in hand by
    // then.
    const ItemInfo* weapon = infoOf(weaponInHand());
    bool hasOwnCost = weapon && weapon->isNearWeapon() && weapon->fp6() > 0;
    if (playerData.strength > 0) playerData.strength -= hasOwnCost ? weapon->fp6() : GameConfig::nearHitDecStrength;
}

}  // namespace game
