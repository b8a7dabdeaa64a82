#pragma once

#include <string>

#include "engine/base/fields.h"

namespace game {

struct ItemInfo;

/// A planted plot. An empty plot has no record.
struct FarmData {
    static constexpr int RipeLevel = 3;

    int id = 0;          ///< the plot's map object
    int seed = 0;        ///< row of the item table
    int plantTime = 0;   ///< game minute
    int hp = 0;          ///< falls by one for each minute of neglect
    int water = 0;       ///< minutes left
    int fertilizer = 0;  ///< minutes left
    int plv = -1;        ///< the level that the last growth step saw; not saved

    /// The seed's definition, or null.
    const ItemInfo* seedinfo() const;
    int minutesGrown() const;
    /// The growth level now, from 0 to `RipeLevel`.
    int lv() const;
    /// The crop's `name`, not translated; empty when it has no row.
    std::string title() const;
    /// Days grown of days needed, such as "1/3天".
    std::string stateString() const;
    bool needWatering() const { return isGrowing() && water <= 0; }
    bool needFertilizer() const { return isGrowing() && fertilizer <= 0; }

    void fields(engine::Fields& f);

private:
    bool isGrowing() const { return seed > 0 && lv() < RipeLevel; }
};

}  // namespace game
