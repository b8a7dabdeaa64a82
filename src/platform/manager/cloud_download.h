#pragma once

#include <string>
#include <vector>

#include "core/save/game_records.h"
#include "foundation/download/download_records.h"
#include "platform/manager/cloud_save_data.h"

namespace game {

/// One cloud copy on its way into a local slot. Its files gather in a folder of the cache, which goes with
/// this object, so only one may exist at a time.
class CloudDownload {
public:
    /// Throws, saying why, when `list` has no usable player file of that id.
    CloudDownload(const std::vector<CloudSaveData>& list, const std::string& saveId);
    CloudDownload(CloudDownload&&) = delete;
    ~CloudDownload();

    const std::vector<DownloadTask>& tasks() const { return tasks_; }
    /// Once every task has succeeded: replaces the slot of the same creation time and start map, or makes
    /// a new one. Nothing has changed when it answers false.
    bool install() const;

private:
    Path fetch(const CloudSaveData& entry, const char* name);
    GameRecord targetSlot() const;

    GameRecord summary_;
    std::string saveFolder_;
    Path staging_, playerFile_, mapFile_;
    std::vector<DownloadTask> tasks_;
};

}  // namespace game
