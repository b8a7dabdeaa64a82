/*
 * Handles bait selection and the outcome of a cast. m_baitID remembers the chosen stack, with 0
 * for no choice yet, and asking for the bait then picks one. fishingStart checks bait and rod, and
 * fishingEnd spends the bait and settles the catch.
 */
#include "core/state/rule_helpers.h"

namespace game {

using namespace rules;

namespace {

/// Null when the selected stack is used up.
ItemPtr selectedBait(GameData& data) {
    ItemPtr bait = data.getItemData(data.getBait());
    return bait && bait->count > 0 ? bait : nullptr;
}

bool bites(const GameData& data, const ItemInfo& bait) {
    // Skill scales the bait's own chance: 0.4 with a skill effect of 0.5 gives 0.6.
    return Random::value() < bait.fp4() * (skillEffect(data, SkillType::fishing, GameConfig::SkillAttrib_fishing) + 1);
}

}  // namespace

int GameData::getBait() { return m_baitID != 0 ? m_baitID : nextBait(); }

int GameData::nextBait() { return m_baitID = nextOfKind(*this, ITEMTYPE_BAIT, m_baitID, true); }

int GameData::prevBait() { return m_baitID = nextOfKind(*this, ITEMTYPE_BAIT, m_baitID, false); }

bool GameData::holdsFishingRod() const { return weaponInHand() && isKind(*weaponInHand(), ITEMTYPE_FISHINGROD); }

FishingResult GameData::fishingStart() {
    // A selection left from another game may name a stack that is no bait.
    if (ItemPtr bait = selectedBait(*this); !bait || !isKind(*bait, ITEMTYPE_BAIT)) nextBait();
    // Asked again because nextBait may have found no usable stack.
    if (!selectedBait(*this)) return NoBait;
    return holdsFishingRod() ? ReadyToFish : NoRodInHand;
}

void GameData::fishingEnd(bool timeout, int dropid) {
    if (weaponInHand()) {
        ItemPtr bait = selectedBait(*this);
        const ItemInfo* info = infoOf(bait);
        // Bait is spent whether or not the fish bites, even on a timeout.
        if (info) delItemByID(bait->id, 1, true);
        if (info && !timeout && bites(*this, *info)) {
            announce(GameMessage::EventFishingEnd, 1);
            for (const ItemPtr& fish : getDropItemList(dropid, ResourceLoot)) addItem(fish->def, fish->count, true);
            return;
        }
        // Reached only without a catch, so a successful cast does not wear the rod.
        decWeaponDurable();
    }
    announce(GameMessage::EventFishingEnd, 0);
}

}  // namespace game
