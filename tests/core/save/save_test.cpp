/*
 * Saves, damages and reloads real slot files through the game's state and its slot list. The
 * fixture starts a late game, acts as the host and gathers reports and messages. Its helpers read
 * and write the slot format apart from the code under test, and mark the player file, map file,
 * fog and list with one day, so that a slot mixed from two saves shows. A fault hook makes file
 * steps fail or ends the process, and the tests then load as a restarted game would and see which
 * day comes back.
 */
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>
#include <nlohmann/json.hpp>

#include "core/host.h"
#include "core/save/death_record.h"
#include "core/save/game_records.h"
#include "core/state/game_data.h"
#include "engine/base/compression.h"
#include "engine/base/settings.h"
#include "foundation/game_message.h"
#include "support/core/late_game.h"
#include "support/core/tables.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/sandbox.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using test::loadTable;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr Vec3 Here{1, 2, 3};
constexpr int Saved = 1000, SaveFailed = 1001;

/// The collections of a saved form, each with whether it holds something somewhere: not only empty lists
/// or maps, nor only empty places, zeros and falses. Records of one kind share a name ("pets/*/mItems").
void noteCollections(const nlohmann::json& value, const std::string& path, std::map<std::string, bool>& filled) {
    if (!value.is_structured()) return;
    // An empty collection is hollow too. A nested one counts as content here and is judged by
    // itself under its own path.
    const bool hollow = std::ranges::all_of(
        value, [](const nlohmann::json& entry) { return entry.is_null() || entry == 0 || entry == false; });
    // One filled record of a kind is enough, whether the empty ones come before or after it.
    filled[path] = filled[path] || !hollow;
    for (const auto& [name, entry] : value.items()) {
        const bool numbered = !name.empty() && std::ranges::all_of(name, [](char c) { return std::isdigit(c); });
        noteCollections(entry, path + "/" + (numbered ? "*" : name), filled);
    }
}

/// The members of every kind of record in a saved form, by where the kind is found ("/pets/*/mItems/*").
void noteMembers(const nlohmann::json& value, const std::string& path,
                 std::map<std::string, std::set<std::string>>& kinds) {
    for (const auto& [name, entry] : value.items()) {
        const bool numbered = !name.empty() && std::ranges::all_of(name, [](char c) { return std::isdigit(c); });
        if (value.is_object() && !numbered) kinds[path].insert(name);
        if (entry.is_structured()) noteMembers(entry, path + "/" + (numbered || value.is_array() ? "*" : name), kinds);
    }
}

// The sets sort the names by byte, capitals first, so the joined text can be compared with a
// literal whatever the order in the file.
std::map<std::string, std::string> membersByKind(const std::string& json) {
    std::map<std::string, std::set<std::string>> kinds;
    noteMembers(nlohmann::json::parse(json), "", kinds);
    std::map<std::string, std::string> joined;
    for (const auto& [path, names] : kinds) {
        for (const std::string& name : names) joined[path] += (joined[path].empty() ? "" : " ") + name;
    }
    return joined;
}

/// The collections of a saved record that hold nothing in any of its parts. A field in one of them could go
/// unsaved or unread, and a round trip would not notice.
std::vector<std::string> emptyCollections(const std::string& json) {
    std::map<std::string, bool> filled;
    noteCollections(nlohmann::json::parse(json), "", filled);
    std::vector<std::string> empty;
    for (const auto& [path, holdsSomething] : filled) {
        if (!holdsSomething) empty.push_back(path);
    }
    return empty;
}

// Each day lies one grid size further along x than the day before, so the fog tells the days
// apart.
Vec3 cellOfDay(int day) { return {static_cast<float>(day * MapViewData::GridSize), 0, 0}; }

class Save : public testing::Test, public Host {
protected:
    Save() {
        // The host names the user's folder, so it is installed before the slot list is loaded. The
        // members declared below are set before this body runs, so `user` already has its value.
        Host::install(this);
        // `xored` builds its key with this same affix on both sides of the user's name, so the two
        // must agree.
        Settings::setText("saveKeyAffix", "k!");
        test::startLateGame(5, 3, 2);
        slots.load();
        GameMessage::inst().addEventListener(GameMessage::EventShowMessage, this,
                                             [this](int, const EventData& payload) { messages.push_back(payload[0]); });
    }

    std::string userFolder() override { return user; }
    void reportRoleCreated(int slot) override { reports.push_back(format("created {0}", slot)); }
    void reportGameEntered(int slot, int day) override { reports.push_back(format("entered {0} on {1}", slot, day)); }

