/*
 * Works out a plot's growth from its planting time, the game clock and the seed's row whenever it
 * is asked, so the level needs no update as time passes.
 */
#include "core/state/farm_data.h"

#include "core/state/game_data.h"

namespace game {

const ItemInfo* FarmData::seedinfo() const { return GameConfig::getItemInfo(seed); }

int FarmData::minutesGrown() const { return safeSub(GameData::inst().getGameTime(), plantTime); }

int FarmData::lv() const {
    const ItemInfo* row = seedinfo();
    // Each level takes a third of the ripening time p0: with 4320 minutes that is 1440, so 3000
    // minutes give level 2. The clamp holds an overripe crop at RipeLevel.
    return row ? std::clamp(safeDiv(minutesGrown(), row->p0() / RipeLevel), 0, RipeLevel) : 0;
}

std::string FarmData::title() const {
    const ItemInfo* row = seedinfo();
    const ItemInfo* crop = row ? GameConfig::getItemInfo(row->p4()) : nullptr;
    return crop ? crop->name : "";
}

std::string FarmData::stateString() const {
    const ItemInfo* row = seedinfo();
    if (!row) return "";
    return format("{0}/{1}", minutesGrown() / MinutesPerDay, row->p0() / MinutesPerDay) + GameConfig::getStr("s_day");
}

void FarmData::fields(Fields& f) {
    ENGINE_FIELDS(f, id, seed, plantTime, hp, water, fertilizer);
    f.computed("needFertilizer", needFertilizer());
    f.computed("needWatering", needWatering());
}

}  // namespace game
