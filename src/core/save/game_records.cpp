#include "core/save/game_records.h"

#include <algorithm>
#include <limits>
#include <set>

#include "core/host.h"
#include "core/save/damaged_file.h"
#include "core/state/game_data.h"
#include "engine/base/compression.h"
#include "engine/base/json_value.h"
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
    std::optional<std::string> json = gunzip(scrambled(std::move(bytes), user), GameRecords::LongestRecord);
    if (!json) throw ReadError("the file is damaged or another user's");
    return std::move(*json);
}

/// N of a slot file's name "pN.dat" or "mN.dat", written as the game writes it; nothing for other names.
std::optional<int> slotOfFile(const std::string& name) {
    if (name.size() < 2) return std::nullopt;
    const std::optional<int> slot = parseInt(Path(name).stem().string().substr(1));
    if (!slot || *slot < 0) return std::nullopt;
    const bool slotFile =
        name == format(GameData::saveFileName, *slot) || name == format(GameData::mapDataFileName, *slot);
    return slotFile ? slot : std::nullopt;
}

/// The numbers N of the files "pN.dat" and "mN.dat", each once, in increasing order.
std::set<int> slotsOnDisk(const Path& folder) {
    std::set<int> slots;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        if (std::optional<int> slot = slotOfFile(entry.path().filename())) slots.insert(*slot);
    }
    return slots;
}

/// What could be read of a slot list.
struct ListReading {
    std::vector<GameRecord> records;
    std::string problem;  ///< empty when the list was whole
};

/// A list cut short, closed after its last whole entry; nothing when no such entry shows. An entry holds no
/// object of its own, so that each of its ends is a "}"; a few of the last are tried.
std::optional<JsonValue> closedBeforeTheCut(std::string_view text) {
    text = trim(text);
    if (!text.starts_with('[')) return std::nullopt;
    constexpr int Attempts = 16;
    std::size_t end = text.npos;
    for (int attempt = 0; attempt < Attempts && end > 0; ++attempt) {
        end = text.rfind('}', end == text.npos ? end : end - 1);
        if (end == text.npos) break;
        try {
            return JsonValue::parse(std::string(text.substr(0, end + 1)) + "]");
        } catch (const ReadError&) {
        }
    }
    return std::nullopt;
}

/// The good entries of the list, in file order. An entry that is no slot summary, names no game's slot or
/// repeats a number is left out; of a list cut short, those before the cut are read; a list that is no list at
/// all gives none.
ListReading readList(const Path& list) {
    ListReading reading;
    if (!anythingAt(list)) return reading;
    const std::optional<std::string> text = readFile(list);
    if (!text) return {{}, "it cannot be read as a file"};
    JsonValue entries;
    try {
        entries = JsonValue::parse(*text);
    } catch (const ReadError& damage) {
        // The entries before the place where a write broke off are whole.
        std::optional<JsonValue> before = closedBeforeTheCut(*text);
        if (!before) return {{}, damage.what()};
        entries = std::move(*before);
        reading.problem = format("it is cut short: {0}; ", damage.what());
    }
    if (entries.kind != JsonValue::Kind::List) return {{}, "it is no list"};
    for (std::size_t at = 0; at < entries.items.size(); ++at) {
        GameRecord record;
        try {
            Field(record).read(JsonReader(entries.items[at]));
        } catch (const ReadError& damage) {
            reading.problem += format("entry {0}: {1}; ", at, damage.what());
            continue;
        }
        if (record.index < 1 ||
            std::ranges::find(reading.records, record.index, &GameRecord::index) != reading.records.end()) {
            reading.problem += format("entry {0}: slot {1} is no game's or listed twice; ", at, record.index);
            continue;
        }
        reading.records.push_back(std::move(record));
    }
    return reading;
}

}  // namespace

void GameRecords::load() {
    savepath = userSaveFolder();
    username = Host::current().userFolder();
    std::error_code ignored;
    std::filesystem::create_directories(savepath, ignored);
    finishBatch(savepath);

    const Path list = newestFile(savepath, ListFile);
    ListReading listed = readList(list);
    records = std::move(listed.records);
    maxindex = 0;
    listWasDamaged = !listed.problem.empty();
    if (listWasDamaged) {
        keepAside(list, listed.problem);
        recoverUnlisted();
        guarded([this] { save(); });
    }
    // Once a list has been lost, slot files may be all that is left of a game, even one that cannot be read.
    if (listWasDamaged || wasKeptAside(list)) {
        for (int slot : slotsOnDisk(savepath)) maxindex = std::max(maxindex, slot);
    }
    for (const GameRecord& record : records) maxindex = std::max(maxindex, record.index);
}

void GameRecords::recoverUnlisted() {
    for (int slot : slotsOnDisk(savepath)) {
        if (slot < 1 || get(slot) || !existsGameData(format(GameData::saveFileName, slot))) continue;
        try {
            const PlayerData player = loadGameData<PlayerData>(format(GameData::saveFileName, slot)).value();
            loadGameData<MapData>(format(GameData::mapDataFileName, slot));
            // The summary's own dates are gone; the last save's has to stand for both.
            const int days = std::max(0, player.saveGameTime) / MinutesPerDay;
            records.push_back({slot, player.saveTime, player.saveTime, player.map, player.map, days, 0, ""});
            Log::warning(format("存档列表损坏，找回存档 {0}", slot));
        } catch (const std::exception& failure) {
            Log::error(format("存档列表损坏，存档 {0} 无法找回: {1}", slot, failure.what()));
        }
    }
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

std::optional<std::string> GameRecords::readSlotFile(std::string_view filename, std::size_t longest) {
    const Path file = newestFile(folder(), filename);
    std::optional<std::string> bytes = readFile(file, longest);
    if (!bytes && fileExists(file)) {
        Log::warning(format("{0} is damaged: it cannot be read or holds more than {1} bytes", file.string(), longest));
    }
    return bytes;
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
