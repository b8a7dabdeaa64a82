/*
 * Reads one item row and answers what the item can do. Loading turns the type number and the text
 * parameters into ready values, and the later questions are decided mostly by that type. The
 * broader tests are built from narrower ones, so a change to what counts as a weapon or as food
 * also reaches quick use, durability and equipment.
 */
#include "core/config/item_info.h"

namespace game {

void ItemInfo::fields(Fields& f) {
    ENGINE_FIELDS(f, id, name, type, img, src, buyprice, priceitem, sellprice, weight, durable, rot, stack, candestroy,
                  p, desc);
}

void ItemInfo::Serialized(const CsvRow&) {
    // Checked before the loop below indexes the columns.
    if (p.size() < ParamCount) throw ReadError("an item needs eight columns named p");
    itemType = static_cast<EnumItemType>(type);
    for (int k = 0; k < ParamCount; ++k) {
        // Each parameter is kept both as a whole number and as a fraction; text that cannot be
        // read as a number counts as 0.
        np[k] = parseInt(p[k]).value_or(0);
        fp[k] = parseFloat(p[k]).value_or(0);
    }
    // Only for script items does the description hold actions to parse.
    if (itemType == ITEMTYPE_SCRIPT) actions = ActionFunctionInfo::parseLines(desc);
}

std::string ItemInfo::getIconPath() const { return format("item/icon/item{0}.png", img); }
std::string ItemInfo::getPrefabName() const { return format("item/item{0}.prefab", src); }
// Weight is stored in thousandths of a kilogram: 1500 shows as "1.500KG".
std::string ItemInfo::getWeightStr() const { return format("{0:0.000}KG", static_cast<float>(weight) / 1000); }

bool ItemInfo::isGun() const { return itemType == ITEMTYPE_GUN || itemType == ITEMTYPE_HANDGUN; }
bool ItemInfo::isWeapon() const { return isNearWeapon() || isGun(); }

bool ItemInfo::isNearWeapon() const {
    return itemType == ITEMTYPE_WEAPON || itemType == ITEMTYPE_WEAPON_LIGHT || itemType == ITEMTYPE_SPEAR;
}

bool ItemInfo::haveDurable() const {
    return isWeapon() || itemType == ITEMTYPE_CLOTHES || itemType == ITEMTYPE_HELMET || itemType == ITEMTYPE_ARMOR ||
           itemType == ITEMTYPE_FISHINGROD;
}

bool ItemInfo::canEat() const {
    // A bottle counts only while it has something left in `durable`; food, medicine and bait pass
    // whatever theirs is.
    return WillPire() || itemType == ITEMTYPE_BAIT || (itemType == ITEMTYPE_BOTTLE && durable > 0);
}

bool ItemInfo::WillPire() const { return itemType == ITEMTYPE_EAT || itemType == ITEMTYPE_MEDICINE; }
// Bottles are left out, so an empty one is not rotten.
bool ItemInfo::isRot() const { return (WillPire() || itemType == ITEMTYPE_BAIT || haveDurable()) && durable <= 0; }
bool ItemInfo::canAddHP() const { return canEat() && (p0() == EIA_HP || p2() == EIA_HP); }

bool ItemInfo::canQuickUse() const {
    return canEat() || isWeapon() || itemType == ITEMTYPE_MAP || itemType == ITEMTYPE_FISHINGROD;
}

int ItemInfo::getEquipmentPos() const {
    switch (itemType) {
        case ITEMTYPE_HELMET: return EnumEquipmentPos::Helmet;
        case ITEMTYPE_CLOTHES: return EnumEquipmentPos::clothes;
        case ITEMTYPE_ARMOR: return EnumEquipmentPos::armor;
        // A rod shares the weapon slot but is not a weapon to the tests above, so it needs its own
        // case.
        case ITEMTYPE_FISHINGROD: return EnumEquipmentPos::weapon;
        case ITEMTYPE_BAG: return EnumEquipmentPos::bag;
        case ITEMTYPE_LIGHTING: return EnumEquipmentPos::lighting;
        default: return isWeapon() ? EnumEquipmentPos::weapon : EnumEquipmentPos::none;
    }
}

bool ItemInfo::canPutInEquipment(int pos) const {
    return pos == getEquipmentPos() || (pos == 0 && getEquipmentPos() > 0);
}

bool ItemInfo::isBuildSrc() const {
    // What remains after everything that can be used, worn, thrown or placed is ruled out.
    return !canQuickUse() && getEquipmentPos() < 0 && itemType != ITEMTYPE_GRENADE && itemType != ITEMTYPE_BUILDING;
}

}  // namespace game
