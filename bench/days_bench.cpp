#include <benchmark/benchmark.h>

#include "support/core/small_game.h"

using namespace game;
using namespace test::small;

namespace {

constexpr int BagStacks = 300, Pets = 5, Plots = 20;

/// Replaces what has spoiled, ripened or come home, and mends the player, so that every day is as busy as the first.
void beginDay(GameData& data) {
    PlayerData& player = data.playerData;
    player.hp = player.hunger = player.thirsty = data.getMaxHP();
    player.m_stateSleepy = player.m_stateInfected = player.m_stateDisease = player.m_stateDepressed = 0;

    data.delItem(Stone, data.getItemCount(Stone), false);
    data.delItem(RottenApple, data.getItemCount(RottenApple), false);
    for (int i = 0; std::ssize(player.items) < BagStacks; ++i) give(i % 3 == 0 ? Apple : Stone, 10);

    for (int plot = Plot; plot < Plot + Plots; ++plot) {
        data.harvest(plot);
        if (!data.getFarmData(plot)) data.plant(plot, give(Seed)->id);
    }
    while (std::ssize(player.pets) < Pets) data.addPet(Dog, 0);
    for (const auto& [id, pet] : player.pets) data.petTaskStart(id, PetTaskEnum::search_0, {});
}

/// Game days, minute by minute, with a full bag, pets out searching and plots growing.
void days(benchmark::State& state) {
    for (auto _ : state) {
        GameData& data = startGame();
        data.setGameOption(GameOptionType::tideInterval, TideEveryThirdDay);
        for (int day = 0; day < state.range(0); ++day) {
            beginDay(data);
            passMinutes(MinutesPerDay);
        }
        if (data.getGameTimeDay() != state.range(0)) state.SkipWithError("the player did not live to the end");
    }
}
BENCHMARK(days)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