    Path file(std::string_view name) const { return Path(Application::folders().data) / "rcd" / user / name; }
    std::string state() const { return toJson(data.playerData) + toJson(data.mapData); }
    std::map<Path, std::string> filesOnDisk() const {
        // Paths are kept with their bytes, so two equal maps mean that no file was added, removed
        // or changed.
        std::map<Path, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(file(""))) {
            if (entry.is_regular_file()) files[entry] = readFile(entry).value();
        }
        return files;
    }
    void newGame() {
        data.playerData.clear();
        data.loadNew();
    }

    // The slot file format, written out again with zlib alone.

    std::string xored(std::string bytes) const {
        const std::string key = "k!" + user + "k!";
        // Bytes 32 to 95 are changed, in files longer than 128 bytes, with the key repeated along
        // them. Here the key is 11 bytes long, so byte 43 meets its first byte again. Doing this
        // twice gives back the input, so reading and writing share it.
        for (std::size_t i = 0; bytes.size() > 128 && i < 64; ++i) bytes[32 + i] ^= key[i % key.size()];
        return bytes;
    }
    std::string decode(std::string_view name) const {
        const std::string packed = xored(readFile(file(name)).value());
        return throughZlib(packed, [](z_stream* z) {
            // Adding 16 to the window bits makes zlib expect a gzip header and trailer.
            inflateInit2(z, 16 + MAX_WBITS);
            // The end is reached when the stream is whole and its checksum is right, so a cut file
            // fails here.
            EXPECT_EQ(inflate(z, Z_FINISH), Z_STREAM_END);
            inflateEnd(z);
        });
    }
    void encode(std::string_view name, const std::string& json) const {
        writeFile(file(name), xored(throughZlib(json, [](z_stream* z) {
                      deflateInit2(z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
                      deflate(z, Z_FINISH);
                      deflateEnd(z);
                  })));
    }
    static std::string throughZlib(std::string input, void (*work)(z_stream*)) {
        // Output is limited to 64 KiB. A slot that unpacks to more would not reach the stream's
        // end, and the check in `decode` would fail.
        std::string output(1 << 16, '\0');
        z_stream z{};
        z.next_in = reinterpret_cast<Bytef*>(input.data());
        z.avail_in = static_cast<uInt>(input.size());
        z.next_out = reinterpret_cast<Bytef*>(output.data());
        z.avail_out = static_cast<uInt>(output.size());
        work(&z);
        return output.substr(0, z.total_out);
    }

    MapViewData& fogOf(int map) {
        data.loadMapViewData(*GameConfig::GetMapInfo(map));
        return *data.mapView();
    }
    /// Marks the player file, the map file, the fog of war and the list alike, so that a mixed slot shows.
    void enterDay(int day) {
        data.playerData.gameTime = day * MinutesPerDay;
        data.getOPIconData(1, true)->state = day;
        if (!GameConfig::mapViewBlack) return;
        // The old cells go first, so the fog holds the cell of this day alone, and fog from
        // another day lacks it.
        fogOf(1).clear();
        fogOf(1).updatePlayerPostion(cellOfDay(day));
    }
    /// The day on which slot 1 was saved, as the next run of the game finds it.
    int dayAfterRestart() {
        // The list goes first, as it also moves staged files that an interrupted save left behind;
        // slot 1 is read after that.
        slots.load();
        EXPECT_TRUE(data.load(1));
        // The icon comes from the map file and the time from the player file. They differ if the
        // slot is a mixture of two saves.
        EXPECT_EQ(data.getOPIconData(1, true)->state, data.getGameTimeDay());
        EXPECT_EQ(slots.records.at(0).days, data.getGameTimeDay());
        if (GameConfig::mapViewBlack) {
            const glm::ivec2 cell = fogOf(1).pos2grid(cellOfDay(data.getGameTimeDay()));
            EXPECT_TRUE(data.checkView(cell.x, cell.y));
        }
        return data.getGameTimeDay();
    }
    /// The disk fails at this step of writing, and from then on. Answers whether it came to that.
    std::shared_ptr<bool> failFromStep(int step) {
        auto failed = std::make_shared<bool>(false);
        // The count falls with each file step: with 2, two steps pass and the third and all later
        // ones fail. The flag and the count are shared pointers because the hook outlives this
        // call.
        setFileFaultHook([failed, stepsLeft = std::make_shared<int>(step)](auto, const auto&) {
            *failed = --*stepsLeft < 0;
            return *failed ? std::make_error_code(std::errc::no_space_on_device) : std::error_code();
        });
        return failed;
    }

    GameData& data = GameData::inst();
    GameRecords& slots = GameRecords::inst();
    std::string user = "玩家7";
    std::vector<int> messages;
    std::vector<std::string> reports;
};

TEST_F(Save, AGameComesBackAsItWasSaved) {
    ASSERT_TRUE(data.save(Here));
    const std::string saved = state();
    // Only what the records hold is compared, so every collection of theirs holds something.
    EXPECT_THAT(emptyCollections(toJson(data.playerData)), testing::IsEmpty());
    EXPECT_THAT(emptyCollections(toJson(data.mapData)), testing::IsEmpty());
    const Vec3 wall = data.findBuildingData(1)->position;
    // Neither counter is among the saved fields, so loading has to work both out from the records.
    const int lastSerial = data.m_itemsn, lastBuilding = data.m_buildingSN;
    const auto files = filesOnDisk();

    newGame();
    ASSERT_TRUE(data.load(1));
    EXPECT_EQ(state(), saved);
    EXPECT_EQ(data.findBuildingData(1)->position, wall);
    EXPECT_EQ(data.getNewItemSn(), lastSerial + 1);
    EXPECT_EQ(data.getNewBuildingSN(), lastBuilding + 1);
    EXPECT_EQ(data.itemsWeight(), 150);

    ASSERT_TRUE(data.save(Here));
    // Saving the loaded game must give the same bytes in the same three files: player, map and
    // list.
    EXPECT_EQ(filesOnDisk(), files);
    EXPECT_EQ(files.size(), 3u);
}

