#include "core/save/game_records.h"

#include <algorithm>
#include <limits>

#include "core/host.h"
#include "core/save/damaged_file.h"
#include "core/state/game_data.h"
#include "engine/base/compression.h"
#include "engine/base/settings.h"

namespace game {

namespace {

constexpr const char* ListFile = "records.dat";

constexpr std::size_t LongestUnscrambled = 128;
constexpr std::size_t ScrambledFrom = 32;
constexpr std::size_t ScrambledLength = 64;

/// Scrambles a compressed record, and restores a scrambled one.
std::string scrambled(std::string bytes, const std::string& user) {
    const std::string affix = Settings::text("saveKeyAffix");
    const std::string key = affix + user + affix;
    if (bytes.size() <= LongestUnscrambled || key.empty()) return bytes;
    for (std::size_t i = 0; i < ScrambledLength; ++i) bytes[ScrambledFrom + i] ^= key[i % key.size()];
    return bytes;
}

std::string readBytes(const Path& file) {
    std::optional<std::string> bytes = readFile(file);
    if (!bytes) throw ReadError(file.string() + " cannot be read");
    return std::move(*bytes);
}

std::string unpack(std::string bytes, const std::string& user) {
    std::optional<std::string> json = gunzip(scrambled(std::move(bytes), user));
    if (!json) throw ReadError("the file is damaged or another user's");
    return std::move(*json);
}

/// The highest N of the files "pN.dat" and "mN.dat".
int highestSlotOnDisk(const Path& folder) {
    int highest = 0;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        const std::string name = entry.path().filename();
        const int slot = parseInt(entry.path().stem().string().substr(1)).value_or(0);
        if (name == format(GameData::saveFileName, slot) || name == format(GameData::mapDataFileName, slot)) {
            highest = std::max(highest, slot);
        }
    }
    return highest;
}

}  // namespace

void GameRecords::load() {
    savepath = userSaveFolder();
    username = Host::current().userFolder();
    std::error_code ignored;
    std::filesystem::create_directories(savepath, ignored);
    finishBatch(savepath);

    const Path list = newestFile(savepath, ListFile);
    const bool hadList = fileExists(list);
    auto listed = readOrKeepAside<std::vector<GameRecord>>(list);
    records = listed.value_or(std::vector<GameRecord>());
    // Once a list has been lost, slot files may be all that is left of a game.
    maxindex = (hadList && !listed) || wasKeptAside(list) ? highestSlotOnDisk(savepath) : 0;
    for (const GameRecord& record : records) maxindex = std::max(maxindex, record.index);
}

void GameRecords::save() {
    const Path place = folder();
    writeBatch(place, std::array{BatchFile{ListFile, toJson(records)}});
}

int GameRecords::nextIndex() {
    folder();
    if (maxindex >= 0 && maxindex < std::numeric_limits<int>::max() && !get(maxindex + 1)) return maxindex + 1;
    // The numbers above are used up.
    const auto inUse = [&](int index) {
        return get(index) || existsGameData(format(GameData::saveFileName, index)) ||
               existsGameData(format(GameData::mapDataFileName, index));
    };
    int index = 1;
    while (inUse(index)) ++index;
    return index;
}

int GameRecords::getNewIndex() {
    const int index = nextIndex();
    maxindex = std::max(maxindex, index);
    return index;
}

void GameRecords::add(int index, int smap, DateTime time, int days, std::string saveid) {
    if (get(index)) return;
    saveSlot({}, GameRecord{index, time, time, smap, smap, days, 0, std::move(saveid)});
}

void GameRecords::update(int index, int smap, DateTime time, int days) {
    if (const GameRecord* record = get(index)) saveSlot({}, record->savedAgain(smap, time, days));
}

void GameRecords::del(int index) {
    std::erase_if(records, [&](const GameRecord& record) { return record.index == index; });
}

void GameRecords::removeALlRcd() {
    folder();
    records.clear();
    save();
}

const GameRecord* GameRecords::get(int index) const {
    auto found = std::ranges::find(records, index, &GameRecord::index);
    return found == records.end() ? nullptr : &*found;
}

const GameRecord* GameRecords::get(DateTime createTime) const {
    auto found = std::ranges::find(records, createTime, &GameRecord::createTime);
    return found == records.end() ? nullptr : &*found;
}

bool GameRecords::existsGameData(std::string_view filename) { return fileExists(newestFile(folder(), filename)); }

std::optional<std::string> GameRecords::readSlotFile(std::string_view filename) {
    return readFile(newestFile(folder(), filename));
}

void GameRecords::saveSlot(std::vector<BatchFile> files, const std::optional<GameRecord>& summary) {
    const Path place = folder();
    std::vector<GameRecord> list = records;
    if (summary) {
        auto listed = std::ranges::find(list, summary->index, &GameRecord::index);
        (listed == list.end() ? list.emplace_back() : *listed) = *summary;
        files.push_back({ListFile, toJson(list)});
    }
    writeBatch(place, files);
    records = std::move(list);
    if (summary) maxindex = std::max(maxindex, summary->index);
}

bool GameRecords::replaceSlot(const GameRecord& summary, const Path& playerFile, const Path& mapFile) {
    try {
        folder();
        std::vector<BatchFile> files{{format(GameData::saveFileName, summary.index), readBytes(playerFile)}};
        fromJson<PlayerData>(unpack(files.back().bytes, username));
        const std::string mapName = format(GameData::mapDataFileName, summary.index);
        if (!mapFile.empty()) {
            files.push_back({mapName, readBytes(mapFile)});
            fromJson<MapData>(unpack(files.back().bytes, username));
        } else if (!get(summary.index)) {
            // A deleted slot may have left its world behind under this number.
            files.push_back(packGameData(MapData(), mapName));
        }
        // A copy brings no fog of war, and a new slot must not take over a deleted one's.
        if (GameConfig::mapViewBlack && !get(summary.index)) {
            std::ranges::move(MapViewData::blankFiles(summary.index), std::back_inserter(files));
        }
        saveSlot(std::move(files), summary);
        return true;
    } catch (const std::exception& failure) {
        Log::error(format("替换存档失败 {0}: {1}", summary.index, failure.what()));
        return false;
    }
}

Path GameRecords::folder() {
    if (savepath.empty()) load();
    return savepath;
}

std::optional<std::string> GameRecords::loadJson(std::string_view filename) {
    const Path file = newestFile(folder(), filename);
    if (!fileExists(file)) return std::nullopt;
    return unpack(readBytes(file), username);
}

std::string GameRecords::pack(std::string_view json) {
    folder();
    return scrambled(gzip(json), username);
}

GameRecord GameRecord::savedAgain(int map, DateTime time, int daysLived) const {
    GameRecord record = *this;
    record.saveMap = map;
    record.saveTime = time;
    record.days = daysLived;
    return record;
}

}  // namespace game
