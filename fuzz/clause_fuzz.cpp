// A cell of clauses, read as conditions, as actions and as events, and run on a new game.

#include <set>

#include "core/config/table.h"
#include "core/script/game_function.h"
#include "core/state/game_data.h"
#include "harness.h"
#include "short_game.h"
#include "support/core/shipped_content.h"

namespace fuzz {

std::vector<std::string> prepare() {
    test::loadShippedTables();
    // A set, because the same cell may occur in many rows and needs to be a seed just once.
    std::set<std::string> seeds{"RANDOM(1,6)\nADD(a,{TMP#random_value#})\nSETVAL(b,{TASKLEFT})\nADDGAMETIME(60)"};
    for (const auto& [name, text] : shippedTables()) {
        for (TableReader table(text); table.next();) {
            for (const std::string& cell : table.cells()) {
                // A closing bracket at the end marks a cell as clauses: ADDGAMETIME(60) is taken,
                // a plain 60 is not.
                if (cell.ends_with(')')) seeds.insert(cell);
            }
        }
    }
    return {seeds.begin(), seeds.end()};
}

void run(std::string_view input) {
    GameFunction& script = GameFunction::inst();
    GameData& game = GameData::inst();
    // Rebuilds the game in place, so nothing of the last input is left in it and the reference
    // above stays usable.
    endGame();
    game.resetGameOption();
    game.loadNew();

    const auto npc = game.getNpcData(1);
    // Actions may throw as they run. The check and the tag processing below are not wrapped, so an
    // exception from them is a finding.
    attempt([&] { script.run(npc.get(), ActionFunctionInfo::parseLines(input)); });
    script.check(ConditionInfo::parseLines(input));
    script.TagParamProcess(input);
    // Each event has its own attempt, so one that throws does not keep the later ones from
    // running.
    for (const TaskEventInfo& event : TaskEventInfo::parseLines(input)) {
        attempt([&] { script.onEvent(event.type, event.nParam[0], event.nParam[1]); });
    }
    playALittle();
}

}  // namespace fuzz
