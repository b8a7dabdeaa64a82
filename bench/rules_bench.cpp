/*
 * Times the game's rules on the shipped tables: long runs of days, and the saving and loading of a
 * well-filled game. In days, beginDay restores the workload each morning and nurse restores the
 * player each hour. The benchmarks save and load both start from lateGame, which adds containers
 * and buildings and then calls beginDay for the bag, plots and pets.
 */
#include <benchmark/benchmark.h>

#include "core/config/game_config.h"
#include "core/state/game_data.h"
#include "support/core/late_game.h"
#include "support/core/shipped_content.h"
#include "support/core/small_game.h"
#include "support/core/tables.h"

namespace {

using namespace game;
using test::small::give;

constexpr int Berries = 1101, SeedPotato = 1501, Stone = 10003, Dog = 301, Floor = 50, Planks = 10002;
constexpr int BagStacks = 300, Pets = 5, Plots = 20, Containers = 500, Buildings = 200;
constexpr Vec3 Position{1, 1, 1};

/// Keeps an unclothed player who neither eats nor sleeps alive through every season.
void nurse(GameData& data) {
    PlayerData& player = data.playerData;
    player.hp = player.hunger = player.thirsty = data.getMaxHP();
    player.m_stateSleepy = player.m_stateInfected = player.m_stateDisease = player.m_stateDepressed = 0;
}

/// Replaces what has spoiled, ripened or come home, so that every day is as busy as the first.
void beginDay(GameData& data) {
    PlayerData& player = data.playerData;
    // What the berries rot into is read from the tables. Without this clearing, stones and rot
    // would hold the bag at 300 stacks and the loop below would add no fresh berries.
    for (const int plenty : {Stone, GameConfig::getItemInfo(Berries)->rot})
        data.delItem(plenty, data.getItemCount(plenty), false);
    for (int i = 0; std::ssize(player.items) < BagStacks; ++i) give(i % 3 == 0 ? Berries : Stone, 30);

    for (int plot = 1; plot <= Plots; ++plot) {
        // Tried on every plot; one that still has farm data afterwards is left to grow, and only
        // an empty one is replanted.
        data.harvest(plot);
        if (!data.getFarmData(plot)) data.plant(plot, give(SeedPotato)->id);
    }
    while (std::ssize(player.pets) < Pets) data.addPet(Dog, 0);
    for (const auto& [id, pet] : player.pets) data.petTaskStart(id, PetTaskEnum::search_0, {});
}

/// Game days, minute by minute, with a full bag, pets out searching and plots growing.
void days(benchmark::State& state) {
    test::loadShippedTables();
    for (auto _ : state) {
        GameData& data = test::startGameOnTables();
        for (int day = 0; day < state.range(0); ++day) {
            beginDay(data);
            for (int hour = 0; hour < 24; ++hour) {
                // The day is cut into 24 parts so that no need goes more than 60 minutes without
                // being refilled.
                nurse(data);
                test::small::passMinutes(60);
            }
        }
        if (data.getGameTimeDay() != state.range(0)) state.SkipWithError("the player did not live to the end");
    }
}
BENCHMARK(days)->Arg(100)->Unit(benchmark::kMillisecond);

GameData& lateGame() {
    test::loadShippedTables();
    GameData& data = test::startGameOnTables();
    // Must come before the floors are settled: it gives 200 times the planks that one floor costs.
    data.addItem(Planks, Buildings * GameConfig::getBuildInfo(Floor)->srcCount[0], false);
    test::settle(Containers, Berries, Buildings, Floor);
    // Fewer buildings would make saving and loading look faster than they are, so a short count
    // ends the run.
    if (std::ssize(data.mBuildings()) != Buildings) throw std::runtime_error("the floors were not built");
    beginDay(data);
    return data;
}

void save(benchmark::State& state) {
    GameData& data = lateGame();
    for (auto _ : state) {
        if (!data.save(Position)) state.SkipWithError("the save failed");
    }
}
BENCHMARK(save)->Unit(benchmark::kMillisecond);

void load(benchmark::State& state) {
    GameData& data = lateGame();
    // Gives the loop a record to read. Without one there is nothing to time, so a failure returns
    // before the loop.
    if (!data.save(Position)) return state.SkipWithError("the save failed");
    for (auto _ : state) {
        if (!data.load(data.curRecordIndex)) state.SkipWithError("the load failed");
    }
}
BENCHMARK(load)->Unit(benchmark::kMillisecond);

}  // namespace
