// One table in place of the shipped one: its name on the first line, then its text. A game is then played on it.

#include "core/config/game_config.h"
#include "harness.h"
#include "short_game.h"
#include "support/core/shipped_content.h"

namespace fuzz {

namespace {

constexpr std::size_t LongestSeed = 1500;

std::map<std::string, std::string> shipped;

}  // namespace

std::vector<std::string> prepare() {
    test::loadShippedTables();
    std::vector<std::string> seeds;
    for (const auto& [name, text] : shippedTables()) {
        shipped[name] = text;
        seeds.push_back(name + '\n' + text.substr(0, LongestSeed));
    }
    return seeds;
}

void run(std::string_view input) {
    const auto [name, text] = cut(input);
    if (!shipped.contains(name)) return;
    GameConfig::loadTable(name, text);
    startGame();
    playALittle();
    endGame();
    GameConfig::loadTable(name, shipped[name]);
}

}  // namespace fuzz
