#include "platform/manager/cloud_download.h"

#include "core/state/game_data.h"

namespace game {
namespace {

/// Whether `name` is `pattern` with some slot number.
bool isSlotFileName(const std::string& name, const char* pattern) {
    std::string digits = name;
    std::erase_if(digits, [](char character) { return character < '0' || character > '9'; });
    return !digits.empty() && name == format(pattern, digits);
}

/// Null when the copy has none. One that is there under another name spoils the copy.
const CloudSaveData* findMapFile(const std::vector<CloudSaveData>& list, const std::string& playerSaveId) {
    const std::string link = std::string(CloudSaveData::LinkPrefix) + playerSaveId;
    const CloudSaveData* found = nullptr;
    bool misnamed = false;
    for (const CloudSaveData& entry : list) {
        if (entry.customData != link) continue;
        if (isSlotFileName(entry.customName, GameData::mapDataFileName)) {
            found = &entry;
        } else {
            misnamed = true;
        }
    }
    if (misnamed && !found) throw std::runtime_error("its map file is not named as a slot's");
    return found;
}

}  // namespace

CloudDownload::CloudDownload(const std::vector<CloudSaveData>& list, const std::string& saveId)
    : saveFolder_(GameRecords::inst().savepath), staging_(Path(Application::folders().cache) / "CloudSave") {
    const auto player = std::ranges::find(list, saveId, &CloudSaveData::saveId);
    if (player == list.end()) throw std::runtime_error("it is not in the cloud list");
    const std::optional<GameRecord> summary = player->summary();
    if (!summary) throw std::runtime_error("its summary cannot be read");
    if (!isSlotFileName(player->customName, GameData::saveFileName)) {
        throw std::runtime_error("its player file is not named as a slot's");
    }

    summary_ = *summary;
    summary_.saveId = saveId;
    playerFile_ = fetch(*player, "player.dat");
    if (const CloudSaveData* map = findMapFile(list, saveId)) mapFile_ = fetch(*map, "map.dat");
}

CloudDownload::~CloudDownload() {
    std::error_code ignored;
    std::filesystem::remove_all(staging_, ignored);
}

Path CloudDownload::fetch(const CloudSaveData& entry, const char* name) {
    if (entry.fileUrl.empty()) throw std::runtime_error(entry.customName + " has no address");
    // A slot file of more bytes is refused when it is installed, so it need not come any further.
    tasks_.push_back({entry.fileUrl, staging_ / name, entry.customName, GameRecords::LongestSlotFile});
    return staging_ / name;
}

bool CloudDownload::install() const {
    GameRecords& records = GameRecords::inst();
    // Another user may have signed in while the files were on their way.
    if (records.savepath != saveFolder_) return false;

    return records.replaceSlot(targetSlot(), playerFile_, mapFile_);
}

GameRecord CloudDownload::targetSlot() const {
    GameRecords& records = GameRecords::inst();
    // The first slot begun at that moment is the game's, unless it began on another map.
    const GameRecord* local = records.get(summary_.createTime);
    if (local && local->startMap == summary_.startMap) {
        return local->savedAgain(summary_.saveMap, summary_.saveTime, summary_.days);
    }
    const GameRecord listed{.index = records.nextIndex(),
                            .createTime = summary_.createTime,
                            .saveTime = summary_.createTime,
                            .startMap = summary_.startMap,
                            .saveMap = summary_.startMap,
                            .saveId = summary_.saveId};
    return listed.savedAgain(summary_.saveMap, summary_.saveTime, summary_.days);
}

}  // namespace game
