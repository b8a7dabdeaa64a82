/*
 * Feeds table text to GameConfig and starts games on it. Tables and options must be loaded before
 * startGameOnTables, which resets the single GameData instance and builds a new game from them.
 */
#include "support/core/tables.h"

#include "core/config/game_config.h"
#include "core/state/game_data.h"
#include "support/log_capture.h"

namespace test {

using namespace game;

void loadTable(std::string_view name, std::string_view csv) {
    std::string text;
    // Trimming each line lets tests indent their rows: "  id,hp" and "  1,50 " become "id,hp" and
    // "1,50".
    for (const std::string& line : split(trim(csv), '\n')) text += std::string(trim(line)) + "\n";

    // The capture must begin before the load, because a bad row is known by what is logged; the
    // first message becomes the exception's text.
    LogCapture log;
    GameConfig::resolveLayers();
    GameConfig::loadTable(name, text);
    if (!log.texts().empty()) throw std::invalid_argument(log.texts().front());
}

void loadPlainOptions() {
    // The "def" cell is 0 in each row and picks the first of the five values, as in
    // "4,0,1,2,0.5,0,3".
    std::string csv = "id,def,values,values,values,values,values\n";
    for (int id = 0; id < static_cast<int>(GameOptionType::count); ++id) {
        auto option = static_cast<GameOptionType>(id);
        const char* values = option == GameOptionType::season         ? "0,1,2,3,3"
                             : option == GameOptionType::tideInterval ? "0,3,7,14,30"
                                                                      : "1,2,0.5,0,3";
        csv += format("{0},0,{1}\n", id, values);
    }
    loadTable("options", csv);
}

GameData& startGameOnTables() {
    GameData& data = GameData::inst();
    data.playerData.clear();
    data.resetGameOption();
    data.loadNew();
    data.updateWeather(true);
    return data;
}

}  // namespace test
