#pragma once

#include "core/state/item_data.h"

namespace game {

enum class PetTaskEnum : int { none = 0, stay = 1, search_0 = 2, search_1 = 3, search_2 = 4, search_3 = 5 };

/// A tamed creature.
struct PetData {
    int id = 0;         ///< from the bag's serial counter
    int def = 0;        ///< row of the creature table
    int maxWeight = 0;  ///< grams that its bag takes
    int hp = 0;
    int ai = 0;  ///< 1: it looks for enemies and wanders by itself
    PetTaskEnum task = PetTaskEnum::none;
    int taskTime = 0;           ///< game minute at which the task began
    float x = 0, y = 0, z = 0;  ///< where it stays
    int mapObjSN = 0;           ///< the map-grid entry that shows a staying pet
    int map = 0;                ///< where the task began
    int optype = 0;             ///< 0: it has an interaction point for the pet panel
    ItemList mItems;

    PetData() : PetData(0, 0) {}
    /// At full health, with an empty bag.
    PetData(int id, int def);
    /// The same, under the bag's next serial.
    explicit PetData(int def);

    /// The creature's hit points scaled by the game's option; 1 without a row.
    int maxhp() const;
    engine::Vec3 pos() const { return {x, y, z}; }
    void setPos(engine::Vec3 position);
    /// Grams in its bag.
    int getItemWeight() const { return totalWeight(mItems); }
    ItemPtr getItemData(int itemid) const { return findItem(mItems, itemid); }
    /// Whether a pet eats it when hurt: it holds something that gives health.
    static bool heals(const ItemPtr& stack);
    /// The first stack of its bag that heals it, which it eats first; null when none does.
    ItemPtr nextMeal() const;
    /// The most health at which it eats from its bag (`GameConfig::PetLowHP` of its maximum).
    int eatsAt() const;

    void fields(engine::Fields& f);
};

}  // namespace game
