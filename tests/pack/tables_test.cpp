/*
 * Checks the game's tables at two points: when they are packed, where mistakes must be reported at
 * their line, and when GameConfig loads them. SoundContent is a small set of tables and assets
 * that refer to each other and pack without a problem. The tests add one faulty row or file to it
 * at a time, demand the full set of tables with wholeGame, or load it as it is. Because the base
 * is sound, each reported problem can be traced to what the test added.
 */
#include <gmock/gmock.h>

#include "core/config/game_config.h"
#include "foundation/resources/asset_bundle_manager.h"
#include "support/frames.h"
#include "support/pack/content_folder.h"

namespace game {
namespace {

using test::ContentFolder;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

const std::string Picture = R"(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2"/>)";
const std::string Model = "name: model";
// After the first three columns the same four names come four times, so cells in these groups are
// told apart by position and not by name alone.
const std::string TalkHeader = "id,say,acts,t,c,a,e,t,c,a,e,t,c,a,e,t,c,a,e\n";

// The rows hold together through their ids: the item needs item1.svg and the text s_apple, the
// monster needs mon1 and drop row 5, and the talk's SHOWMESSAGE(7) needs the text S_7. Removing or
// renumbering one of them breaks the rows that point to it, and then tests that expect a single
// problem fail.
const ContentFolder::Files SoundContent = {
    {"item/icon/item1.svg", Picture},
    {"obj/obj1.prefab.yaml", Model},
    {"mon/mon1.prefab.yaml", Model},
    {"scenes/map1.scene.yaml", "children: []"},
    {"cfg/system.csv", "name,value\ndayexp,4\n"},
    {"cfg/string.csv", "id,chinese\ns_apple,苹果\nS_7,路\n"},
    {"cfg/item.csv", "id,name,img,stack,type,rot,p,p,p,p,p,p,p,p,desc,note\n1,s_apple,1,9,1,0\n"},
    {"cfg/mapinfo.csv", "id,src,soundday\n1,1,\n"},
    {"cfg/mon.csv", "id,src,dropItemID\n1,1,5\n"},
    {"cfg/mongen.csv", "id,mapId,monsterId,count\n1,1,1|1,3\n"},
    {"cfg/dropitem.csv", "id,itemId\n5,1\n"},
    {"cfg/objs.csv", "id,mapsrc,src,type,param_array\n1,1,1,mapGate,4_1_4\n"},
    {"cfg/timesets.csv", "month,sweather\n0,lightrain_0.1_60\n"},
    {"cfg/fermentation.csv", "id,itemId,time\n1,1,60\n"},
    {"cfg/npc.csv", "id,name\n0,guide\n"},
    {"cfg/quest/t0.csv", TalkHeader + "1,你好,SHOWMESSAGE(7),好,BAGEMPTY,GOQUESTION(1)\n"},
    {"cfg/task.csv", "id,events,action\n1,ONMAP(1),\"GIVEITEM({VAL#gift#},1)\nGUIDE(1)\"\n"},
};

TEST(PackedTables, AMistakeIsReportedAtItsLine) {
    const struct {
        const char *table, *row;
        int line;
        const char* problem;
    } cases[] = {
        {"item", "2,x,2,9", 3, "there is no item/icon/item2.png"},
        {"item", "2,S_Pear,1,9", 3, "no text has the key S_Pear"},
        {"item", "2,x,1,9,food", 3, "\"food\" is not a number"},
        {"item", "2,x,1,9,1,8", 3, "item has no row 8"},
        {"item", "2,x,1,9,10,0,6", 3, "make has no row 6"},
        {"item", "2,x,1,9,88888888,0,,,,,,,,,GOTASK(1)", 3, "only in a task"},
        {"item", "2,x,1,9,15,0,1,6", 3, "map 1 has no gate 6"},
        {"system", "goldid,2", 3, "item has no row 2"},
        {"system", "petsTask2_DropItemID,6", 3, "dropitem has no row 6"},
        {"system", "DayExpo,1", 3, "no constant is named"},
        {"system", "goldid,1.5", 3, "must be a whole number"},
        {"mapinfo", "2,2", 3, "there is no scene map2"},
        {"mapinfo", "2,1", 3, "must equal its id"},
        {"mon", "2,1,6", 3, "dropitem has no row 6"},
        {"mongen", "2,1,1|x,1", 3, "monsterId"},
        {"mongen", "2,1,1,", 3, "count"},
        {"objs", "2,1,1,chest,0", 3, "unknown name \"chest\""},
        {"objs", "2,1,1,mapGate,5_1_6", 3, "map 1 has no gate 6"},
        {"objs", "2,1,1,road,8", 3, "no text has the key S_8"},
        {"timesets", "1,hail_1_1", 3, "hail_1_1"},
        {"quest/t0", "2,x,,y,,,GOQUESTION(3)", 3, "quest/t0 has no row 3"},
        {"quest/t0", "2,x,,y,LEVEL(1)", 3, "reserved"},
        {"task", "2,ONKILL(1),", 4, "is no event"},
        {"task", "2,,GIVEITEM(1)", 4, "parameter 2 must be a whole number"},
        {"task", "2,,SETTASK(1", 4, "not of the form"},
        {"task", "2,,\"SHOWNPC(0,1)\"", 4, "npc has no row 1"},
    };
    ContentFolder content(SoundContent);
    for (auto [table, row, line, problem] : cases) {
        const std::string file = format("cfg/{0}.csv", table);
        // The sound table ends in a line break, so the row can simply be appended. The table is
        // put back after each case, or its mistake would show up in the next one.
        content.write({{file, SoundContent.at(file) + row}});
        EXPECT_THAT(content.pack().problems,
                    ElementsAre(AllOf(StartsWith(format("{0}:{1}:", file, line)), HasSubstr(problem))));
        content.write({{file, SoundContent.at(file)}});
    }

    // A column that the table does not know and a talk without rows are both problems, and they
    // are listed in the order of the files.
    content.write({{"cfg/job/a.csv", "job,points\n1,1\n"}, {"cfg/quest/t9.csv", TalkHeader}});
    EXPECT_THAT(content.pack().problems,
                ElementsAre("cfg/job/a.csv:1: unknown column \"points\"", StartsWith("cfg/quest/t9.csv")));
}

TEST(PackedTables, ItemParametersAreNumbersOfTheKindTheGameReads) {
    // As a spreadsheet's export writes it: lines end in CR LF, and a cell with a comma is quoted.
    const std::string header = "id,name,img,stack,type,rot,p,p,p,p,p,p,p,p,desc,note\r\n";
    // Quoting matters for the cell "6,5": without it the comma would split the cell in two and
    // move all the cells after it one column on.
    const auto item = [](const char* type, std::vector<std::string> p) {
        for (std::string& cell : p) cell = cell.find(',') == std::string::npos ? cell : '"' + cell + '"';
        return format("2,s_apple,1,9,{0},0,{1},\"甜的, 多汁\",\r\n", type, join(p, ","));
    };
    // For type 1 the cells go in pairs: when p0 names an effect, p1 must hold its number, while an
    // empty or zero p0 asks for nothing. A cell with just a space counts as empty. Where a
    // fraction is allowed depends on the type: 1000 takes 1.5 in p5 but refuses 0.5 in p4, where
    // 2000 takes 0.9.
    const struct {
        const char* type;
        std::vector<std::string> p;
        const char* problem;  ///< none when the row is sound
    } cases[] = {
        {"1", {"2", "15", "0", "0", "0", "0", "0", "0"}, nullptr},
        {"1", {"", "", "", "", "", "", "", ""}, nullptr},
        {"1", {"0", "", "", "", "", "", "", ""}, nullptr},
        {"1", {"2", "six", "0", "0", "0", "0", "0", "0"}, "p1: \"six\" is not a number"},
        {"1", {"2", "6.5", "0", "0", "0", "0", "0", "0"}, "p1: \"6.5\" is not a whole number"},
        {"1", {"2", "6,5", "0", "0", "0", "0", "0", "0"}, "p1: \"6,5\" is not a number"},
        {"1", {"2", "", "0", "0", "0", "0", "0", "0"}, "p1 is empty"},
        {"1", {"2", "", "", "", "", "", "", ""}, "p1 is empty; the effect that p0 names"},
        {"1", {"2", "15", "3", " ", "", "", "", ""}, "p3 is empty; the effect that p2 names"},
        {"1000", {"9", "1", "0", "0", "0", "1.5", "0.5", "0"}, nullptr},
        {"1000", {"9", "1", "0", "0", "0.5", "1.5", "0.5", "0"}, "p4: \"0.5\" is not a whole number"},
        {"2000", {"9", "1", "1", "6", "0.9", "0", "0", "0"}, nullptr},
        {"21000", {"2", "5", "0", "0", "0.7", "0", "0", "0"}, nullptr},
        {"3000", {"0.5", "1", "2", "1.5", "0", "0", "0", "0"}, nullptr},
        {"3000", {"0", "1", "2", "1", "0", "0", "0", "1e3"}, "p7: \"1e3\" is not a whole number"},
    };
    ContentFolder content(SoundContent);
    content.write({{"item/item0.prefab.yaml", Model}, {"bullet/bullet1.prefab.yaml", Model}});
    for (const auto& [type, p, problem] : cases) {
        content.write({{"cfg/item.csv", header + "1,s_apple,1,9,1,0\r\n" + item(type, p)}});
        const std::vector<std::string> problems = content.pack().problems;
        if (!problem) {
            EXPECT_THAT(problems, testing::IsEmpty()) << type << " " << join(p, "|");
        } else {
            EXPECT_THAT(problems, ElementsAre(AllOf(StartsWith("cfg/item.csv:3:"), HasSubstr(problem))));
        }
    }

    // What spoils the whole file.
    for (const auto& [text, problem] : {std::pair{"1,s_apple,1,9,1,0\r\n2,\xff\xfe,1,9\r\n", "not UTF-8"},
                                        std::pair{"1,s_apple,1,9,1,0,\"2,15\r\n", "a quote is never closed"}}) {
        // Other tables still refer to rows of the spoiled one and may add problems of their own,
        // so the test looks for this one among them.
        content.write({{"cfg/item.csv", header + text}});
        EXPECT_THAT(content.pack().problems, testing::Contains(AllOf(StartsWith("cfg/item.csv"), HasSubstr(problem))));
    }
}

TEST(PackedTables, AWholeGameNeedsEveryTableAndTheRowsThatItsConstantsName) {
    ContentFolder content(SoundContent);
    // Without this option absent tables are accepted, which is what lets the other tests get by
    // with a few.
    content.options.wholeGame = true;
    content.write({{"cfg/system.csv", "name,value\ngoldid,1\nTrainMap,9\n"}, {"cfg/itme.csv", "id\n1\n"}});
    const std::vector<std::string> problems = content.pack().problems;
    for (const char* expected :
         {"cfg/make.csv: the game needs", "cfg/itme.csv: the game reads no", "cfg/system.csv:3: mapinfo has no row 9",
          "item has no row 10006, which BatteryItemDef", "option 17 has no row", "12 months"}) {
        EXPECT_THAT(problems, testing::Contains(HasSubstr(expected)));
    }
    // goldid points to item 1, which exists, so neither the constant nor the item table may be
    // blamed.
    EXPECT_THAT(problems, testing::Each(testing::Not(testing::AnyOf(HasSubstr("goldid"), HasSubstr("cfg/item.csv")))));
}

TEST(PackedTables, TheGameLoadsOneAFrame) {
    ContentFolder content(SoundContent);
    content.packOrThrow();
    Application::Folders folders = Application::folders();
    folders.package = content.options.output;
    Application::setFolders(folders);
    // The tables are read from the installed bundles, so loading must not start before the manager
    // is ready.
    ASSERT_TRUE(test::waitUntil([] { return AssetBundleManager::Instance().IsReady(); }));

    GameConfig& config = GameConfig::Instance();
    config.startLoad();
    EXPECT_EQ(config.loadProgress(), 0.01f);
    test::runFrames(9);
    // Nine frames add 0.095 each to the first 0.01, which makes 0.865.
    EXPECT_NEAR(config.loadProgress(), 0.865f, 1e-4);
    EXPECT_EQ(GameConfig::getNpcInfo(0)->getTalkLine(1)->say, "你好");
    // The order of loading shows here: the talks have arrived by now, while the tasks are still to
    // come.
    EXPECT_EQ(GameConfig::getTaskInfo(1), nullptr);

    // Starting again in the middle begins from the front. Progress reaches 1 after ten frames, but
    // isLoaded turns true one frame later, so a full bar does not yet mean that the tables can be
    // used.
    config.startLoad();
    test::runFrames(10);
    EXPECT_EQ(config.loadProgress(), 1);
    EXPECT_FALSE(config.isLoaded());
    test::runFrames(1);
    EXPECT_TRUE(config.isLoaded());

    // The item holds only the key s_apple, and the text comes from the string table.
    EXPECT_EQ(GameConfig::getStr(GameConfig::getItemInfo(1)->name), "苹果");
    EXPECT_EQ(GameConfig::getFermentationInfo(1)->time, 60);
    // The table spells this constant "dayexp", so constants are matched without regard to case.
    EXPECT_EQ(GameConfig::DayExp, 4);
    // This value comes from the engine's layers and not from a table, yet it too must be set once
    // loading is done.
    EXPECT_EQ(GameConfig::layerMask_ground, Layers::bit(Layers::number("ground")));
}

}  // namespace
}  // namespace game
