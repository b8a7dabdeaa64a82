/*
 * Keeps the player's bag: stacks of items held by serial in playerData.items, which are filled,
 * split, spoiled, weighed and removed here. Incoming goods first top up stacks of the same def
 * that have room, then addStacks stores what is left under new serials. Changes go out as game
 * messages and task events, so a listener can run in the middle of an operation. Loops that change
 * the bag therefore walk a separate list of pointers, not the map itself. Weight is settled late:
 * a change raises needRecaleWeight, and recaleWeight does the sum afterwards.
 */
#include "core/script/game_function.h"
#include "core/state/rule_helpers.h"

namespace game {

using namespace rules;

namespace {

/// From this multiple of the capacity on, the player is slowed most.
constexpr double OverloadFactor = 1.5;
/// Fresh items that join a stack count as this much more or less fresh than their row says.
constexpr float LeastFreshness = 0.9f, MostFreshness = 1.1f;

ItemList stacksOf(const GameData& data, int def) {
    return recordsWhere(data.playerData.items, [def](const ItemData& stack) { return stack.def == def; });
}

// An item with a limit of 1 or less has no room, so it never joins another. A limit of 20 with 15
// in the stack leaves 5. An overfull stack gives a negative number, which callers must treat as no
// room.
int roomOn(const ItemData& stack, const ItemInfo& info) {
    return info.stack > 1 ? safeSub(info.stack, stack.count) : 0;
}

void reportCount(int def, int count) { GameFunction::inst().onEvent(TASKEVENTTYPE::ONITEMCOUNT, def, count); }

// The task event carries the count of this one stack, not the bag's total for the def.
void reportChange(const ItemData& stack, int change, bool showmsg) {
    announce(GameMessage::EventItemDataChange, stack.id, change, showmsg);
    reportCount(stack.def, stack.count);
}

/// Stores copies of `model` as full stacks and a rest. Answers the last one's serial, or 0.
int addStacks(GameData& data, const ItemData& model, int count, bool showmsg) {
    // Callers must have made sure that the model has a row.
    const ItemInfo& info = *model.info();
    int serial = 0;
    // With a limit of 10, 25 items become stacks of 10, 10 and 5. A limit of 0 would make each
    // part 0 and the loop endless, hence the test. Once the map holds BAGSPACE stacks, the rest
    // stays unstored.
    while (count > 0 && info.stack > 0 && std::ssize(data.playerData.items) < data.BAGSPACE) {
        int part = std::min(info.stack, count);
        count -= part;
        serial = data.getNewItemSn();
        data.playerData.items[serial] = model.clone(serial, part);
        announce(GameMessage::EventItemDataAdd, serial, part, showmsg);
        reportCount(model.def, part);
        data.checkGrenade(serial, part, &info);
    }
    return serial;
}

void recountIfAmmo(GameData& data, const ItemData& stack) {
    if (isKind(stack, ITEMTYPE_BULLET)) data.recalculationAmmoCount();
}

// The erase gives up the map's pointer, so the caller must hold an ItemPtr of its own while
// `stack` is still read below. The loss is announced as a negative change.
void dropStack(GameData& data, const ItemData& stack, int reportedCount, bool showmsg) {
    data.playerData.items.erase(stack.id);
    announce(GameMessage::EventItemDataRemoved, stack.id, safeSub(0, reportedCount), stack.def, showmsg);
    reportCount(stack.def, 0);
    data.checkGrenade(stack.id, 0, stack.info());
    recountIfAmmo(data, stack);
}

}  // namespace

bool rules::isKind(const ItemData& stack, EnumItemType kind) {
    const ItemInfo* info = stack.info();
    return info && info->itemType == kind;
}

ItemList rules::stacksOfKind(const GameData& data, EnumItemType kind) {
    return recordsWhere(data.playerData.items, [kind](const ItemData& stack) { return isKind(stack, kind); });
}

// Steps through the serials of one kind in either direction; `from` 0 means start at the end. With
// serials 4, 7 and 9, going up from 7 gives 9, going up from 9 gives 0 for no more, and going down
// from 0 gives 9.
int rules::nextOfKind(const GameData& data, EnumItemType kind, int from, bool upward) {
    auto comesBefore = [upward](int a, int b) { return upward ? a < b : a > b; };
    int next = 0;
    for (const ItemPtr& stack : stacksOfKind(data, kind)) {
        if (from != 0 && !comesBefore(from, stack->id)) continue;
        if (next == 0 || comesBefore(stack->id, next)) next = stack->id;
    }
    return next;
}

int rules::spoilageRate(enumSeason season) {
    return season == enumSeason::summer ? 150 : season == enumSeason::winter ? 50 : NormalSpoilageRate;
}

// Moves at most `count` items into the stack and answers how many went. It leaves `incoming` as it
// was, so the caller subtracts the answer itself.
int rules::topUp(ItemData& stack, const ItemData& incoming, int count) {
    const ItemInfo* info = incoming.info();
    int moved = info ? std::min(count, roomOn(stack, *info)) : 0;
    if (moved < 1) return 0;
    int total = stack.count + moved;
    if (info->rot > 0 && total > 0) {
        // Averages freshness by count: 3 items at 400 joined by 1 at 800 end at (1200 + 800) / 4 =
        // 500. The products need 64 bits, and stack.count must still be the old count here.
        std::int64_t freshness = std::int64_t{stack.count} * stack.durable + std::int64_t{moved} * incoming.durable;
        stack.durable = clampToInt(freshness / total);
    }
    stack.count = total;
    return moved;
}

int GameData::getNewItemSn() { return m_itemsn = safeAdd(m_itemsn, 1); }

// Only ever raises the counter, so the next new serial lies above `v`.
void GameData::updateItemSn(int v) { m_itemsn = std::max(m_itemsn, v); }

void GameData::addItem(int itemdef, int count, bool showmsg) {
    needRecaleWeight = true;
    const ItemInfo* info = GameConfig::getItemInfo(itemdef);
    if (!info) return;
    for (const ItemPtr& stack : stacksOf(*this, itemdef)) {
        int added = std::min(count, roomOn(*stack, *info));
        if (added < 1 || !isInBag(*this, stack)) continue;
        // Fresh goods are averaged in at about their row's durability. With a row of 1000 and a
        // random factor of 1.0, 2 items joining 3 at 400 give (2000 + 1200) / 5 = 640. The cap
        // keeps a lucky factor from lifting a stack above its row.
        if (info->rot > 0) {
            float fresh =
                Random::range(LeastFreshness, MostFreshness) * static_cast<float>(safeMul(info->durable, added));
            int freshness = toInt(fresh + static_cast<float>(safeMul(stack->count, stack->durable)));
            stack->durable = std::min(info->durable, safeDiv(freshness, stack->count + added));
        }
        stack->count += added;
        count -= added;
        reportChange(*stack, added, showmsg);
        checkGrenade(stack->id, stack->count, info);
    }
    const ItemData model(0, itemdef, 0);
    addStacks(*this, model, count, showmsg);
    recountIfAmmo(*this, model);
}

int GameData::pushItem(const ItemData& pitem, bool showmsg) {
    needRecaleWeight = true;
    const ItemData model = pitem;  // a listener may drop the caller's stack
    if (!model.info()) return 0;
    int left = model.count;
    int lastToppedUp = 0;
    for (const ItemPtr& stack : stacksOf(*this, model.def)) {
        int added = isInBag(*this, stack) ? topUp(*stack, model, left) : 0;
        if (added == 0) continue;
        left -= added;
        lastToppedUp = stack->id;
        reportChange(*stack, added, showmsg);
    }
    int lastAdded = addStacks(*this, model, left, showmsg);
    recountIfAmmo(*this, model);
    // A new stack's serial wins over that of a topped-up one; 0 means that nothing was stored.
    return lastAdded != 0 ? lastAdded : lastToppedUp;
}

void GameData::removeItem(int itemid, bool showmsg) {
    ItemPtr stack = getItemData(itemid);
    if (!stack) return;
    needRecaleWeight = true;
    dropStack(*this, *stack, stack->count, showmsg);
}

void GameData::delItemByID(int id, int ncount, bool showmsg) {
    needRecaleWeight = true;
    ItemPtr stack = getItemData(id);
    if (!stack) return;
    stack->count = safeSub(stack->count, ncount);
    if (stack->count <= 0) return dropStack(*this, *stack, ncount, showmsg);
    reportChange(*stack, safeSub(0, ncount), showmsg);
    recountIfAmmo(*this, *stack);
}

// Takes from one stack after another until the count is met: 7 out of stacks of 5 and 4 takes 5,
// then 2. It does not report a shortfall, so callers compare with getItemCount first.
void GameData::delItem(int def, int ncount, bool showmsg) {
    needRecaleWeight = true;
    for (const ItemPtr& stack : stacksOf(*this, def)) {
        if (ncount <= 0) break;
        if (!isInBag(*this, stack)) continue;
        int taken = std::min(ncount, stack->count);
        ncount = safeSub(ncount, taken);
        delItemByID(stack->id, taken, showmsg);
    }
}

void GameData::lockAllItem(bool showmsg) {
    for (int slot = 0; slot < PlayerData::EquipmentCount; ++slot) removeEquipmentItem(slot);
    // Locked stacks are appended, so those from an earlier lock stay in the list.
    for (const auto& [id, stack] : playerData.items) playerData.lockedItems.push_back(stack);
    playerData.items.clear();
    needRecaleWeight = true;
    announce(GameMessage::EventItemDataRemoved, 0, 0, 0, showmsg);
}

void GameData::unlockAllItem() {
    needRecaleWeight = true;
    // The locked list is emptied before the first push. Stacks return through pushItem, so they
    // may merge or get new serials.
    for (const ItemPtr& stack : std::exchange(playerData.lockedItems, {})) pushItem(*stack, true);
}

ItemPtr GameData::getItemData(int id) const { return findRecord(playerData.items, id); }

ItemPtr GameData::getItemDataByDef(int def) const {
    return firstRecord(playerData.items, [def](const ItemData& stack) { return stack.def == def; });
}

ItemPtr GameData::getItemDataByType(EnumItemType t) const {
    return firstRecord(playerData.items, [t](const ItemData& stack) { return isKind(stack, t); });
}

int GameData::getItemCount(int def) const {
    int count = 0;
    for (const auto& [id, stack] : playerData.items) {
        if (stack->def == def) count = safeAdd(count, stack->count);
    }
    return count;
}

void GameData::recaleWeight() {
    needRecaleWeight = false;
    // Refreshed before the early return below, since the clock can change while the total weight
    // does not.
    hasClock = getItemDataByType(ITEMTYPE_CLOCK) != nullptr;
    int grams = 0;
    for (const auto& [id, stack] : playerData.items) grams = safeAdd(grams, stack->weight());
    if (grams == _itemsWeight) return;
    _itemsWeight = std::max(0, grams);
    announce(GameMessage::EventBagWeightChange, _itemsWeight);
}

std::string GameData::itemsWeightStr() const {
    return format("{0:0.000}/{1:0.000}KG", static_cast<float>(itemsWeight()) / GramsPerKilogram,
                  static_cast<float>(attrib.weight) / GramsPerKilogram);
}

// With a capacity of 30000 grams, 30000 is still level 0, 44999 is level 1 and 45000 is level 2.
int GameData::weightLevel() const {
    if (itemsWeight() <= attrib.weight) return 0;
    return attrib.weight * OverloadFactor > itemsWeight() ? 1 : 2;
}

void GameData::decBagItemDurable(int hour) {
    auto isFresh = [](const ItemData& stack) { return stack.durable > 0 && stack.info() && stack.info()->WillPire(); };
    int loss = safeMul(spoilageRate(playerData.m_season), hour);
    for (const ItemPtr& stack : recordsWhere(playerData.items, isFresh)) {
        if (!isInBag(*this, stack)) continue;
        stack->durable = safeSub(stack->durable, loss);
        if (stack->durable > 0) continue;
        int rotten = stack->info()->rot;
        // An item that turns into nothing else stays in the bag with its durability spent, and
        // isFresh passes over it from then on.
        if (rotten <= 0) continue;
        // Read first, because delItemByID brings the stack's own count down to 0. The list's
        // pointer keeps the record alive for the message after the removal.
        int count = stack->count;
        delItemByID(stack->id, count, false);
        addItem(rotten, count, false);
        announce(GameMessage::EventItemBad, stack->def);
    }
}

}  // namespace game