TEST_F(Save, TheSlotFilesHoldEveryField) {
    // A field missing here is not saved; a new one needs a place in the late game, so that the round trip
    // above sees it come back.
    const std::string stack = "count def durable id np0 np1 np2";
    const std::map<std::string, std::string> player{
        {"",
         "FPS dagerousTimeTip deathCount eqitems exp formulas gameTime gamemode hp hunger hungerExTime isnew items "
         "lightIsOn lockedItems m_fps m_gameDayStart m_gameOptions m_gamesetup_mute m_gamesetup_style "
         "m_gamesetup_volume m_lastRainTime m_mapMarkData m_month m_season m_stateCold m_stateDepressed "
         "m_stateDiarrhea m_stateDisease m_stateDrunk m_stateFever m_stateGanmao m_stateHeatstroke m_stateHot "
         "m_stateInfected m_stateInjured m_stateSleepy m_stateWater m_stateWeight m_status m_statusTime "
         "m_stopattackwhilemoving m_temperture m_weather m_weatherEndTime map name pets quickItems saveGameTime "
         "saveTime shownTask skillpoints strength tasks thirsty thirstyExTime toGate vals ver x y z"},
        {"/eqitems/*", stack},
        {"/items/*", stack},
        {"/lockedItems/*", stack},
        {"/m_mapMarkData/*", "icon id map x y"},
        {"/pets/*", "ai def hp id mItems map mapObjSN maxWeight maxhp optype task taskTime x y z"},
        {"/pets/*/mItems/*", stack},
        {"/tasks/*", "completed id value"},
        {"/vals", "名字"},
    };
    const std::map<std::string, std::string> world{
        {"", "mBuildings mFarmDatas mOPIconData monGenData npcs"},
        {"/mBuildings/*", "_position _rotation hp id itemDef mapid owner src"},
        {"/mFarmDatas/*", "fertilizer hp id needFertilizer needWatering plantTime seed water"},
        {"/mOPIconData/*", "_position _rotation id lastSec m_items m_param map state"},
        {"/mOPIconData/*/m_items/*", stack},
        {"/monGenData/*", "id isActive monCount nextTime"},
        {"/npcs/*", "CurrentTalkLine mId mShow"},
    };
    // The test's own decoder reads both files, so a change of format shows here as well as a
    // change of fields. Values are not compared.
    ASSERT_TRUE(data.save(Here));
    EXPECT_EQ(membersByKind(decode("p1.dat")), player);
    EXPECT_EQ(membersByKind(decode("m1.dat")), world);
}

TEST_F(Save, ALoadedGameGivesSerialsAboveEveryOneInUse) {
    constexpr int Highest = 500;
    enum : int { Stone = 1, Axe };
    const int pet = data.playerData.pets.begin()->first;
    // Each case puts serial 500 in one place alone, so loading finds the highest serial only if it
    // searches that place too.
    const struct {
        const char* source;
        std::function<void()> give;
    } cases[] = {
        {"bag", [&] { data.addItem(Stone, 1, false); }},
        {"equipment",
         [&] {
             // In place of the worn axe, which would come back to the bag with a serial of its own.
             data.addItem(Axe, 1, false);
             std::ranges::replace_if(
                 data.playerData.eqitems, [](const ItemPtr& worn) { return worn != nullptr; },
                 data.getItemData(Highest));
             // Left in the bag as well, the axe would give 500 to a search that forgets worn
             // things, and the case would prove nothing.
             data.playerData.items.erase(Highest);
         }},
        {"pet", [&] { data.addPet(1, 0); }},
        {"pet's bag",
         [&] {
             data.addItem(Stone, 1, false);
             data.petPushItem(pet, Highest, 1);
         }},
        {"map mark",
         [&] {
             data.addMapMark({5, 6}, 2);
         }},
    };
    for (const auto& [source, give] : cases) {
        test::startLateGame(5, 1, 1);
        // The next serial handed out is one more than this, which is 500.
        data.m_itemsn = Highest - 1;
        give();
        ASSERT_TRUE(data.save(Here)) << source;
        // Read before the new game begins, since after that no slot is current.
        const int slot = data.curRecordIndex;
        newGame();
        ASSERT_TRUE(data.load(slot)) << source;
        EXPECT_EQ(data.getNewItemSn(), Highest + 1) << source;
    }

    test::startLateGame(5, 1, 1);
    // The left side saves for its effect, and the right side then reads the slot which that save
    // took.
    const int slot = (data.save(Here), data.curRecordIndex);
    data.m_buildingSN = GameData::BuildingSNBegin + Highest - 1;
    const int building = data.build(1, 1, Here, {});
    // With the counter back at its start, the building itself is the one thing that still carries
    // the high serial.
    data.m_buildingSN = GameData::BuildingSNBegin;
    ASSERT_TRUE(data.save(Here));
    newGame();
    ASSERT_TRUE(data.load(slot));
    EXPECT_EQ(data.getNewBuildingSN(), building + 1);
}

