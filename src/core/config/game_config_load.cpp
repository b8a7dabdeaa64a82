/*
 * Fills the game's tables from packed CSV files. A fixed list pairs each table's name with a
 * function that parses its text into the right container, and both the staged load and the
 * replacement of a single table go through that list. The staged load is a coroutine that fetches,
 * unpacks and reads one table, then waits a frame. Characters' talks are kept in separate files
 * and land inside the character rows, so they are read after those rows.
 */
#include <algorithm>

#include "core/config/game_config.h"
#include "engine/assets/scramble.h"
#include "foundation/resources/resources_manager.h"

namespace game {

// The containers start empty, so a lookup made before the load finds no row.
OrderedMap<int, ItemInfo> GameConfig::m_itemInfoList;
OrderedMap<int, MapInfo> GameConfig::m_mapInfoList;
OrderedMap<int, MonInfo> GameConfig::m_monsterInfo;
OrderedMap<int, MakeInfo> GameConfig::m_makeInfoList;
OrderedMap<int, RecoveryInfo> GameConfig::m_recoveryInfoList;
OrderedMap<int, DropItemGroupInfo> GameConfig::m_dropItemInfo;
OrderedMap<int, std::vector<MonGenInfo>> GameConfig::m_monGenInfo;
OrderedMap<int, NpcInfo> GameConfig::m_npcInfoMap;
OrderedMap<int, TaskInfo> GameConfig::m_tasks;
OrderedMap<int, MapObjInfo> GameConfig::m_mapObjInfoList;
std::unordered_map<std::string, StringInfo> GameConfig::m_strings;
std::vector<TimeSetInfo> GameConfig::timesets;
std::vector<GameOptionInfo> GameConfig::gameOptions;
std::vector<InitItemInfo> GameConfig::initItems;
OrderedMap<int, BuildInfo> GameConfig::m_buildInfoList;
std::vector<JobInfo> GameConfig::m_jobs;
OrderedMap<int, DryingInfo> GameConfig::m_dryingInfoList;
OrderedMap<int, FermentationInfo> GameConfig::m_fermentationInfoList;

namespace {

// Nineteen tables at this step overshoot: from 0.01, ten tables give 0.96 and eleven give 1.055.
constexpr float ProgressPerTable = 0.095f;
constexpr int TalkFilesPerFrame = 4;
constexpr std::string_view TalkPrefix = "quest/t";

std::string pathOf(std::string_view table) { return format("{0}{1}.csv", GameConfig::datapath, table); }

/// A table's text on its way into the container that keeps its rows.
struct TableText {
    std::string path;
    // Only a view, so the text must live until the rows are read.
    std::string_view text;

    template <class Row>
    std::vector<Row> rows() const {
        return readTable<Row>(path, text);
    }

    template <class Row>
    void into(std::vector<Row>& list) const {
        list = rows<Row>();
    }

    template <class Row>
    void into(OrderedMap<int, Row>& map) const {
        map = byId(rows<Row>());
    }

    // This overload is not a template, so it wins over the general map one. Many rows share an id
    // here, and each joins the group that the first of them created.
    void into(OrderedMap<int, DropItemGroupInfo>& groups) const {
        groups.clear();
        for (const DropItemInfo& entry : rows<DropItemInfo>()) {
            DropItemGroupInfo& group = groups[entry.id];
            group.id = entry.id;
            group.push(entry);
        }
    }

    // Also chosen over the general map overload: points are gathered into one list for each map,
    // in file order.
    void into(OrderedMap<int, std::vector<MonGenInfo>>& byMap) const {
        byMap.clear();
        for (const MonGenInfo& point : rows<MonGenInfo>()) byMap[point.mapId].push_back(point);
    }

