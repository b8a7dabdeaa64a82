#pragma once

#include "core/config/enums.h"
#include "core/config/table.h"
#include "core/script/clauses.h"

namespace game {

/// A kind of item. What its eight parameters mean depends on `itemType`; docs/tables.md lists them.
struct ItemInfo {
    static constexpr int ParamCount = 8;

    int id = 0;
    std::string name;
    int type = 0;
    EnumItemType itemType = ITEMTYPE_NONE;
    int img = 0, src = 0;
    int buyprice = 0;
    int priceitem = 0;  ///< the item that `buyprice` is paid in
    int sellprice = 0;
    int weight = 0;  ///< grams
    int durable = 0;
    int rot = 0;  ///< the item that it becomes when its durability is used up; 0 for none
    int stack = 0;
    int candestroy = 0;
    std::vector<std::string> p = std::vector<std::string>(ParamCount);
    std::array<int, ParamCount> np{};
    std::array<float, ParamCount> fp{};
    std::string desc;
    std::vector<ActionFunctionInfo> actions;  ///< a script item's `desc`, parsed

    void fields(Fields& f);
    void Serialized(const CsvRow& cells);

    int p0() const { return np[0]; }
    int p1() const { return np[1]; }
    int p2() const { return np[2]; }
    int p3() const { return np[3]; }
    int p4() const { return np[4]; }
    int p5() const { return np[5]; }
    int p6() const { return np[6]; }
    int p7() const { return np[7]; }
    float fp0() const { return fp[0]; }
    float fp1() const { return fp[1]; }
    float fp2() const { return fp[2]; }
    float fp3() const { return fp[3]; }
    float fp4() const { return fp[4]; }
    float fp5() const { return fp[5]; }
    float fp6() const { return fp[6]; }
    float fp7() const { return fp[7]; }

    std::string getIconPath() const;
    std::string getPrefabName() const;
    std::string getWeightStr() const;

    // These look at the kind's `durable`, never at a stack's.
    bool canDestroy() const { return candestroy == 1; }
    bool isGun() const;
    bool isWeapon() const;
    bool isNearWeapon() const;
    bool haveDurable() const;
    bool canEat() const;
    /// Whether it spoils with time.
    bool WillPire() const;
    /// Whether it is the spoiled or worn-out form of something.
    bool isRot() const;
    bool canAddHP() const;
    bool canQuickUse() const;
    /// An `EnumEquipmentPos`; -1 when it cannot be worn.
    int getEquipmentPos() const;
    /// With 0, whether it can be worn at all.
    bool canPutInEquipment(int pos) const;
    bool isBuildSrc() const;
};

}  // namespace game
