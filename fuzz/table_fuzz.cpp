// One table in place of the shipped one: its name on the first line, then its text. A game is then played on it.

#include <map>

#include "core/config/game_config.h"
#include "engine/base/json.h"
#include "harness.h"
#include "short_game.h"
#include "support/core/shipped_content.h"

namespace fuzz {

namespace {

constexpr std::size_t LongestSeed = 1500;

std::map<std::string, std::string> shipped;

/// Reading this record sets the constants, since they are statics.
struct Constants {
    void fields(Fields& f) { Tuning::listConstants(f); }
};
std::string shippedConstants;

/// The shipped system table names only a few of the constants.
void addSystemSeeds(std::vector<std::string>& seeds) {
    constexpr int RowsInSeed = 8;
    int rows = 0;
    for (const auto& [name, constant] : fieldsOf(Tuning::listConstants)) {
        if (rows++ % RowsInSeed == 0) seeds.push_back("system\nname,value\n");
        seeds.back() += format("{0},5\n", name);
    }
}

}  // namespace

std::vector<std::string> prepare() {
    test::loadShippedTables();
    std::vector<std::string> seeds;
    for (const auto& [name, text] : shippedTables()) {
        shipped[name] = text;
        seeds.push_back(name + '\n' + text.substr(0, LongestSeed));
    }
    addSystemSeeds(seeds);
    shippedConstants = toJson(Constants());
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
    if (name == "system") fromJson<Constants>(shippedConstants);
}

}  // namespace fuzz
