/*
 * Starts, plays and ends a short game for the fuzz targets, all on the one GameData instance.
 * Starting first rebuilds that instance, then fills it with a sample of what the tables offer.
 * Playing uses the bag and the world, with time passing before and after. Nearly every step has an
 * attempt of its own, so one that throws does not keep the others from being reached.
 */
#include "short_game.h"

#include "core/state/game_data.h"
#include "harness.h"

namespace fuzz {

namespace {

// Bounds the work per map, so that an input with a huge map does not take correspondingly long to
// play.
constexpr std::size_t MostOfAKind = 12;

/// Some keys of a map, taken evenly. They are copies, since playing changes the map.
template <class Map>
std::vector<int> someIds(const Map& map) {
    // With 30 entries the stride is 30 / 12 + 1 = 3, which takes 10 of them; with 23 it is 2 and
    // takes 12, the most there can be. Adding 1 keeps the stride from being 0 in a map of fewer
    // than 12, which is then taken whole.
    std::vector<int> ids;
    std::size_t seen = 0;
    for (const auto& entry : map) {
        if (seen++ % (map.size() / MostOfAKind + 1) == 0) ids.push_back(entry.first);
    }
    return ids;
}

/// Every step is tried, whichever of them throw.
template <class... Steps>
void attemptEach(Steps&&... steps) {
    (attempt(steps), ...);
}

void passTime(GameData& game) {
    // Calls joined by commas in one lambda belong together: if sleep throws, updateSleep and
    // wakeup are skipped, but the other steps still run.
    attemptEach([&] { game.update(5); }, [&] { game.onGameTimeMin(); }, [&] { game.onGameTimeHour(); },
                [&] { game.onDay(); }, [&] { game.updateWeather(true); }, [&] { game.updatePets(); },
                [&] { game.updateFarm(); }, [&] { game.getDate(); }, [&] { game.getClockSetStr(8); },
                [&] { game.sleep(1), game.updateSleep(), game.wakeup(); });
}

void useBag(GameData& game) {
    for (int id : someIds(game.playerData.items)) {
        // Loading and shooting take no id and work on whatever is equipped by then, so they follow
        // setEquipmentItem. The ids were copied beforehand, so a later step may name an item that
        // an earlier one used up.
        attemptEach([&] { game.setQuickItem(0, id); }, [&] { game.setEquipmentItem(id); },
                    [&] { game.loadAmmo(), game.shoot(), game.decWeaponDurable(); }, [&] { game.useItem(id); },
                    [&] { game.eatItem(id); }, [&] { game.itemRecoveryById(id, 1); });
    }
    attemptEach([&] { game.moving(1, true), game.updateStrength(); }, [&] { game.onHurt(5); }, [&] { game.incExp(50); },
                [&] { game.fillbottle(); }, [&] { game.itemsWeightStr(); }, [&] { game.fishingStart(); },
                [&] { game.switchGrenade(true); });
    // These ids come from the recipes, not from the bag, so making is also tried without the
    // materials.
    for (int id : someIds(GameConfig::getMakeInfoList())) attempt([&] { game.makeItem(id, 1); });
}

// What takes things away comes late: a building is hurt before it is removed, and the world's
// objects are cleaned up at the very end, when the other steps have used them.
void useWorld(GameData& game) {
    for (int id : someIds(game.mOPIconData())) {
        attemptEach([&] { game.updateStorage(id); }, [&] { game.updateDryingTable(id); },
                    [&] { game.updateFermentationTable(id); }, [&] { game.updateBucket(id); },
                    [&] { game.checkShopRefresh(id), game.shopBuyItem(id, 1, 1); },
                    [&] { game.getStorageWeightTotal(id); }, [&] { game.boxTakeItemAll(id); },
                    [&] { game.rideGetOn(id), game.rideMove(30), game.rideFullOil(id); });
    }
    for (int id : someIds(game.mFarmDatas())) attemptEach([&] { game.watering(id); }, [&] { game.harvest(id); });
    for (int id : someIds(game.playerData.pets)) {
        attemptEach([&] { game.petAutoEat(id); }, [&] { game.petOnHurt(id, 5); });
    }
    for (int id : someIds(game.mBuildings())) {
        attemptEach([&] { game.buildingHurt(id, 5); }, [&] { game.removeBuild(id); });
    }
    attempt([&] { game.cleanOPIconData(); });
}

}  // namespace

void endGame() {
    GameData& game = GameData::inst();
    // The new object has the same address, so references to the instance stay valid. Pointers and
    // iterators into its old contents do not.
    std::destroy_at(&game);
    std::construct_at(&game);
    // A huge count would fill the real bag's million places, which ends but looks like a hang.
    game.BAGSPACE = 200;
}

void startGame() {
    endGame();
    GameData& game = GameData::inst();
    // Has to follow endGame, which would drop it, and come before loadNew.
    game.m_initStartMap = 1;
    attempt([&] { game.resetGameOption(), game.loadNew(), game.setInitOption(), game.onEnterGame(); });
    // Each id has its own attempt, since a row that is refused must not cost the game the rest of
    // the table.
    for (int id : someIds(GameConfig::m_itemInfoList)) attempt([&] { game.addItem(id, 2, false); });
    for (int id : someIds(GameConfig::m_buildInfoList)) attempt([&] { game.build(id, 1, {1, 1, 1}, {}); });
    for (int id : someIds(GameConfig::m_mapObjInfoList)) {
        attempt([&] { game.pushOPIconData(id, 1, game.getDropItemList(Random::range(1, 15), 1)); });
    }
    // Takes the ids from the bag instead of the table, so it has to come after the items were
    // added.
    for (int id : someIds(game.playerData.items)) attempt([&] { game.plant(id, id); });
    for (int id : someIds(GameConfig::m_monsterInfo)) attempt([&] { game.addPet(id, 0); });
    attempt([&] { game.addMapMark({3, 4}, 1), game.getNpcData(1), game.setMonGenActive(1, true); });
}

void playALittle() {
    GameData& game = GameData::inst();
    passTime(game);
    useBag(game);
    useWorld(game);
    // Time passes again so that what the steps above changed is updated as well.
    passTime(game);
}

}  // namespace fuzz
