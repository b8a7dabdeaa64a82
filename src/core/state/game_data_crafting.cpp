/*
 * Uses items up to gain something else: books and formulas teach, recipes turn ingredients into a
 * product, and recovery breaks a stack down into parts. Each operation checks its conditions,
 * removes through the bag's methods and then adds, so that slots freed by the removal can take the
 * result.
 */
#include "core/state/rule_helpers.h"

namespace game {

using namespace rules;

void GameData::useItemLearn(int useritemid) {
    const ItemInfo* info = infoOf(getItemData(useritemid));
    if (!info) return;
    if (info->itemType == ITEMTYPE_FORMULA) {
        playerData.formulas[info->p0()] = true;
    } else if (info->itemType == ITEMTYPE_SKILLBOOK && info->p0() >= 0 && info->p0() < PlayerData::SkillCount) {
        int& points = playerData.skillpoints[info->p0()];
        points = std::min(MaxSkillPoints, safeAdd(points, info->p1()));
        if (static_cast<SkillType>(info->p0()) == SkillType::Weight) recalculationAttr();
    } else {
        return;
    }
    delItemByID(useritemid, 1, true);
}

// formulaUnlocked is asked first, because at() throws for a formula that has no entry.
bool GameData::formulasLearned(int fid) const { return formulaUnlocked(fid) && playerData.formulas.at(fid); }

// Looks only at the ingredients; whether the formula is learned is for the caller to ask.
bool GameData::canMake(int makeid) const {
    const MakeInfo* recipe = GameConfig::getMakeInfo(makeid);
    if (!recipe) return false;
    for (int slot = 0; slot < MaterialSlots; ++slot) {
        if (recipe->src[slot] > 0 && getItemCount(recipe->src[slot]) < recipe->srcCount[slot]) return false;
    }
    return true;
}

MakeResult GameData::makeItem(int makeid, int nlevel) {
    const MakeInfo* recipe = GameConfig::getMakeInfo(makeid);
    if (!recipe) return NoRecipe;
    if (!canMake(makeid)) return IngredientShort;
    for (int slot = 0; slot < MaterialSlots; ++slot) {
        if (recipe->src[slot] > 0) delItem(recipe->src[slot], recipe->srcCount[slot], true);
    }
    // Level 0 gives itemIdL, 2 and above give itemIdH, and anything else gives itemId.
    int product = nlevel == 0 ? recipe->itemIdL : nlevel >= 2 ? recipe->itemIdH : recipe->itemId;
    if (product < 1) return NoProduct;
    addItem(product, recipe->itemCount, true);
    incExp(GameConfig::MakeItemExp);
    return Made;
}

void GameData::itemRecoveryById(int id, int num) {
    needRecaleWeight = true;
    ItemPtr stack = getItemData(id);
    const RecoveryInfo* yield = stack ? GameConfig::getRecoveryInfo(stack->def) : nullptr;
    if (!yield) return;
    // Limited to what the stack holds, so that the yield below is paid only for items really
    // taken: 3 items at 2 parts each give 6.
    num = std::min(num, stack->count);
    if (num <= 0) return;
    delItemByID(id, num, true);
    for (std::size_t slot = 0; slot < yield->src.size(); ++slot) {
        if (yield->src[slot] > 0) addItem(yield->src[slot], safeMul(num, yield->srcCount[slot]), true);
    }
}

}  // namespace game
