#pragma once

#include <initializer_list>

#include "core/state/game_data.h"
#include "foundation/game_message.h"

/// What several of the topics of `GameData` share. Only its own sources include this.
namespace game::rules {

inline constexpr float GramsPerKilogram = 1000;
/// The freshness that food loses in an hour of spring or autumn.
inline constexpr int NormalSpoilageRate = 100;

/// Raises a game message with no payload, or with up to four integers.
template <class... Values>
void announce(int event, Values... values) {
    GameMessage::inst().dispatchEvent(event, static_cast<int>(values)...);
}

/// The effect of all the player's points in a skill.
inline float skillEffect(const GameData& data, SkillType skill, float perPoint) {
    return perPoint * static_cast<float>(data.getSkillPoints(skill));
}

/// A whole number scaled by one of the game's options, truncated.
inline int scaledByOption(const GameData& data, GameOptionType option, int amount) {
    return toInt(data.getGameOptionValue(option) * static_cast<float>(amount));
}

/// The game minute that many hours from now.
inline int timeInHours(const GameData& data, int hours) {
    return safeAdd(data.getGameTime(), safeMul(hours, MinutesPerHour));
}

/// Today, counted from the first of January of the game's first year.
inline int calendarDay(const GameData& data) { return safeAdd(data.playerData.m_gameDayStart, data.getGameTimeDay()); }

/// Takes health quietly, then names the cause: a `DrainCause` or a `StatusType`.
template <class Cause>
void drainHp(GameData& data, int amount, Cause cause) {
    data.decHp(amount, false);
    announce(GameMessage::EventStatusDecHP, cause);
}

/// Whether the game's options allow tides at all.
bool hasTides(const GameData& data);

/// A condition with its accumulator and the tuning constants that bound it.
struct Condition {
    StatusType type;
    float PlayerData::*level;
    const float& enable;
    const float& max;
};
/// Null for a type that has no accumulator.
const Condition* findCondition(StatusType type);
/// Switches off those of the conditions whose accumulator is at or below 0.
void switchOffSpent(GameData& data, std::initializer_list<StatusType> types);

/// Null without a stack or without its definition.
inline const ItemInfo* infoOf(const ItemPtr& stack) { return stack ? stack->info() : nullptr; }

/// The bag's stacks of one kind, in order.
ItemList stacksOfKind(const GameData& data, EnumItemType kind);

/// Whether the bag still holds this stack. Any item event may have run a script that took it.
inline bool isInBag(const GameData& data, const ItemPtr& stack) { return data.getItemData(stack->id) == stack; }

/// Whether the stack has a definition of that kind.
bool isKind(const ItemData& stack, EnumItemType kind);

/// The serial of the bag's stack of that kind that comes next above `from`, or next below; 0 when there is
/// none. From 0 it is the lowest, or the highest.
int nextOfKind(const GameData& data, EnumItemType kind, int from, bool upward);

/// The freshness that food loses in an hour when it is not cooled.
int spoilageRate(enumSeason season);

/// Moves as many of `count` items like `incoming` onto `stack` as fit, averaging the freshness of what
/// spoils. Answers how many that were.
int topUp(ItemData& stack, const ItemData& incoming, int count);

/// Moves `count` items of an entry of `holder` into the bag and raises `event` with (`holderId`, the entry's
/// serial, its count now). False when there is no such entry or the count is not 1 to its count.
bool takeIntoBag(GameData& data, ItemList& holder, int event, int holderId, int itemid, int count);

/// Moves the entries of a container that pass `wanted` into the bag, the last first. Answers how many.
int takeAllIntoBag(GameData& data, int storageid, const std::function<bool(const ItemData&)>& wanted);

/// A copy of the list in reverse, which can be walked while the list changes.
inline ItemList lastFirst(const ItemList& items) { return {items.rbegin(), items.rend()}; }

/// Takes an entry out of its container and answers as many fresh items of `def`, for the caller to append.
ItemPtr transformEntry(OPIconData& container, const ItemPtr& entry, int def);

/// The container's record with a list of items; making the list starts its clock.
std::shared_ptr<OPIconData> openContainer(GameData& data, int storageid);

/// Whether `count` items of a bag stack can go where `freeGrams` are left.
StoreResult checkStore(const ItemPtr& stack, int count, int freeGrams);

/// Takes `count` items of a stack out of the bag. A whole stack keeps its count, so that it can move on.
void takeFromBag(GameData& data, const ItemData& stack, int count);

/// Replaces the goods of a box or shop: all that the group guarantees, and about `picks` of its other entries.
void restock(const GameData& data, ItemList& items, int dropid, int picks, const std::function<int()>& newSerial);

}  // namespace game::rules
