/*
 * Checks what the game remembers: the JSON of the world and the player, how damaged input is
 * repaired, the small records for tasks, characters, marks and monster generators, and the fog
 * file of each map. Most tests change state through GameData and compare text, counts or logged
 * events. The fog tests also write files into save slot 1, load the slot and then call
 * loadMapViewData(), which builds the view from the file as it stands.
 */
#include "core/host.h"
#include "core/state/rules_test.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "support/log_capture.h"

namespace test::small {
namespace {

using Records = RulesTest;
using FogOfWar = RulesTest;

TEST_F(Records, TheWorldIsWrittenWithItsFixedMembers) {
    data.getNpcData(7);
    data.setMonGenActive(8, true);
    data.getOPIconData(Motorbike, true);
    data.storagePushItem(Chest, give(Torch)->id, 1);
    data.getBuildingData(data.tentPutdown(give(Tent)->id, Home, {1.5f, 2, 3}, {0, 90, 0}))->save();
    data.plant(Plot, give(Seed)->id);
    // Set by hand with no minute passing, so needWatering in the text must follow from the water
    // itself.
    data.getFarmData(Plot)->water = 0;
    // Removing ".0" lets whole floats be written as integers below. Entries keep the order in
    // which they were added, which is why the motorbike, 6, comes before the chest, 1. Renaming or
    // reordering a member changes the saved text and fails here.
    EXPECT_EQ(replaceAll(toJson(data.mapData), ".0", ""),
              R"({"npcs":{"7":{"mId":7,"mShow":true,"CurrentTalkLine":1}},)"
              R"("monGenData":{"8":{"id":8,"nextTime":0,"monCount":0,"isActive":true}},)"
              R"("mOPIconData":{"6":{"id":6,"lastSec":0,"m_items":null,"map":2,"_position":[10,0,20],)"
              R"("_rotation":[0,0,0],"state":0,"m_param":[0,0,0,0,0,0,0,0]},"1":{"id":1,"lastSec":600,"m_items":)"
              R"([{"id":1,"def":14,"count":1,"durable":9000,"np0":51,"np1":0,"np2":0}],"map":0,"_position":[0,0,0],)"
              R"("_rotation":[0,0,0],"state":0,"m_param":[0,0,0,0,0,0,0,0]}},)"
              R"("mBuildings":{"100000001":{"id":100000001,"src":77,"itemDef":28,"hp":0,"owner":"0","mapid":2,)"
              R"("_position":[1.5,2,3],"_rotation":[0,90,0]}},)"
              R"("mFarmDatas":{"9":{"id":9,"seed":24,"plantTime":600,"hp":100,"water":0,"fertilizer":1440,)"
              R"("needFertilizer":false,"needWatering":true}}})");
}

TEST_F(Records, ClearingKeepsTheSettings) {
    player.m_gamesetup_volume = 0.25f;
    player.m_fps = 1;
    player.gameTime = 5000;
    data.addPet(Dog, 0);
    EXPECT_THAT(toJson(player), testing::HasSubstr(R"("optype":0,"mItems":[],"maxhp":100})"));
    player.clear();
    EXPECT_EQ(player.gameTime, 600);
    EXPECT_EQ(player.m_gamesetup_volume, 0.25f);
    EXPECT_EQ(player.m_gameOptions.size(), 19u);
    EXPECT_THAT(toJson(player), testing::HasSubstr(R"("pets":{})"));
    EXPECT_THAT(toJson(player), testing::EndsWith(R"("FPS":30})"));
}

TEST_F(Records, NullsAndExtremeNumbersFromAFileDoNoHarm) {
    // Each # becomes the largest int in one round and the smallest in the other, so sums and
    // differences are tried at both ends.
    for (int extreme : {INT_MAX, INT_MIN}) {
        auto filled = [&](std::string_view json) { return replaceAll(json, "#", std::to_string(extreme)); };
        player = fromJson<PlayerData>(filled(R"({"hp":2147483647,"gameTime":#,"m_gameDayStart":#,"map":3,"exp":#,
            "hungerExTime":#,"thirstyExTime":#,"m_weather":#,"m_weatherEndTime":2147483647,"m_stateDiarrhea":1e30,
            "skillpoints":[0,10,#,#,#,#,#,#,#,#,#,#,#,#,#,#,#],"m_statusTime":[#,#,#,#,#,#,#,#,#,#],"m_gameOptions":[#,#],
            "items":{"1":null,"2":{"id":77,"def":3,"count":#,"durable":#},"3":{"def":404,"count":1},
                     "4":{"def":26,"count":1,"durable":#}},
            "lockedItems":[null,{"def":404}],"eqitems":[{"id":5,"def":404},null,null,{"id":6,"def":15,"np0":#}],
            "quickItems":[#],"tasks":{"1":null},"m_mapMarkData":{"1":null},"lightIsOn":true,
            "pets":{"8":null,"9":{"def":1,"hp":#,"task":2,"taskTime":#,"mItems":[null]},"10":{"task":#}}})"));
        data.mapData = fromJson<MapData>(filled(R"({"npcs":{"1":null},"mBuildings":{"100000001":{"itemDef":#}},
            "mOPIconData":{"1":{"lastSec":#,"m_items":[null,{"id":#,"def":3,"count":#,"durable":#}]},"2":null,
                           "6":{"m_param":[#]}},
            "mFarmDatas":{"9":{"seed":24,"plantTime":#,"hp":#,"water":#},"10":null}})"));
        // loaded() has to run after parsing and before any rule does, because it repairs what the
        // text left null, short or inconsistent.
        player.loaded();
        data.mapData.loaded();
        EXPECT_EQ(player.items.size(), 3u);
        // The text gives this item the id 77 under the key 2; the key wins.
        EXPECT_EQ(data.getItemData(2)->id, 2);
        EXPECT_EQ(player.m_gameOptions.size(), 18u);

        // Starts new serials above the keys used in the text, so the items given below do not land
        // on loaded ones.
        data.m_itemsn = 10;
        // The calls from here on have no expected results of their own. They must get through the
        // extreme values without failing, and the level at the end must still lie in 0 to 3.
        data.recalculationAttr();
        data.addItem(Apple, 3, false);
        give(Cartridge, 5);
        data.loadAmmo();
        data.rideFullOil(Motorbike);
        data.storagePushItem(Chest, give(Apple)->id, 1);
        data.updateStorage(Chest);
        data.boxTakeItem(Chest, extreme, 1);
        data.refreshBox(Chest, Stock, 1, extreme);
        data.removeBuild(100000001);
        passMinutes(61);
        data.sleep(2);
        data.wakeup();
        data.lockAllItem(false);
        data.unlockAllItem();
        EXPECT_THAT(data.getFarmData(Plot)->lv(), testing::AllOf(testing::Ge(0), testing::Le(3)));
    }
}

TEST_F(Records, AContainerNumbersOnAboveItsHighestSerial) {
    auto chest = fromJson<OPIconData>(R"({"m_items":[{"id":3},{"id":8},{"id":4}]})");
    // The highest serial present, 8, sets the next one, wherever it is in the list. Clearing does
    // not turn the count back, so an old serial is not given out twice.
    EXPECT_EQ(chest.getNewSN(), 9);
    chest.clear();
    EXPECT_EQ(chest.getNewSN(), 10);
}

TEST_F(Records, TasksReportTheirChangesAndOnlyStoryTasksAreShown) {
    EXPECT_FALSE(data.getLastTask());
    EventLog log{M::EventAddTask, M::EventTaskChange, M::EventDelTask};
    data.setTask(12, 1);
    data.setTask(5, 0);
    data.setTask(12, 3);
    // Task 5 was added later, but it is no story task and is passed over.
    EXPECT_EQ(data.getLastTask()->id, 12);
    data.delTask(12);
    data.delTask(12);
    // The first setTask() for an id reports an addition, a later one a change, and deleting an
    // absent task reports nothing. A final zero is left out of an expected event, as in {40002,
    // 5}.
    EXPECT_EQ(log.take(), (Events{{40002, 12, 1}, {40002, 5}, {40003, 12, 3}, {40004, 12}}));
}

TEST_F(Records, ACharacterStartsAsItsRowSays) {
    loadTable("npc", "id,hide \n 7,1");
    EventLog log{M::EventShowNpc, M::EventRemoveNpc};
    // The row hides character 7, so the first false changes nothing. Only the two real changes are
    // reported.
    for (bool show : {false, true, true, false}) data.getNpcData(7)->setShow(show);
    EXPECT_EQ(log.take(), (Events{{10027, 7}, {10026, 7}}));

    LogCapture errors;
    // Character 8 has no row: it is shown, has no further line, and the error is logged once
    // although the record is fetched twice.
    EXPECT_TRUE(data.getNpcData(8)->isShow());
    EXPECT_TRUE(data.getNpcData(8)->isLastLine());
    EXPECT_THAT(errors.failures(), testing::ElementsAre("err npc 8"));
}

TEST_F(Records, EachMapTakesEightMarks) {
    for (int id = 1; id <= 8; ++id) EXPECT_EQ(data.addMapMark({1, 2}, 3), id);
    // The limit holds for one map, but the ids run on across maps. The refused ninth mark uses up
    // no id, so the first one at Home gets 9.
    EXPECT_EQ(data.addMapMark({}, 0), -1);
    data.changemap(Home, 1, {});
    EXPECT_EQ(data.addMapMark({}, 0), 9);
    data.removeMapMark(9);
    EXPECT_EQ(data.getMapMarkCount(), 0);
}

TEST_F(Records, DailyGeneratorsOfSafeMapsResetInTheEvening) {
    // Only row 1 is both of type 2 and on map 2, Home. Row 2 fails by its type and row 3 by its
    // map.
    loadTable("mongen", "id,type,mapId \n 1,2,2 \n 2,1,2 \n 3,2,1");
    for (int id : {1, 2, 3}) {
        data.setMonGenActive(id, true);
        data.monGenData()[id]->nextTime = 9999;
    }
    player.map = Home;
    // 1019 + 60 = 1079 is 17:59, still too early; one more minute makes 18:00.
    player.gameTime = 17 * 60 - 1;
    EventLog log{M::EventMonGenDataChange};
    passMinutes(60);
    EXPECT_EQ(data.monGenData()[1]->nextTime, 9999);
    passMinutes(1);
    for (auto [id, next] : {std::pair{1, 0}, {2, 9999}, {3, 9999}}) EXPECT_EQ(data.monGenData()[id]->nextTime, next);
    EXPECT_EQ(log.take().size(), 1u);
}

TEST_F(Records, DaysOnMap240AreCounted) {
    EventLog log{M::EventMapMsg};
    // A second entry on the same day still counts as 1 and the next day makes 2. Leaving reports
    // -1, and coming back on day 20, after a gap, reports 0.
    for (auto [day, map] : {std::pair{12, 240}, {12, 240}, {13, 240}, {13, 1}, {20, 240}}) {
        player.gameTime = day * MinutesPerDay;
        data.changemap(map, 0, {});
    }
    EXPECT_EQ(log.take(), (Events{{20008, 1}, {20008, 1}, {20008, 2}, {20008, -1}, {20008}}));
}

TEST_F(FogOfWar, RevealedCellsAreKeptInAFilePerSlotAndMap) {
    const MapInfo& map = *GameConfig::GetMapInfo(Wilds);
    const std::string path = userSaveFolder() + "/1/m1.dat";
    data.loadMapViewData(map);
    EXPECT_FALSE(data.mapView());
    ASSERT_TRUE(data.save({}));
    EXPECT_FALSE(fileExists(path)) << "no fog, no file";

    GameConfig::mapViewBlack = true;
    data.loadMapViewData(map);
    EventLog log{M::EventMapView};
    // The third position lies in the same cell as the first, so it sends no event; height plays no
    // part.
    for (Vec3 position : {Vec3(-95, 0, 60), Vec3(-101, 0, 50), Vec3(-94, 9, 61)}) {
        data.mapView()->updatePlayerPostion(position);
    }
    EXPECT_EQ(log.take(), (Events{{10100, 0, 1}, {10100, -1}}));
    ASSERT_TRUE(data.save({}));
    // The length must be given because the text contains zero bytes: 12 for the header and 4 for
    // each of two cells.
    const std::string bytes("mvd\0\0\0\0\0\1\0\0\0\1\0\0\0\xf0\xd8\xff\xff", 20);
    EXPECT_EQ(readFile(path), bytes);

    // A leftover byte that makes no full key is ignored.
    writeFile(path, bytes + "x");
    ASSERT_TRUE(data.load(1));
    data.loadMapViewData(map);
    EXPECT_TRUE(data.checkView(-1, 0));
    EXPECT_EQ(data.mapView()->grids().size(), 2u);

    // A header alone is a valid file with nothing revealed.
    writeFile(path, bytes.substr(0, 12));
    ASSERT_TRUE(data.load(1));
    data.loadMapViewData(map);
    EXPECT_TRUE(data.mapView()->grids().empty());
}

TEST_F(FogOfWar, AFileTooLongForItsMapIsRefusedAndTheMapStartsDark) {
    const MapInfo& map = *GameConfig::GetMapInfo(Wilds);
    const std::string path = userSaveFolder() + "/1/m1.dat";
    const std::string header("mvd\0\0\0\0\0\1\0\0\0", 12);
    const auto keys = [](std::size_t count) {
        std::string bytes;
        // A key takes four bytes, lowest first.
        for (std::uint32_t key = 0; key < count; ++key) bytes += std::string{char(key), char(key >> 8), 0, 0};
        return bytes;
    };
    // The longest permitted file, less its header, at 4 bytes a key.
    const std::size_t most = (MapViewData::longestFile(map) - header.size()) / 4;
    ASSERT_GE(most, std::size_t(52 * 40)) << "every cell of the map and a ring beyond its edge";
    ASSERT_LT(most, std::size_t(1) << 20);

    GameConfig::mapViewBlack = true;
    // Creates the slot that load(1) reads in each round below.
    ASSERT_TRUE(data.save({}));
    const struct {
        const char* what;
        std::function<void()> write;
        std::size_t revealed;
    } files[] = {
        {"as many keys as the map allows", [&] { writeFile(path, header + keys(most)); }, most},
        {"one key more", [&] { writeFile(path, header + keys(most + 1)); }, 0},
        {"a header that claims four billion cells, which it cannot say",
         [&] { writeFile(path, std::string(8, '\xff') + "\xff\xff\xff\xff" + keys(2)); }, 2},
        {"three hundred megabytes",
         [&] {
             writeFile(path, header + keys(1));
             // Extends the small file to 300 MiB without building that text in memory.
             std::filesystem::resize_file(path, 300u << 20);
         },
         0},
    };
    for (const auto& file : files) {
        file.write();
        LogCapture log;
        ASSERT_TRUE(data.load(1)) << file.what;
        data.loadMapViewData(map);
        EXPECT_EQ(data.mapView()->grids().size(), file.revealed) << file.what;
        // A refused file reveals nothing and is reported as damaged; an accepted one is not
        // reported.
        EXPECT_EQ(log.contains("is damaged"), file.revealed == 0) << file.what;
    }

    data.mapView()->updatePlayerPostion({-95, 0, 60});
    ASSERT_TRUE(data.save({}));
    EXPECT_EQ(readFile(path), header + std::string("\1\0\0\0", 4)) << "the next save writes the map's own fog";
}

TEST(UserSaveFolder, CannotLeadOutOfTheSaves) {
    struct : Host {
        std::string userFolder() override { return "../other"; }
    } host;
    Host::install(&host);
    // An expectation that lets the test go on is needed here: host is a local object and must be
    // uninstalled before it goes out of scope.
    EXPECT_THROW(userSaveFolder(), std::runtime_error);
    Host::install(nullptr);
}

}  // namespace
}  // namespace test::small
