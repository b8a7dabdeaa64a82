// A saved game: the player's JSON on the first line, then the world's. A game that loads is played on.
// The same bytes are tried as they are in place of the slot list, the death records and a slot's files.

#include "core/save/death_record.h"
#include "core/save/game_records.h"
#include "core/state/game_data.h"
#include "harness.h"
#include "short_game.h"
#include "support/core/shipped_content.h"

namespace fuzz {

/// Stands for a record, so that any text can be packed as a slot file.
struct RawJson {
    std::string text;
};
std::string toJson(const RawJson& raw) { return raw.text; }
using engine::toJson;

namespace {

constexpr int Slot = 1;

std::string packed(const std::string& json) { return GameRecords::inst().packGameData(RawJson{json}, "").bytes; }

void putInSlotFolder(const std::string& name, std::string_view bytes) {
    putFile(GameRecords::inst().savepath + "/" + name, bytes);
}

void loadAndPlay(std::string_view player, std::string_view world) {
    putInSlotFolder(format(GameData::saveFileName, Slot), player);
    putInSlotFolder(format(GameData::mapDataFileName, Slot), world);
    endGame();
    GameData& game = GameData::inst();
    if (!game.load(Slot)) return;
    playALittle();
    // Whatever loads must still be sound once it is saved again.
    fromJson<PlayerData>(toJson(game.playerData));
    fromJson<MapData>(toJson(game.mapData));
}

}  // namespace

std::vector<std::string> prepare() {
    test::loadShippedTables();
    GameRecords& slots = GameRecords::inst();
    GameData& game = GameData::inst();
    std::vector<std::string> seeds;
    startGame();
    for (int round = 0; round < 2; ++round, playALittle()) {
        game.save({1, 1, 1});
        seeds.push_back(toJson(game.playerData) + '\n' + toJson(game.mapData));
    }
    DeathRecordData::inst().record(game.playerData);
    seeds.insert(seeds.end(), {toJson(slots.records), toJson(DeathRecordData::inst()),
                               slots.packGameData(game.playerData, "").bytes});
    return seeds;
}

void run(std::string_view input) {
    const auto [player, world] = cut(input);
    loadAndPlay(packed(player), packed(world));
    loadAndPlay(input, input);

    attempt([&] {
        for (const GameRecord& record : fromJson<std::vector<GameRecord>>(input))
            format("{0:yyyy-MM-dd HH:mm}", record.saveTime);
    });
    putFile(DeathRecordData::deathRecordFile(), input);
    DeathRecordData::inst().load();
    DeathRecordData::inst().getStr();
    removeFile(DeathRecordData::deathRecordFile() + ".damaged");
}

}  // namespace fuzz
