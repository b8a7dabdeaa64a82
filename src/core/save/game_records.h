#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/save/file_batch.h"
#include "engine/base/json.h"
#include "foundation/singleton.h"

namespace game {

/// What the slot list shows of one saved game.
struct GameRecord {
    int index = 0;
    DateTime createTime;  ///< also tells which cloud copy belongs to the slot
    DateTime saveTime;
    int startMap = 0, saveMap = 0, days = 0, ver = 0;
    std::string saveId;  ///< of the cloud copy that it came from; empty for a local game

    /// The summary after another save.
    GameRecord savedAgain(int map, DateTime time, int daysLived) const;

    void fields(Fields& f) { ENGINE_FIELDS(f, index, createTime, saveTime, startMap, saveMap, days, ver, saveId); }
    bool operator==(const GameRecord&) const = default;
};

/// The signed-in user's save slots: their list and their files. Slot 0 is the training game and is not listed.
/// What writes throws std::system_error when the file system fails, unless it answers a bool.
class GameRecords : public SingleInstance<GameRecords> {
public:
    /// The longest record that a slot file may unpack to. A world of four hundred full chests is some 350
    /// kilobytes; a file of a few kilobytes could otherwise unpack to hundreds of megabytes and take over a
    /// gigabyte to read.
    static constexpr std::size_t LongestRecord = 16u << 20;
    /// The longest slot file that may hold such a record: even stored without compression, in blocks of
    /// 64 KB with 5 bytes each of their own, and with a generous frame for the gzip header's optional fields.
    static constexpr std::int64_t LongestSlotFile = LongestRecord + (LongestRecord / 65535 + 1) * 5 + (64 << 10);

    std::vector<GameRecord> records;
    int maxindex = 0;
    std::string username;
    std::string savepath;

    /// Whether the last `load` found the list damaged. It then kept the damaged file aside, kept the good
    /// entries, listed again the unlisted slots whose files can be read, and wrote the list so mended.
    bool listWasDamaged = false;

    /// Turns to the signed-in user's folder and reads the list. After a damaged one, the numbers of the
    /// slots' files are not given out again, whether or not they could be read.
    void load();
    void save();

    /// A number that no listed slot has, nor the files of one: `maxindex` + 1 while that is free, else the
    /// lowest free number. Nothing is taken; the number counts once a slot of it is saved.
    int nextIndex();
    /// `nextIndex`, taken at once.
    int getNewIndex();
    /// Lists a new slot and saves; nothing when the number is listed.
    void add(int index, int smap, DateTime time, int days, std::string saveid);
    /// Notes a save in the list and saves; nothing when the number is not listed.
    void update(int index, int smap, DateTime time, int days);
    /// Takes a slot off the list without saving. Its files stay.
    void del(int index);
    void removeALlRcd();
    /// Null when there is none; valid until the list changes.
    const GameRecord* get(int index) const;
    const GameRecord* get(DateTime createTime) const;

    bool existsGameData(std::string_view filename);
    /// A file's bytes as the last save that counts left them; nothing when it is missing or cannot be read.
    /// One of more than `longest` bytes is logged as damaged and not read.
    std::optional<std::string> readSlotFile(std::string_view filename, std::size_t longest = SIZE_MAX);
    /// Nothing when the file is missing. Throws `ReadError` when it is damaged or another user's.
    template <class T>
    std::optional<T> loadGameData(std::string_view filename) {
        std::optional<std::string> json = loadJson(filename);
        return json ? std::optional<T>(fromJson<T>(*json)) : std::nullopt;
    }
    /// A record in the slot file format, for `saveSlot`.
    template <class T>
    BatchFile packGameData(const T& obj, std::string filename) {
        return {std::move(filename), pack(toJson(obj))};
    }
    template <class T>
    void saveGameData(const T& obj, std::string filename) {
        saveSlot({packGameData(obj, std::move(filename))}, std::nullopt);
    }
    /// Writes a slot's files and puts its summary in the list, in place of the one with that number.
    /// All of that happens or none of it, whenever the process dies or the disk fills up.
    void saveSlot(std::vector<BatchFile> files, const std::optional<GameRecord>& summary);
    /// `saveSlot` with copies of two downloaded files, as slot `summary.index`. Logs why and answers false,
    /// with nothing changed, when they are not a whole save of this user or cannot be written. With an empty
    /// `mapFile` a listed slot keeps its world, and a new one gets an empty world.
    bool replaceSlot(const GameRecord& summary, const Path& playerFile, const Path& mapFile);

private:
    /// Lists the slots that are on disk and read well but are not listed.
    void recoverUnlisted();
    /// `savepath`, after a `load` if there has been none.
    Path folder();
    std::optional<std::string> loadJson(std::string_view filename);
    std::string pack(std::string_view json);
};

}  // namespace game
