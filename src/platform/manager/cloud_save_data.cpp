#include "platform/manager/cloud_save_data.h"

#include "core/save/game_records.h"

namespace game {

std::optional<GameRecord> CloudSaveData::summary() const {
    try {
        GameRecord record = fromJson<GameRecord>(customData);
        if (record.createTime != DateTime()) return record;
    } catch (const ReadError&) {
        // A map file's link, or data that something else stored.
    }
    return {};
}

}  // namespace game
