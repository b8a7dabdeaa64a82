/*
 * Loads small tables from text and checks what the static lookups and constants answer afterwards,
 * for good rows, repeated and missing ids, and damaged input. Tables and constants are static, so
 * a test loads the tables it needs before it asks.
 */
#include "core/config/game_config.h"

#include <gmock/gmock.h>

#include "support/core/tables.h"

namespace game {
namespace {

using test::loadTable;

TEST(GameConfig, ARepeatedIdKeepsItsPlaceAndItsLastRow) {
    loadTable("mapinfo", "id,src,name\n5,50,old\n2,50,two\n5,50,new");
    EXPECT_EQ(GameConfig::getMapName(5), "new");
    // Rows 5 and 2 share src 50. The search meets 5 first, because the repeated id kept its early
    // place while it took the later name.
    EXPECT_EQ(GameConfig::findMapInfoBySrc(50)->id, 5);
    EXPECT_EQ(GameConfig::GetMapInfo(3), nullptr);
    EXPECT_EQ(GameConfig::getMapName(3), "");
}

TEST(GameConfig, GroupsSpawnPointsByMapAndDropsByWeight) {
    loadTable("mongen", "id,mapId\n1,7\n2,8\n3,7");
    EXPECT_EQ(GameConfig::getMonGenList(7)->back().id, 3);
    EXPECT_EQ(GameConfig::getMonGenInfo(2)->mapId, 8);
    EXPECT_EQ(GameConfig::getMonGenList(9), nullptr);

    loadTable("dropitem", "id,itemId,probability\n1,10,100\n1,11,30\n2,13,100\n1,14,0\n1,12,70");
    // In group 1 the row of 100 is set apart as certain, and 30 and 70 are left to be drawn by
    // weight; the row of 0 is not drawn.
    const DropItemGroupInfo& group = *GameConfig::getDropItemGroupInfo(1);
    EXPECT_EQ(group.mP100Items.size(), 1u);
    std::map<int, int> drawn;
    for (int i = 0; i < 5000; ++i) ++drawn[group.getRandomItem()->itemId];
    // A weight of 30 in 100 gives about 1500 of 5000 draws. The standard deviation is about 32, so
    // a margin of 150 makes a chance failure very rare.
    EXPECT_NEAR(drawn[11], 1500, 150);
    EXPECT_EQ(drawn[11] + drawn[12], 5000);
    EXPECT_EQ(GameConfig::getDropItemGroupInfo(2)->getRandomItem(), nullptr);
}

TEST(GameConfig, TextKeysMatchInAnyCase) {
    loadTable("string", "id,chinese\nS_Hello,你\\t好\\n\ns_other,x");
    EXPECT_EQ(GameConfig::getStr("s_hELLO"), "你\t好\nn");
    EXPECT_EQ(GameConfig::getStr("S_Missing"), "s_missing");
    // With two keys, the first one that has text wins.
    EXPECT_EQ(GameConfig::getStr("s_missing", "S_OTHER"), "x");
    EXPECT_EQ(GameConfig::getStr("s_other", "s_hello"), "x");
}

TEST(GameConfig, TheCalendarHas365Days) {
    // Days count from 0, so 58 is the last of February's 28 days. Days outside 0 to 364 wrap
    // round.
    const std::pair<int, const char*> dates[] = {{0, "1-1"},     {58, "2-28"}, {59, "3-1"},
                                                 {364, "12-31"}, {365, "1-1"}, {-1, "12-31"}};
    for (auto [day, text] : dates) EXPECT_EQ(GameConfig::getDateStr(day), text);
    const std::pair<int, int> firstDays[] = {{-1, 0}, {2, 59}, {11, 334}, {12, 0}};
    for (auto [month, day] : firstDays) EXPECT_EQ(GameConfig::getMonthFirstDay(month), day);
    EXPECT_EQ(GameConfig::getSeason(2), enumSeason::spring);
    EXPECT_EQ(GameConfig::getSeason(3), enumSeason::summer);
    EXPECT_EQ(GameConfig::getSeason(11), enumSeason::winter);
}

TEST(GameConfig, TheSystemTableOverridesConstantsByName) {
    loadTable("system", R"(
        name,value
        maxweight,30000
        strengthcanrun,50
        StrengthMax,abc
        BodyShowTime,abc
        MAPVIEWBLACK,TRUE
        monsterShowBloodFx,yes
        DayExp,2
        DayExp,3
        petsTask3_Damage,7
        rootname_obj,things
        nonsense,1
    )");
    EXPECT_EQ(GameConfig::MAXWEIGHT, 30000);
    EXPECT_EQ(GameConfig::StrengthCanRun, 50);
    // The same unreadable text leaves 300 in this constant and puts 0 in the next.
    EXPECT_EQ(GameConfig::StrengthMax, 300);
    EXPECT_EQ(GameConfig::BodyShowTime, 0);
    EXPECT_TRUE(GameConfig::mapViewBlack);
    EXPECT_FALSE(GameConfig::monsterShowBloodFx);
    // Here the first of two rows with one name wins, unlike in tables with ids.
    EXPECT_EQ(GameConfig::DayExp, 2);
    EXPECT_EQ(GameConfig::petsTask3_Damage, 7);
    EXPECT_EQ(GameConfig::rootname_obj, "things");
}

TEST(GameConfig, ADamagedTableKeepsTheRowsBeforeTheDamage) {
    const std::string firstRow = "id,type,param_array,monsterId,sweather,action,src,src,say\n1,box,1,1,,,1,1,\n";
    const std::string text = firstRow + "2,3,4_5,1|2,1_0.5_9,\"GIVEITEM(1,2)\nCLOSE\",2147483647,-1,x,,,,,,,,,,,,\n";
    const auto loadEverywhere = [](const std::string& damaged) {
        for (auto name : {"item", "mongen", "timesets", "task", "make", "recovery", "dropitem", "npc", "objs"})
            GameConfig::loadTable(name, damaged);
        if (GameConfig::getNpcInfo(1)) GameConfig::loadTable("quest/t1", damaged);
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Rounds 0 to 7 flip one bit of the byte; round 8 cuts the text off there instead.
        for (int bit = 0; bit <= 8; ++bit) {
            std::string damaged = text;
            if (bit < 8) damaged[at] ^= static_cast<char>(1 << bit);
            loadEverywhere(bit < 8 ? damaged : text.substr(0, at));
            // While the damage lies in the first row, getting through the load is enough; past it,
            // object 1 must be found.
            ASSERT_TRUE(at < firstRow.size() || GameConfig::getMapObjInfo(1)) << damaged;
        }
    }
}

}  // namespace
}  // namespace game