TEST_F(Save, TheFirstSaveTakesASlotAndLaterOnesUpdateIt) {
    data.save(Here);
    const DateTime created = DateTime::now();
    // Without this second, creation and save time would be equal, and a mix-up of the two would
    // pass.
    test::runSeconds(1);
    data.playerData.map = 2;
    enterDay(41);
    data.save(Here);
    data.load(-1);
    newGame();
    data.save(Here);
    data.loadTrain();
    data.save(Here);

    slots.load();
    const DateTime now = DateTime::now();
    // Slot 1 keeps its creation time but takes the later save's time, map 2 and day 41. The
    // training game, saved last, goes to slot 0 and is not listed.
    EXPECT_THAT(slots.records,
                ElementsAre(GameRecord{1, created, now, 1, 2, 41, 0, ""}, GameRecord{2, now, now, 1, 1, 0, 0, ""}));
    EXPECT_EQ(slots.get(created)->index, 1);
    // A slot is reported on its first save. The second save of slot 1 and the training game report
    // nothing, though all four saves show their message.
    EXPECT_THAT(reports, ElementsAre("created 1", "entered 1 on 40", "created 2", "entered 2 on 0"));
    EXPECT_THAT(messages, ElementsAre(Saved, Saved, Saved, Saved));
    ASSERT_TRUE(data.load(0));
    EXPECT_EQ(data.playerData.gamemode, eGameMode::train);
    EXPECT_EQ(data.playerData.map, 2);
    EXPECT_TRUE(data.getTask(10000000) && data.getTask(10000100));

    slots.del(2);
    slots.save();
    slots.load();
    // Deleting takes the slot off the list and makes its number the next to be given, while its
    // data can still be found.
    EXPECT_TRUE(data.recordExists(2));
    EXPECT_EQ(slots.getNewIndex(), 2);
}

TEST_F(Save, SlotFilesAreGzipWithAScrambledStretch) {
    data.save(Here);
    EXPECT_THAT(decode("p1.dat"), testing::AllOf(testing::StartsWith("{\"ver\":2,"),
                                                 HasSubstr("\"saveGameTime\":57600,"), HasSubstr("\"FPS\":60")));
    EXPECT_THAT(decode("m1.dat"), HasSubstr("\"mBuildings\":{\"100000001\":{"));

    std::set<std::uintmax_t> sizes;
    // The text grows by a letter each round until its file has passed 128 bytes. The letters are
    // random, since a regular text would pack too small to get there.
    for (std::string text; text.size() < 170;
         text += static_cast<char>(Random::range('a', 'z') - 32 * Random::range(0, 2))) {
        slots.saveGameData(text, "t.dat");
        sizes.insert(fs::file_size(file("t.dat")));
        ASSERT_EQ(decode("t.dat"), '"' + text + '"');
    }
    // Both sides of the limit must have come up: 128 bytes, which stay as they are, and 129, the
    // first size that is scrambled.
    EXPECT_TRUE(sizes.contains(128) && sizes.contains(129));

    // The user's name is part of the key, so files copied to another user's folder must not load
    // there.
    fs::copy(file(""), file("../other"));
    user = "other";
    slots.load();
    EXPECT_FALSE(data.load(1));
}

TEST_F(Save, AnOldSaveIsUpgradedOnce) {
    loadTable("task", "id,action\n30000000,\"GIVEITEM(1,1)\"");
    // This slot has no version, no map file beside it, short lists, a member nobody knows and an
    // item that is null. It must load all the same.
    encode(
        "p4.dat",
        R"({"hp":9,"saveGameTime":700,"skillpoints":[1,2],"m_gameOptions":[0,1],"gone":1,"items":{"8":{"id":8,"def":1,"count":1},"9":null}})");
    ASSERT_TRUE(data.load(4));
    EXPECT_EQ(data.getGameTime(), 700);
    EXPECT_EQ(data.getGameOption(GameOptionType::tideInterval), 2);
    EXPECT_EQ(data.getSkillPoints(SkillType::healthy), 2);
    EXPECT_TRUE(data.getItemData(9));
    EXPECT_TRUE(data.mapData.mBuildings.empty());

    data.save(Here);
    data.load(4);
    // The file held one of the item and the task's GIVEITEM added one. A second upgrade on this
    // load would make it 3.
    EXPECT_EQ(data.getItemCount(1), 2);
}

