/*
 * Handles mounting, leaving, driving and refuelling a motorbike. rideGetOn keeps the bike's map
 * object in rideData; rideMove burns fuel from that object, while rideFullOil finds a bike by id,
 * and both work on m_param[0]. rideGetOff puts the bike down on the player's map and clears
 * rideData.
 */
#include "core/state/rule_helpers.h"

namespace game {

using namespace rules;

namespace {

int& fuelOf(OPIconData& motorbike) { return motorbike.m_param[0]; }

}  // namespace

void GameData::rideGetOn(int objid) {
    auto motorbike = getOPIconData(objid, true);
    if (!motorbike->isMotorbike()) return;
    rideData = motorbike;
    motorbike->map = 0;
}

void GameData::rideGetOff(int objid, Vec3 pos, Vec3 dir) {
    auto motorbike = getOPIconData(objid, false);
    if (!motorbike || !motorbike->info()) return Log::info(format("下车失败，没有摩托车 {0}", objid));
    if (!motorbike->isMotorbike()) return;
    motorbike->map = playerData.map;
    motorbike->setPosition(pos);
    motorbike->setRotation(dir);
    rideData = nullptr;
}

void GameData::rideMove(float dt) {
    if (!isRide()) return;
    int& fuel = fuelOf(*rideData);
    if (fuel <= 0) return;  // crawling on an empty tank is not charged to the next can
    // OilTM carries leftover time between calls: from 0, three calls with dt 0.4 reach 1.2, charge
    // motorOilVal once and leave 0.2.
    OilTM += dt;
    if (OilTM < 1) return;
    OilTM -= 1;
    fuel = std::max(0, safeSub(fuel, GameConfig::motorOilVal));
}

int GameData::rideFullOil(int objid) {
    auto motorbike = getOPIconData(objid, true);
    int& fuel = fuelOf(*motorbike);
    if (!motorbike->isMotorbike() || fuel >= GameConfig::motorOilMax) return CannotRefuel;

    int room = safeSub(GameConfig::motorOilMax, fuel);
    int poured = 0;
    ItemList emptied;
    for (const ItemPtr& can : stacksOfKind(*this, ITEMTYPE_OIL)) {
        if (poured == room) break;
        // With 30 of room, cans holding 20 and 25 give 20 and then 10, so the second keeps 15 and
        // just the first is emptied.
        int amount = std::clamp(can->durable, 0, room - poured);
        can->durable -= amount;
        poured += amount;
        if (can->durable <= 0) emptied.push_back(can);
    }
    fuel += poured;
    for (const ItemPtr& can : emptied) {
        delItemByID(can->id, 1, true);
        addItem(can->info()->rot, 1, true);
    }
    return poured;
}

float GameData::rideOil() const {
    if (!isRide() || GameConfig::motorOilMax == 0) return 0;
    return static_cast<float>(fuelOf(*rideData)) / static_cast<float>(GameConfig::motorOilMax);
}

}  // namespace game