    void into(std::unordered_map<std::string, StringInfo>& strings) const {
        strings.clear();
        for (const StringInfo& row : rows<StringInfo>()) {
            std::string key = toLower(row.id);
            // The order matters. A backslash with a t becomes a tab first, then each backslash
            // left becomes a line break; the other way round, a tab would turn into a line break
            // and a letter t. Of two rows with the same key, the later one stays.
            strings[key] = {key, replaceAll(replaceAll(row.chinese, "\\t", "\t"), "\\", "\n")};
        }
    }
};

// With the container as a template argument, each table gets a plain function that fits the
// pointer in the loader list.
template <auto& container>
void readInto(std::string_view name, std::string_view text) {
    TableText{pathOf(name), text}.into(container);
}

void loadSystem(std::string_view name, std::string_view text) {
    Tuning::applySystemRows(readTable<GameSetupInfo>(pathOf(name), text));
}

}  // namespace

struct GameConfig::TableLoader {
    std::string_view name;
    void (*read)(std::string_view name, std::string_view text);
};

std::span<const GameConfig::TableLoader> GameConfig::tableLoaders() {
    static constexpr TableLoader inLoadOrder[] = {
        {"system", loadSystem},
        {"item", readInto<m_itemInfoList>},
        {"mapinfo", readInto<m_mapInfoList>},
        {"mon", readInto<m_monsterInfo>},
        {"make", readInto<m_makeInfoList>},
        {"recovery", readInto<m_recoveryInfoList>},
        {"dropitem", readInto<m_dropItemInfo>},
        {"mongen", readInto<m_monGenInfo>},
        {"npc", readInto<m_npcInfoMap>},
        {"task", readInto<m_tasks>},
        {"objs", readInto<m_mapObjInfoList>},
        {"string", readInto<m_strings>},
        {"timesets", readInto<timesets>},
        {"options", readInto<gameOptions>},
        {"inititems", readInto<initItems>},
        {"build", readInto<m_buildInfoList>},
        {"job", readInto<m_jobs>},
        {"drying", readInto<m_dryingInfoList>},
        {"fermentation", readInto<m_fermentationInfoList>},
    };
    return inLoadOrder;
}

void GameConfig::loadTable(std::string_view name, std::string_view text) {
    if (name.starts_with(TalkPrefix)) {
        // For "quest/t7" the part after the prefix is "7". The row of that character must already
        // be there, because the talks are stored in it.
        NpcInfo& npc = m_npcInfoMap.at(parseInt(name.substr(TalkPrefix.size())).value());
        return TableText{pathOf(name), text}.into(npc.talks);
    }
    std::span<const TableLoader> loaders = tableLoaders();
    auto loader = std::ranges::find(loaders, name, &TableLoader::name);
    if (loader == loaders.end()) throw std::invalid_argument("there is no table " + std::string(name));
    loader->read(name, text);
}

void GameConfig::Decrypt(std::string& data) { data = scramble::table(data); }

std::string GameConfig::packedText(const std::string& path) {
    auto asset = ResourcesManager::LoadRes<TextAsset>(path);
    std::string text = asset ? asset->bytes : "";
    Decrypt(text);
    return text;
}

void GameConfig::startLoad() {
    // The second test covers the frames in which the load is still under way; without it a further
    // call would start another.
    if (mLoaded || loading_.isRunning()) return;
    resolveLayers();
    loading_ = start(load());
}

Routine GameConfig::load() {
    co_await nextFrame();
    for (const TableLoader& table : tableLoaders()) {
        // The unpacked text is a temporary that lives until this statement ends, long enough for
        // the view passed to the reader.
        table.read(table.name, packedText(pathOf(table.name)));
        // The talks share out this table's step of progress among their files, so it is not added
        // here too.
        if (table.name == "npc") {
            co_await loadNpcTalks();
        } else {
            // The last table is known by its address in the static list. It sets 1 outright,
            // because the sum would have reached about 1.8.
            mLoadProgress = &table == &tableLoaders().back() ? 1 : mLoadProgress + ProgressPerTable;
        }
        co_await nextFrame();
    }
    mLoaded = true;
}

Routine GameConfig::loadNpcTalks() {
    int filesRead = 0;
    // The loop pauses between frames while it walks the map, so no character may be added or
    // removed meanwhile. Reading talks changes only the inside of a row.
    for (const auto& entry : m_npcInfoMap) {
        std::string name = format("{0}{1}", TalkPrefix, entry.first);
        loadTable(name, packedText(pathOf(name)));
        mLoadProgress += ProgressPerTable / static_cast<float>(m_npcInfoMap.size());
        // With ten files it pauses after the fourth and the eighth.
        if (++filesRead % TalkFilesPerFrame == 0) co_await nextFrame();
    }
}

}  // namespace game