TEST_F(Save, AKilledSaveLeavesTheOldSlotOrTheNew) {
    GameConfig::mapViewBlack = true;
    enterDay(1);
    data.save(Here);
    std::set<int> outcomes;
    for (int step = 0, day = 1;; ++step) {
        enterDay(day + 1);
        // The child saves and dies at the chosen step, so nothing later in the save can tidy up.
        // The parent keeps its memory and sees the files the child left.
        const pid_t child = fork();
        if (child == 0) {
            // This counts down the child's own copy of `step`; the parent's stays as it is for the
            // next round.
            setFileFaultHook([&](auto, const auto&) {
                if (step-- == 0) _exit(1);
                return std::error_code();
            });
            data.save(Here);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        const int found = dayAfterRestart();
        // Status 0 means that the save ended before the chosen step came, so every step has had
        // its turn.
        if (WEXITSTATUS(status) == 0) break;
        // The difference is 0 if the old save survived and 1 if the new one counts. With day 1 on
        // disk and day 2 being saved, finding 2 gives 1, and `day` moves on to 2.
        outcomes.insert(found - std::exchange(day, found));
    }
    // Both must occur, or the kills did not fall on both sides of the point from which a save
    // counts.
    EXPECT_THAT(outcomes, ElementsAre(0, 1));
}

TEST_F(Save, OnAFullDiskASaveSaysWhetherItCounts) {
    GameConfig::mapViewBlack = true;
    enterDay(1);
    data.save(Here);
    std::set<bool> outcomes;
    for (int step = 0, day = 1;; ++step) {
        enterDay(day + 1);
        messages.clear();
        const auto failed = failFromStep(step);
        const bool saved = data.save(Here);
        // Nothing failed, so the step lies beyond the last one of a save and the loop is done.
        if (!*failed) break;
        outcomes.insert(saved);
        // A save that counts moves the expected day on by one; a failed one leaves it.
        day += saved;
        EXPECT_THAT(messages, ElementsAre(saved ? Saved : SaveFailed)) << step;
        // After a failed save the running game must still name the time of the save before it, not
        // the one it tried to write.
        EXPECT_EQ(data.playerData.saveGameTime, day * MinutesPerDay) << step;
        // The disk is still full here, so the right day must be found even if loading cannot
        // write.
        EXPECT_EQ(dayAfterRestart(), day) << step;

        enterDay(day + 1);
        // The disk has been full since before this save began, so it cannot count, and the day on
        // disk must stay.
        EXPECT_FALSE(data.save(Here)) << step;
        setFileFaultHook({});
        EXPECT_EQ(dayAfterRestart(), day) << step;
        // The four files are player, map, fog and list. A fifth would be something that the failed
        // saves left behind.
        EXPECT_EQ(filesOnDisk().size(), 4u) << step;
    }
    EXPECT_THAT(outcomes, ElementsAre(false, true));
}

TEST_F(Save, AFailedFirstSaveListsNoSlot) {
    // Five steps succeed before the disk fills, so there is something to clear away when the save
    // fails.
    failFromStep(5);
    EXPECT_FALSE(data.save(Here));
    EXPECT_EQ(data.curRecordIndex, -1);
    EXPECT_TRUE(slots.records.empty() && reports.empty() && filesOnDisk().empty());

    setFileFaultHook({});
    EXPECT_TRUE(data.save(Here));
    ASSERT_EQ(slots.records.size(), 1u);
    EXPECT_EQ(slots.records[0].index, 1);
    EXPECT_EQ(data.curRecordIndex, 1);
}

TEST_F(Save, ANewSlotNeverTakesANumberInUse) {
    constexpr int Top = std::numeric_limits<int>::max();
    const std::string topName = format(GameData::saveFileName, Top);
    enterDay(7);
    data.save(Here);
    // With a slot at the highest int, one more than the largest number would overflow, so a new
    // number has to be found in some other way.
    slots.saveSlot({slots.packGameData(data.playerData, topName)}, GameRecord{.index = Top, .days = 7});
    const std::string topFile = readFile(file(topName)).value();
    slots.load();

    std::set<int> taken{1, Top};
    for (int game = 0; game < 3; ++game) {
        newGame();
        enterDay(game);
        ASSERT_TRUE(data.save(Here));
        // Inserting fails for a number already in the set, so this catches a slot given twice as
        // well as the two taken at the start.
        EXPECT_TRUE(taken.insert(data.curRecordIndex).second) << data.curRecordIndex;
        // Reading the list again makes the next number depend on what is on disk, not on what this
        // run remembers.
        slots.load();
    }
    EXPECT_EQ(slots.records.size(), taken.size());
    EXPECT_TRUE(readFile(file(topName)) == topFile) << "the game in the top slot was overwritten";
}

TEST_F(Save, AFailedReportDoesNotFailTheSave) {
    struct : Host {
        void reportRoleCreated(int) override { throw std::runtime_error("no platform"); }
    } host;
    Host::install(&host);
    test::LogCapture log;
    // The report is made when a slot is created, after which the exception is logged as one
    // failure and the player still sees the usual message.
    EXPECT_TRUE(data.save(Here));
    EXPECT_THAT(messages, ElementsAre(Saved));
    EXPECT_EQ(log.failures().size(), 1u);
    // The local host ends with this test, so the fixture has to take its place back before that.
    Host::install(this);
}

TEST_F(Save, ANewGameInAUsedSlotStartsInTheDark) {
    GameConfig::mapViewBlack = true;
    const auto exploreAndSave = [&] {
        // One cell is revealed on each of two maps, so a slot that keeps its fog counts 2 after
        // loading.
        for (int map : {1, 2}) fogOf(map).updatePlayerPostion(Here);
        data.save(Here);
    };
    const auto cellsAfterLoading = [&](int slot) {
        EXPECT_TRUE(data.load(slot));
        return fogOf(1).grids().size() + fogOf(2).grids().size();
    };

    data.loadTrain();
    exploreAndSave();
    ASSERT_EQ(cellsAfterLoading(0), 2u);
    data.loadTrain();
    EXPECT_TRUE(fogOf(1).grids().empty());
    fogOf(1).updatePlayerPostion(Here);
    data.save(Here);
    // The second training game explored map 1 alone. A count of 2 would mean that the first game's
    // fog of map 2 was still in the slot.
    EXPECT_EQ(cellsAfterLoading(0), 1u);

    newGame();
    exploreAndSave();
    const GameRecord summary = slots.records.at(0);
    slots.del(1);
    // The replacement brings a player file and a map file but no fog, so what the deleted game had
    // explored must not show.
    ASSERT_TRUE(slots.replaceSlot(summary, file("p1.dat"), file("m1.dat")));
    EXPECT_EQ(cellsAfterLoading(1), 0u);
}

TEST_F(Save, TheGameBeforeStopsNeitherTheClockNorSpoilage) {
    enterDay(1);
    data.addItem(4, 1, false);
    data.save(Here);
    enterDay(9);
    data.update(1);
    data.sleep(8);

    // This goes back from day 9 to day 1. A time remembered from the later game would lie ahead of
    // the clock and could hold back whatever waits for it to pass.
    ASSERT_TRUE(data.load(1));
    for (int minute = 0; minute < MinutesPerHour; ++minute) data.update(1);
    // Sixty updates of one minute from the start of day 1 make one hour.
    EXPECT_EQ(data.getGameTime(), MinutesPerDay + MinutesPerHour);
    EXPECT_EQ(data.getItemDataByDef(4)->durable, 800);
}

TEST_F(Save, ADamagedSlotChangesNeitherTheGameNorTheFiles) {
    data.save(Here);
    const std::string saved = state();
    newGame();
    const std::string running = state();
    // A refused load must leave the running game, the files and the current slot untouched; that
    // slot is -1, since the new game has not been saved.
    const auto expectRefused = [&](const std::string& why) {
        const auto files = filesOnDisk();
        EXPECT_FALSE(data.load(1)) << why;
        EXPECT_EQ(state(), running) << why;
        EXPECT_EQ(data.curRecordIndex, -1) << why;
        EXPECT_EQ(filesOnDisk(), files) << why;
    };

    for (const char* name : {"p1.dat", "m1.dat"}) {
        const std::string good = readFile(file(name)).value();
        // Most of the gzip header carries nothing that a reader needs.
        for (std::size_t at = 10; at < good.size(); at += 37) {
            // One bit is enough, and stepping by 37 bytes spreads the flips over the whole file.
            // The cuts lie ten bytes before them, so the first cut leaves an empty file.
            std::string flipped = good;
            flipped[at] ^= 1;
            writeFile(file(name), flipped);
            expectRefused(format("{0} flipped at {1}", name, at));
            writeFile(file(name), good.substr(0, at - 10));
            expectRefused(format("{0} cut at {1}", name, at - 10));
        }
        // These unpack without error but hold no slot: no text, a list, null, a number, an object
        // broken off, members of the wrong kind, and a number far out of range.
        for (const char* json : {"", "[]", "null", "7", "{\"hp\":", R"({"hp":"x","npcs":[1]})",
                                 R"({"items":{"a":{}},"mBuildings":{"1":{"hp":1e99}}})"}) {
            encode(name, json);
            expectRefused(json);
        }
        // The good file goes back before the other is damaged, so each refusal has a single cause.
        writeFile(file(name), good);
    }
    // With both files whole again the slot loads, which shows that the refusals came from the
    // damage.
    ASSERT_TRUE(data.load(1));
    EXPECT_EQ(state(), saved);
}

TEST_F(Save, ASlotFileThatUnpacksFarBeyondAnySaveIsRefused) {
    data.save(Here);
    const std::string running = state();
    const std::string good = readFile(file("p1.dat")).value();
    // Whole JSON, which would load, in a file of some twenty kilobytes.
    const std::string huge = R"({"name":")" + std::string(20u << 20, 'x') + R"("})";
    // The engine packs this one, since the 20 MiB of text would not fit the fixed buffer behind
    // `encode`.
    writeFile(file("p1.dat"), xored(gzip(huge)));
    EXPECT_LT(fs::file_size(file("p1.dat")), 100u << 10);
    EXPECT_FALSE(data.load(1));
    EXPECT_TRUE(state() == running);
    writeFile(file("p1.dat"), good);
    EXPECT_TRUE(data.load(1));
}

TEST_F(Save, ExtremeNumbersInASlotDoNotStopTheGame) {
    loadTable("timesets", "month,sweather\n0,1_0.5_60");
    // Each N below becomes one end of the range of int, where adding or subtracting one more would
    // overflow.
    for (const std::string n : {"2147483647", "-2147483648"}) {
        encode(
            "p1.dat",
            replaceAll(
                R"({"ver":2,"hp":50,"exp":N,"saveGameTime":N,"m_gameDayStart":N,"m_weather":N,"m_season":N,"m_month":N,
            "skillpoints":[N,N,N,N,N,N,N,N,N,N,N,N],"m_gameOptions":[N,N,N,N,N],"quickItems":[N],"eqitems":[null,null,null,{"def":N}],
            "items":{"N":{"def":4,"count":N,"durable":N}},"pets":{"1":{"def":N,"task":N,"mItems":[null]},"2":null},"tasks":{"1":null}})",
                "N", n));
        encode(
            "m1.dat",
            replaceAll(R"({"mBuildings":{"N":{"itemDef":N}},"mFarmDatas":{"1":{"seed":N,"plantTime":N}},"npcs":null})",
                       "N", n));
        ASSERT_TRUE(data.load(1));
        // Weather, clock and new serials all start from the loaded extremes, so an overflow or a
        // loop over the elapsed time would show in these steps.
        data.updateWeather(false);
        for (int minute = 0; minute < 130; ++minute) data.update(1);
        // An item with serial N is already in the bag, so at the upper end there is no higher
        // number to give this one.
        data.addItem(1, 1, false);
        EXPECT_GE(data.getGameTime(), 0);
        EXPECT_TRUE(data.save(Here));
    }
}

