/*
 * Runs the plots from planting to harvest. A plot holds its seed's item number and its own
 * supplies of water and fertilizer, while the amounts to refill and the crop are read from the
 * seed's row each time. updateFarm must run once per game minute, since each call uses up one
 * minute of both supplies. Changes are announced by plot id, so listeners look the plot up again.
 */
#include "core/state/rule_helpers.h"

namespace game {

using namespace rules;

namespace {

constexpr int PlantHp = 100;

/// A seed's parameters by name.
struct Seed {
    explicit Seed(const ItemInfo& row)
        : growMinutes(row.p0()), water(row.p1()), fertilizer(row.p2()), crop(row.p4()), cropCount(row.p5()) {}

    int growMinutes, water, fertilizer, crop, cropCount;
};

/// Nothing for an empty plot.
std::optional<Seed> seedOf(const std::shared_ptr<FarmData>& plot) {
    if (!plot || plot->seed <= 0 || !plot->seedinfo()) return std::nullopt;
    return Seed(*plot->seedinfo());
}

/// Uses a minute of a supply; true when that was the last.
bool runsOut(int& minutes) { return minutes > 0 && --minutes == 0; }

/// Answers whether the plot looks different now.
bool growOneMinute(FarmData& plot) {
    int level = plot.lv();
    // plv keeps the stage seen last minute, so a new stage is reported once, in the minute it is
    // reached.
    bool changed = std::exchange(plot.plv, level) != level;
    // A ripe plot no longer uses its supplies or loses health.
    if (level >= FarmData::RipeLevel) return changed;
    // Tested before the supplies shrink, so the minute that uses the last water is still free:
    // with water at 1 health stays at 100 now and falls to 99 in the next minute. Lacking both
    // supplies costs no more than lacking one.
    if (plot.water <= 0 || plot.fertilizer <= 0) plot.hp = safeSub(plot.hp, 1);
    changed |= runsOut(plot.water);
    // The |= operator does not short-circuit, so this supply shrinks even when the water has just
    // run out; || would skip it.
    changed |= runsOut(plot.fertilizer);
    return changed;
}

FarmResult reportChange(int farmid) {
    announce(GameMessage::EventFarmChange, farmid);
    return FarmDone;
}

}  // namespace

std::shared_ptr<FarmData> GameData::getFarmData(int farmid) const { return findRecord(mapData.mFarmDatas, farmid); }

FarmResult GameData::plant(int farmid, int seed) {
    if (getFarmData(farmid)) return PlotTaken;
    ItemPtr stack = getItemData(seed);
    if (!stack || stack->count <= 0 || !isKind(*stack, ITEMTYPE_SEED)) return NotASeed;
    delItemByID(seed, 1, true);

    // The local pointer keeps the stack readable even if that was the last seed in the bag.
    Seed kind(*stack->info());
    mapData.mFarmDatas[farmid] = std::make_shared<FarmData>(FarmData{.id = farmid,
                                                                     .seed = stack->def,
                                                                     .plantTime = getGameTime(),
                                                                     .hp = PlantHp,
                                                                     .water = kind.water,
                                                                     .fertilizer = kind.fertilizer});
    return FarmDone;
}

FarmResult GameData::watering(int farmid) {
    auto plot = getFarmData(farmid);
    std::optional<Seed> seed = seedOf(plot);
    if (!seed) return NothingPlanted;
    ItemPtr bottle = findWaterOfBottle();
    if (!bottle) return NoWaterInBag;
    decItemDurable(bottle->id, 1);
    // Sets the supply to the seed's full amount instead of adding to it: a plot with 20 minutes
    // left and a seed that takes 60 ends at 60. The plot is checked before the bottle, so an empty
    // plot costs no water.
    plot->water = seed->water;
    return reportChange(farmid);
}

FarmResult GameData::fertilizer(int farmid) {
    auto plot = getFarmData(farmid);
    std::optional<Seed> seed = seedOf(plot);
    if (!seed) return NothingPlanted;
    ItemPtr sack = getItemDataByType(ITEMTYPE_FERTILIZER);
    if (!sack || sack->count <= 0) return NoFertilizerInBag;
    delItemByID(sack->id, 1, true);
    plot->fertilizer = seed->fertilizer;
    return reportChange(farmid);
}

FarmResult GameData::harvest(int farmid) {
    auto plot = getFarmData(farmid);
    std::optional<Seed> seed = seedOf(plot);
    if (!seed) return NothingPlanted;
    // Ripeness for the harvest is measured by minutes grown, and exactly growMinutes is enough.
    if (plot->minutesGrown() < seed->growMinutes) return NotRipe;
    addItem(seed->crop, seed->cropCount, true);
    mapData.mFarmDatas.erase(farmid);
    return reportChange(farmid);
}

FarmResult GameData::clearFarm(int farmid) {
    return mapData.mFarmDatas.erase(farmid) > 0 ? reportChange(farmid) : NothingPlanted;
}

void GameData::updateFarm() {
    // By index, since a listener may plant or clear a plot.
    for (std::size_t index = 0; index < mapData.mFarmDatas.size(); ++index) {
        FarmData& plot = *mapData.mFarmDatas.nth(index)->second;
        // The id is passed by value before any listener runs, so a listener may clear this very
        // plot.
        if (growOneMinute(plot)) reportChange(plot.id);
    }
}

}  // namespace game
