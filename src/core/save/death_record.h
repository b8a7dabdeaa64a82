#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/fields.h"
#include "foundation/singleton.h"

namespace game {

struct ItemData;
struct PlayerData;

/// One life that has ended.
struct DeathRecord {
    int mapid = 0;  ///< 0 or less when there is none
    int GameTime = 0;
    int GameStartDay = 0;
    std::vector<std::shared_ptr<ItemData>> bag;  ///< copies with serial 0; never null

    void fields(Fields& f);
};

/// The longest and the last life on this device, whoever played them.
class DeathRecordData : public SingleInstance<DeathRecordData> {
public:
    DeathRecord TopRecord, LastRecord;

    static std::string deathRecordFile();

    /// Never throws: a damaged file is kept aside and reads as no record.
    void load();
    /// A failure is logged; it must not keep the player from dying.
    void save() const;
    /// Makes this life the last one, and the longest if it is, and saves.
    void record(const PlayerData& player);
    /// Both lives as the death panel tells them.
    std::string getStr() const;

    void fields(Fields& f) { ENGINE_FIELDS(f, TopRecord, LastRecord); }
};

}  // namespace game
