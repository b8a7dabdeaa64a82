#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/fields.h"

namespace game {

struct GameRecord;

/// One file in the platform's cloud storage. A slot is two of them: its player file and its map file.
struct CloudSaveData {
    /// Begins a map file's `customData`; the save id of its player file follows.
    static constexpr std::string_view LinkPrefix = "saveid:";

    std::string fileUrl;
    std::string customName;  ///< the file's name when it was uploaded
    std::string customData;  ///< a player file's slot summary as JSON, or a map file's link
    std::string uid, roleId;
    std::string saveId;

    /// The slot summary of a player file; nothing when `customData` cannot be read as one.
    std::optional<GameRecord> summary() const;

    void fields(engine::Fields& f) { ENGINE_FIELDS(f, fileUrl, customName, customData, uid, roleId, saveId); }
};

}  // namespace game