TEST_F(Save, ADamagedListKeepsItsGoodEntriesAndFindsTheSlotsItLost) {
    // Each game is saved twice, so that an entry kept from the list differs from one rebuilt from the files.
    for (int day : {4, 5, 6}) {
        newGame();
        enterDay(day);
        data.save(Here);
        test::runSeconds(1);
        data.save(Here);
    }
    const std::vector<GameRecord> saved = slots.records;
    const std::string whole = readFile(file("records.dat")).value();
    const std::string entry1 = toJson(saved[0]), entry3 = toJson(saved[2]);
    // Slot 2 cannot be read and is no game to find again, but its number stays taken.
    writeFile(file("p2.dat"), "garbage");
    // The slot's files do not tell when the game was first saved, so a rebuilt entry has its save
    // time in both places.
    const auto rebuilt = [&](int index) {
        GameRecord record = saved.at(index - 1);
        record.createTime = record.saveTime;
        return record;
    };
    const auto folder = [&] {
        // A folder cannot be read as a file, nor can a file be renamed over it, so mending the
        // list has to move it away first.
        fs::remove(file("records.dat"));
        fs::create_directories(file("records.dat") / "inside");
    };

    // Entries that can still be read come first, in the order of the list, and those rebuilt from
    // files follow. In the last case 3 is kept and 1 rebuilt, so 3 stands before 1.
    const struct {
        const char* damage;
        std::function<void()> make;
        std::vector<GameRecord> found;
    } cases[] = {
        {"truncated",
         [&] { writeFile(file("records.dat"), whole.substr(0, whole.size() / 2)); },
         {saved[0], rebuilt(3)}},
        {"empty", [&] { writeFile(file("records.dat"), ""); }, {rebuilt(1), rebuilt(3)}},
        {"garbage", [&] { writeFile(file("records.dat"), "\x1f\x8b\xff garbage"); }, {rebuilt(1), rebuilt(3)}},
        {"an object", [&] { writeFile(file("records.dat"), entry1); }, {rebuilt(1), rebuilt(3)}},
        {"a folder", folder, {rebuilt(1), rebuilt(3)}},
        {"an index in words",
         [&] { writeFile(file("records.dat"), "[" + entry1 + R"(,{"index":"one"},)" + entry3 + "]"); },
         {saved[0], saved[2]}},
        {"no game's slot or one listed twice",
         [&] { writeFile(file("records.dat"), "[" + entry3 + R"(,{"index":0},{"index":-4},)" + entry3 + "]"); },
         {saved[2], rebuilt(1)}},
    };
    for (const auto& [damage, make, found] : cases) {
        make();
        slots.load();
        EXPECT_TRUE(slots.listWasDamaged) << damage;
        EXPECT_EQ(slots.records, found) << damage;
        // Slot 2 is in none of the results, yet its number is not offered again.
        EXPECT_EQ(slots.nextIndex(), 4) << damage;
        slots.load();
        EXPECT_FALSE(slots.listWasDamaged) << damage << ": the mended list was written";
        EXPECT_EQ(slots.records, found) << damage;
    }
    // Damaged lists are set aside under rising numbers in the order of the cases: the object is
    // the fourth and the folder the fifth.
    EXPECT_TRUE(fs::is_directory(file("records.dat.damaged5")));
    EXPECT_EQ(readFile(file("records.dat.damaged4")), entry1);
    for (int slot : {1, 3}) EXPECT_TRUE(data.load(slot));

    // A list the player emptied is no damage: deleted games stay deleted.
    writeFile(file("records.dat"), "[]");
    slots.load();
    EXPECT_FALSE(slots.listWasDamaged);
    EXPECT_TRUE(slots.records.empty());
}

