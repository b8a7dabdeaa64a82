#pragma once

#include <unordered_map>

#include "core/config/rows.h"
#include "core/config/table.h"
#include "core/config/tuning.h"
#include "foundation/singleton.h"

namespace game {

inline constexpr int MinutesPerHour = 60;
inline constexpr int MinutesPerDay = 1440;

/// The game's fixed data: tables, texts, tuning constants and the calendar.
///
/// Only the staged load needs the component; all the rest is static, as in `GameConfig::getItemInfo(id)`.
/// Rows never change or move once loaded, so keep pointers to them freely. A lookup answers null for a missing row.
class GameConfig : public MonoSingleton<GameConfig>, public Tuning {
public:
    // Loading.

    static constexpr std::string_view datapath = "cfg/";

    /// Reads the tables from the bundles, one a frame. Does nothing once it has begun.
    void startLoad();
    bool isLoaded() const { return mLoaded; }
    /// Passes 1 on the way, and is exactly 1 at the end.
    float loadProgress() const { return mLoadProgress; }

    /// Replaces one table with the rows of a plain CSV text. `name` is its file name without folder and
    /// extension: "item", or "quest/t7" once character 7 is known. Throws when there is no such table.
    static void loadTable(std::string_view name, std::string_view text);
    /// Restores the bytes of a packed table.
    static void Decrypt(std::string& data);
    /// The rows of any packed table, such as "cfg/item.csv", read anew. None when the bundles lack it.
    template <Record Row>
    static std::vector<Row> GetCsvData(const std::string& filePath) {
        return readTable<Row>(filePath, packedText(filePath));
    }
    template <Record Row>
    static void GetCsvDict(const std::string& filePath, OrderedMap<int, Row>& dict) {
        dict = byId(GetCsvData<Row>(filePath));
    }

    // Rows.

    static const ItemInfo* getItemInfo(int id);
    static const MapInfo* GetMapInfo(int id);
    static const MapInfo* findMapInfoBySrc(int src);
    /// Not yet translated; empty for a missing map.
    static std::string getMapName(int id);
    static const MapObjInfo* getMapObjInfo(int id);
    static const MapObjInfo* getGateMapObjInfo(int mapid, int gamenum);
    static const MonInfo* getMonsterInfo(int id);
    static const MonGenInfo* getMonGenInfo(int id);
    static const std::vector<MonGenInfo>* getMonGenList(int mapid);
    static const MakeInfo* getMakeInfo(int id);
    static const OrderedMap<int, MakeInfo>& getMakeInfoList() { return m_makeInfoList; }
    static const RecoveryInfo* getRecoveryInfo(int itemdef);
    static const OrderedMap<int, RecoveryInfo>& getRecoveryInfoList() { return m_recoveryInfoList; }
    static const DropItemGroupInfo* getDropItemGroupInfo(int id);
    static const NpcInfo* getNpcInfo(int npcid);
    static std::vector<const NpcInfo*> getNpcInfoListWithMap(int mapid);
    static const TaskInfo* getTaskInfo(int taskid);
    static const BuildInfo* getBuildInfo(int def);
    static const JobInfo* getJobInfo(int job);
    static const InitItemInfo* getInitItemInfo(int id);
    static const GameOptionInfo* getGameOptionInfo(GameOptionType t);
    /// By the item put in.
    static const DryingInfo* getDryingInfo(int srcid);
    static const FermentationInfo* getFermentationInfo(int srcid);
    /// By the product.
    static const DryingInfo* getDryingInfoByItem(int itemid);
    static const FermentationInfo* getFermentationInfoByItem(int itemid);
    /// By position in the table, from 0.
    static const TimeSetInfo* getMonthInfo(int month);
    /// By the `month` column.
    static const TimeSetInfo* getTimeSetInfo(int id);

    // Whole tables, in file order. Only the load changes them.

    static OrderedMap<int, ItemInfo> m_itemInfoList;
    static OrderedMap<int, MapInfo> m_mapInfoList;
    static OrderedMap<int, MonInfo> m_monsterInfo;
    static OrderedMap<int, MapObjInfo> m_mapObjInfoList;
    static OrderedMap<int, BuildInfo> m_buildInfoList;
    static OrderedMap<int, DryingInfo> m_dryingInfoList;
    static OrderedMap<int, FermentationInfo> m_fermentationInfoList;
    static std::vector<GameOptionInfo> gameOptions;
    static std::vector<InitItemInfo> initItems;
    static std::vector<JobInfo> m_jobs;

    // Texts. Keys match in any case.

    /// A missing key comes back in lower case; one that begins with "s_" is also warned of, once.
    static std::string getStr(std::string_view key);
    static std::string getStr(std::string_view key, std::string_view defkey);
    static std::string getString(std::string_view key) { return getStr(key); }
    /// False, leaving `text` alone, for a missing key.
    static bool getString(std::string_view key, std::string& text);
    static std::string getTimeTitle(int hour);

    // The calendar: 365 days a year; months and days count from 0.

    static constexpr std::array<int, 12> monthDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

    /// The month of a day, and in `dt` the day of that month.
    static int getDate(int day, int& dt);
    /// "1-1" for day 0.
    static std::string getDateStr(int day);
    static int getGameDay(int gametime) { return gametime / MinutesPerDay; }
    /// 0 for a month that does not exist.
    static int getMonthFirstDay(int month);
    static enumSeason getSeason(int month);

private:
    struct TableLoader;
    static std::span<const TableLoader> tableLoaders();
    /// Empty for a table that the bundles lack.
    static std::string packedText(const std::string& path);

    Routine load();
    Routine loadNpcTalks();

    static OrderedMap<int, MakeInfo> m_makeInfoList;
    static OrderedMap<int, RecoveryInfo> m_recoveryInfoList;
    static OrderedMap<int, DropItemGroupInfo> m_dropItemInfo;
    static OrderedMap<int, std::vector<MonGenInfo>> m_monGenInfo;
    static OrderedMap<int, NpcInfo> m_npcInfoMap;
    static OrderedMap<int, TaskInfo> m_tasks;
    static std::unordered_map<std::string, StringInfo> m_strings;
    static std::vector<TimeSetInfo> timesets;

    RunningRoutine loading_;
    bool mLoaded = false;
    float mLoadProgress = 0.01f;
};

}  // namespace game
