/*
 * Settles what happens when the player uses a bag item: it is worn, moves him, runs a script or
 * feeds him. useItem picks the branch and passes food to eatItem, which refuses a meal that would
 * be wasted, spends the item and then applies up to two pairs of attribute and amount.
 * eatItemSetAtt sends each pair to health, hunger and thirst or to the condition levels. The item
 * is spent before its effects are settled, so harm that is resisted still costs it.
 */
#include "core/script/game_function.h"
#include "core/state/rule_helpers.h"

namespace game {

using namespace rules;

namespace {

/// The per cent chance that bad food harms a player with no immunity.
constexpr float HarmChance = 50;
/// An effect on a condition is numbered this much above its `StatusType`.
constexpr int StatusEffectBase = EIA_SLEEPY - static_cast<int>(StatusType::sleepy);

bool failsToResist(const GameData& data) {
    // The draw is 0 to 99, as the upper end is left out: without skill 50 beats half the draws,
    // and a skill effect of 0.2 lowers the chance to 40 per cent.
    float chance = (1 - skillEffect(data, SkillType::immune, GameConfig::SkillAttrib_immune)) * HarmChance;
    return chance > static_cast<float>(Random::range(0, 100));
}

// Food without effects answers false and may be eaten, and a single effect that still has room is
// enough to allow the meal.
bool isEveryEffectFull(const GameData& data, const ItemInfo& food) {
    bool hasEffect = false;
    for (auto [attribute, amount] : {std::pair{food.p0(), food.p1()}, std::pair{food.p2(), food.p3()}}) {
        if (attribute <= EIA_NONE) continue;
        if (!data.checkAttrib(attribute, amount)) return false;
        hasEffect = true;
    }
    return hasEffect;
}

void takeSip(GameData& data, ItemData& bottle) {
    if (bottle.durable > 0) {
        --bottle.durable;
        announce(GameMessage::EventItemDataChange, bottle.id);
    }
    if (bottle.durable > 0) return;
    // A bottle at 1 drops to 0 and is swapped in the same sip. The caller's ItemPtr keeps it alive
    // once it has left the bag, so its info can still be read below.
    data.delItemByID(bottle.id, 1, true);
    data.addItem(bottle.info()->rot, 1, true);
}

void gain(GameData& data, int attribute, int amount) {
    if (attribute == EIA_THIRSTY) return data.addThirsty(amount);
    if (attribute == EIA_HUNGER) return data.addHunger(amount);
    // Whatever is neither thirst nor hunger counts as health, so callers must pass no other
    // attribute. Only healing gains from the skill: an effect of 0.2 turns 20 into 24.
    float factor = skillEffect(data, SkillType::treatment, GameConfig::SkillAttrib_treatment) + 1;
    data.addHp(roundToInt(factor * static_cast<float>(amount)));
}

void lose(GameData& data, int attribute, int amount) {
    if (attribute == EIA_THIRSTY) return data.decThirsty(amount, true);
    if (attribute == EIA_HUNGER) return data.decHunger(amount, true);
    data.decHp(amount, true);
}

}  // namespace

bool GameData::useItem(int useitemid) {
    if (isDead()) return false;
    const ItemInfo* info = infoOf(getItemData(useitemid));
    if (!info) return true;

    if (info->canPutInEquipment(0)) {
        setEquipmentItem(useitemid);
    } else if (info->itemType == ITEMTYPE_MAPMOVE) {
        delItemByID(useitemid, 1, true);
        announce(GameMessage::EventChangeMap, info->p0(), info->p1());
    } else if (info->itemType == ITEMTYPE_HELP) {
        delItemByID(useitemid, 1, true);
        announce(GameMessage::EventMoveToStart);
    } else if (info->canEat()) {
        return eatItem(useitemid);
    } else if (info->itemType == ITEMTYPE_SCRIPT) {
        if (info->actions.empty()) return false;
        GameFunction::inst().run({}, info->actions);
    }
    return true;
}

bool GameData::eatItem(int itemid) {
    ItemPtr stack = getItemData(itemid);
    const ItemInfo* food = infoOf(stack);
    if (!food || !food->canEat()) return true;
    if (isEveryEffectFull(*this, *food)) return false;

    if (food->itemType == ITEMTYPE_BOTTLE) {
        takeSip(*this, *stack);
    } else {
        delItemByID(itemid, 1, true);
    }
    eatItemSetAtt(food->p0(), food->p1());
    // What the first effect killed, the second does not bring back.
    if (!isDead()) eatItemSetAtt(food->p2(), food->p3());
    return true;
}

// True means that the effect would be wasted. Attributes without a case are never full, so food
// that carries one can be eaten at any time.
bool GameData::checkAttrib(int att, int val) const {
    switch (att) {
        case EIA_HP: return playerData.hp >= attrib.maxhp;
        case EIA_HUNGER: return playerData.hunger >= attrib.HungerMax;
        case EIA_THIRSTY: return playerData.thirsty >= attrib.ThirstyMax;
        case EIA_SLEEPY: return val > 0 && getStatus(StatusType::drunk);
        default: return false;
    }
}

void GameData::eatItemSetAtt(int att, int setv) {
    if (setv == 0) return;
    // Relies on health, hunger and thirst being numbered together from EIA_HP to EIA_THIRSTY.
    // Conditions lie outside that range and take no resistance roll.
    if (att < EIA_HP || att > EIA_THIRSTY) {
        eatItemSetStatus(att, setv);
    } else if (setv > 0) {
        gain(*this, att, setv);
    } else if (failsToResist(*this)) {
        // The amount is negative here and lose expects a size, so -15 becomes 15. Each harmful
        // effect of a meal rolls for itself.
        lose(*this, att, safeSub(0, setv));
    }
}

void GameData::eatItemSetStatus(int att, int setv) {
    // Undoes the numbering of StatusEffectBase, so EIA_SLEEPY comes back as StatusType::sleepy; a
    // number that names no condition is ignored.
    const Condition* condition = findCondition(static_cast<StatusType>(safeSub(att, StatusEffectBase)));
    if (!condition || att == EIA_DRUNK) return;
    auto amount = static_cast<float>(setv);
    // Drink is what makes one sleepy; drunkenness has no effect of its own.
    if (att == EIA_SLEEPY && setv > 0) {
        playerData.m_stateDrunk = std::min(GameConfig::StateDrunkMax, playerData.m_stateDrunk + amount);
    }
    float& level = playerData.*condition->level;
    // The condition holds a pointer to the player's field, so one line serves them all. A cure
    // larger than the level stops at 0.
    level = std::max(0.0f, level + amount);
}

}  // namespace game