TEST_F(Save, AStrayJournalMovesNothingButItsOwnStagedFiles) {
    data.save(Here);
    const auto files = filesOnDisk();
    writeFile(file("p9.dat.new"), "staged");
    writeFile(file("../outside.new"), "not ours");
    // Of the four names, two lead out of the folder and m1.dat has no staged file, which leaves
    // p9.dat as the one to be moved.
    writeFile(file("journal"), "../outside\n/etc/passwd\nm1.dat\np9.dat\n\n");
    slots.load();
    EXPECT_EQ(readFile(file("p9.dat")), "staged");
    EXPECT_TRUE(fileExists(file("../outside.new")) && !fileExists(file("../outside")));
    // Being named in the journal without a staged file must not cost a slot its map file.
    EXPECT_TRUE(readFile(file("m1.dat")) == files.at(file("m1.dat")));

    // Nor does anything in the place of a file of the batch keep a save from counting.
    fs::create_directories(file("journal") / "inside");
    fs::create_directories(file("p1.dat.new"));
    slots.load();
    enterDay(8);
    EXPECT_TRUE(data.save(Here));
    EXPECT_EQ(dayAfterRestart(), 8);
}

TEST_F(Save, ACloudCopyReplacesASlotWholeOrNotAtAll) {
    const Path player = test::Sandbox::folder() / "p", map = test::Sandbox::folder() / "m";
    enterDay(9);
    data.save(Here);
    const GameRecord summary = slots.records.at(0);
    // The copies hold day 9, and the slot then goes on to day 1, so the day tells which of the two
    // is in place.
    fs::copy(file("p1.dat"), player);
    fs::copy(file("m1.dat"), map);
    enterDay(1);
    data.save(Here);

    EXPECT_FALSE(slots.replaceSlot(summary, player, file("missing")));
    // The list of slots is a whole file in the right format, but it is no map.
    EXPECT_FALSE(slots.replaceSlot(summary, player, file("records.dat")));
    // The comma sets the fault for this step and then tries the replacement. The loop runs until
    // one succeeds, and each failure before that must leave day 1 whole.
    for (int step = 0; failFromStep(step), !slots.replaceSlot(summary, player, map); ++step) {
        setFileFaultHook({});
        ASSERT_EQ(dayAfterRestart(), 1) << step;
    }
    // The hook of the last round is still set, so the new slot must be found even if the disk
    // still fails from that step on.
    EXPECT_EQ(dayAfterRestart(), 9);
}

