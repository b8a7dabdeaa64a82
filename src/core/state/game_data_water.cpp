/*
 * Fills bottles, quenches thirst and tracks the water in rain buckets. A bucket's water is in
 * m_param[0], counted in bottles, and updateBucket brings it up to date by comparing lastSec with
 * the last rain; drinking, filling and bucketHasWater call it first. bucketWater works the level
 * out without changing the record.
 */
#include "core/state/rule_helpers.h"

namespace game {

using namespace rules;

namespace {

/// The minutes for which rain does not count after a bucket was first seen, and after it was filled.
constexpr int NewBucketDelay = 5, FilledBucketDelay = 10;

int& waterIn(OPIconData& bucket) { return bucket.m_param[0]; }

/// Refills a bottle, or exchanges `emptyCount` empty ones for their filled form. False when there was no need.
bool fill(GameData& data, const ItemPtr& bottle, int emptyCount) {
    // An earlier fill in the caller's loop changes the bag, so the stack may have left it by now.
    if (!isInBag(data, bottle)) return false;
    const ItemInfo& info = *bottle->info();
    // A durable of 0 marks an empty bottle whose rot is the filled item; above 0 it is the full
    // level of a bottle that is refilled in place.
    if (info.durable == 0) {
        data.addItem(info.rot, emptyCount, true);
        data.delItemByID(bottle->id, emptyCount, true);
        return true;
    }
    if (info.durable < 0 || bottle->durable >= info.durable) return false;
    bottle->durable = info.durable;
    announce(GameMessage::EventItemDataChange, bottle->id);
    return true;
}

}  // namespace

void GameData::resetThirsty() {
    int missing = safeSub(attrib.ThirstyMax, playerData.thirsty);
    if (missing <= 0) return;
    eatItemSetAtt(EIA_THIRSTY, missing);
    eatItemSetStatus(EIA_DIARRHEA, GameConfig::DiarrheaDecWall);
}

bool GameData::checkFillBoottle() const { return getItemDataByType(ITEMTYPE_BOTTLE) != nullptr; }

int GameData::bottlesToFill() const {
    int bottles = 0;
    for (const ItemPtr& bottle : stacksOfKind(*this, ITEMTYPE_BOTTLE)) {
        const int full = bottle->info()->durable;
        // The same conditions as in fill, so the count agrees with what fillbottle would change.
        if (full == 0 || (full > 0 && bottle->durable < full)) bottles = safeAdd(bottles, bottle->count);
    }
    return bottles;
}

bool GameData::fillbottle() {
    bool filledAny = false;
    // The |= does not short-circuit, so the remaining stacks are still filled after a first
    // success.
    for (const ItemPtr& bottle : stacksOfKind(*this, ITEMTYPE_BOTTLE)) filledAny |= fill(*this, bottle, bottle->count);
    return filledAny;
}

ItemPtr GameData::findWaterOfBottle() const {
    return firstRecord(playerData.items,
                       [](const ItemData& stack) { return stack.durable > 0 && isKind(stack, ITEMTYPE_BOTTLE); });
}

void GameData::updateBucket(int storageid) {
    auto bucket = getOPIconData(storageid, true);
    if (bucket->lastSec == 0) bucket->lastSec = safeAdd(getGameTime(), NewBucketDelay);
    // lastSec is the time that rain must come after. A bucket first seen at 1000 gets 1005: rain
    // at 1003 does not count, rain at 1020 fills it, and if that is noticed at 1020, lastSec
    // becomes 1030.
    if (bucket->lastSec >= playerData.m_lastRainTime) return;
    bucket->lastSec = safeAdd(getGameTime(), FilledBucketDelay);
    waterIn(*bucket) = GameConfig::Buchet2Bottle;
}

bool GameData::bucketHasWater(int storageid) {
    updateBucket(storageid);
    return waterIn(*getOPIconData(storageid, true)) > 0;
}

int GameData::bucketWater(int storageid) const {
    const auto bucket = findRecord(mapData.mOPIconData, storageid);
    if (!bucket) return 0;
    const bool rainedSince = bucket->lastSec != 0 && bucket->lastSec < playerData.m_lastRainTime;
    return rainedSince ? GameConfig::Buchet2Bottle : std::max(bucket->m_param[0], 0);
}

BucketResult GameData::drinkOfBucket(int wellid) {
    updateBucket(wellid);
    if (waterIn(*getOPIconData(wellid, true)) <= 0) return BucketEmpty;
    resetThirsty();
    return DrankFromBucket;
}

int GameData::fillbottleWithBuchet(int buchetId) {
    updateBucket(buchetId);
    auto bucket = getOPIconData(buchetId, true);
    int& water = waterIn(*bucket);
    if (water <= 0) return BucketEmpty;
    int filled = 0;
    for (const ItemPtr& bottle : stacksOfKind(*this, ITEMTYPE_BOTTLE)) {
        if (water <= 0) break;
        // A stack that needs nothing costs no water.
        if (!fill(*this, bottle, 1)) continue;
        --water;
        ++filled;
    }
    return filled;
}

}  // namespace game