TEST_F(Save, ANewGameStartsFromItsChoicesAlone) {
    loadTable("inititems", "id,item,count\n1,4,3\n2,2,1");
    loadTable("job", "job,skill,point\n2,10,4");
    loadTable("task", "id,condition,events\n10000100,5,ONNEWGAME");
    // This lock and the temporary value belong to the game before, and neither may reach the new
    // one.
    data.lockAllItem(false);
    data.setTmp("random_value", "1");

    data.playerData.clear();
    data.setGameOption(GameOptionType::season, 2);
    data.m_inititems = {1, 0, 9, 0, 0};
    data.m_initStartMap = data.m_initJob = 2;
    data.m_initVals["option_npc"] = 1;
    data.loadNew();
    data.setInitOption();
    data.unlockAllItem();
    data.onEnterGame();
    // Entering a second time must not count as a new game again, so the task's value stays at 1.
    data.onEnterGame();

    // Of the choices 1, 0, 9, 0 and 0, the table knows 1 alone. It gives three of item 4 as a
    // single stack, and serials begin again at 1.
    ASSERT_EQ(data.playerData.items.size(), 1u);
    EXPECT_EQ(data.getItemData(1)->count, 3);
    EXPECT_EQ(toJson(data.mapData), toJson(MapData()));
    EXPECT_EQ(data.getDate(), "9-1");
    EXPECT_EQ(std::tuple(data.playerData.map, data.playerData.hp, data.playerData.strength),
              std::tuple(2, 100, 300.0f));
    EXPECT_EQ(data.getSkillPoints(SkillType::fishing), 4);
    // The first part gives "1" and the second must be empty. If the old temporary value had
    // stayed, the two would join to "11".
    EXPECT_EQ(data.getVal("option_npc") + data.getTmp("random_value"), "1");
    EXPECT_TRUE(data.getTask(20000000));
    EXPECT_EQ(data.getTask(10000100)->value, 1);
}

TEST_F(Save, TheLongestAndTheLastLifeAreRemembered) {
    loadTable("string",
              "id,chinese\ns_deathrecord,{0} {1} {2} / {3} {4} {5}\ns_deathrecord_empty,无\ns_camp,营地\ns_range,靶场");
    DeathRecordData& deaths = DeathRecordData::inst();
    const auto textAfterDeath = [&](int map, int day) {
        data.playerData.map = map;
        enterDay(day);
        deaths.record(data.playerData);
        // Memory is emptied before loading, so the text comes from what was written to disk.
        deaths = {};
        deaths.load();
        return deaths.getStr();
    };

    // A number where a record belongs makes the file damaged: it counts as empty and is set aside.
    writeFile(DeathRecordData::deathRecordFile(), "{\"LastRecord\":3}");
    deaths.load();
    EXPECT_EQ(deaths.getStr(), "无");
    EXPECT_TRUE(fileExists(DeathRecordData::deathRecordFile() + ".damaged"));

    EXPECT_EQ(textAfterDeath(1, 3), "营地 3-4 3 / 营地 3-4 3");
    // The longest life stands before the slash and the last one after it. Another life of 3 days
    // does not beat the first, so the camp stays on the left.
    EXPECT_EQ(textAfterDeath(2, 3), "营地 3-4 3 / 靶场 3-4 3");
    // A life of one day replaces the last one and leaves the longest.
    EXPECT_EQ(textAfterDeath(2, 1), "营地 3-4 3 / 靶场 3-2 1");

    newGame();
    data.m_useLastItems = true;
    data.setInitOption();
    // The new game was cleared, so these five come from the life recorded last.
    EXPECT_EQ(data.getItemCount(1), 5);
}

TEST_F(Save, AFolderInThePlaceOfTheDeathRecordIsMovedAside) {
    loadTable("string", "id,chinese\ns_deathrecord,{0} {2}\ns_camp,营地");
    DeathRecordData& deaths = DeathRecordData::inst();
    // A folder with something in it cannot be overwritten by a file, so recording a death works
    // here once loading has moved it away.
    fs::create_directories(DeathRecordData::deathRecordFile() + "/inside");
    deaths.load();
    enterDay(3);
    deaths.record(data.playerData);
    deaths = {};
    deaths.load();
    EXPECT_EQ(deaths.getStr(), "营地 3");
    EXPECT_TRUE(fs::is_directory(DeathRecordData::deathRecordFile() + ".damaged"));
}

}  // namespace
}  // namespace game
