/*
 * Drives the script interpreter through its text form: lines of clauses are parsed, run as actions
 * or checked as conditions, and the results are read back from shared game data, broadcast
 * messages and host callbacks. The fixture supplies small tables and acts as the host, so the
 * interpreter can call back into the test. Later tests load a task table and feed events in,
 * covering progress, completion and the actions that follow. Steps inside a test often build on
 * the state left by earlier ones, so their order matters.
 */
#include "core/script/game_function.h"

#include <gmock/gmock.h>

#include "core/host.h"
#include "core/state/game_data.h"
#include "engine/base/preferences.h"
#include "foundation/game_message.h"
#include "support/core/tables.h"

namespace game {
namespace {

using test::loadTable;
using testing::ElementsAre;
using enum TASKEVENTTYPE;

class Script : public testing::Test, public Host {
protected:
    Script() {
        // Item 1 has a stack size of 10, so the counts of 15 and 23 used below have to be summed
        // over several stacks.
        loadTable("item", "id,type,stack,durable\n1,0,10,0\n2,1000,1,5");
        loadTable("mapinfo", "id,name\n7,s_town");
        // All three characters start hidden, so one that shows later was revealed by a script.
        loadTable("npc", "id,name,mapid,hide\n20,a,7,1\n21,b,7,1\n22,c,7,1");
        loadTable("mon", "id,hp\n101,10");
        Host::install(this);
    }

    void run(std::string_view lines, ScriptSender sender = {}) {
        script.run(sender, ActionFunctionInfo::parseLines(lines));
    }
    int check(std::string_view lines) { return script.check(ConditionInfo::parseLines(lines)); }
    /// Collects the payloads of one message in `heard`.
    void listenTo(int id) {
        // Earlier payloads and listeners are dropped first, so `heard` holds one message id at a
        // time. Call this before the action whose message is wanted.
        heard.clear();
        GameMessage::inst().removeAllEventWithListener(this);
        GameMessage::inst().addEventListener(id, this,
                                             [this](int, const EventData& payload) { heard.push_back(payload); });
    }

    void playVideo(const std::string& name) override { opened.push_back(name); }
    void showGameEnd() override { opened.push_back("the end"); }
    // Only id 9 counts as exhausted, which is why CHECKMON(9) holds and CHECKMON(8) fails.
    bool isSpawnPointExhausted(int id) override { return id == 9; }

    GameFunction& script = GameFunction::inst();
    GameData& data = GameData::inst();
    std::vector<EventData> heard;
    std::vector<std::string> opened;
};

TEST(Clause, ReadsAKindAndFourParameters) {
    // The kind ignores case, quotes and outer spaces are stripped, the fifth parameter is dropped
    // and text after the first closing bracket is ignored. "1.5" gives 0 as an integer but 1.5 as
    // a float. Conditions, in contrast, keep quotes and spaces as written.
    auto action = ActionFunctionInfo::parse("setVal( \"a b\" , 7,1.5,d,e))(ignored").value();
    EXPECT_EQ(action.type, ACTIONFUNCTIONTYPE::SETVAL);
    EXPECT_THAT(action.sParam, ElementsAre("a b", "7", "1.5", "d"));
    EXPECT_THAT(action.nParam, ElementsAre(0, 7, 0, 0));
    EXPECT_EQ(action.fParam[2], 1.5f);
    EXPECT_THAT(ConditionInfo::parse("CHECKVAL( \"a\", 2)")->sParam, ElementsAre(" \"a\"", " 2", "", ""));

    EXPECT_EQ(ActionFunctionInfo::parse("29(5)")->type, ACTIONFUNCTIONTYPE::ADDGAMETIME);
    // An event name such as ONHOUR is no action, and CLOSED must not match CLOSE by its prefix.
    for (auto text : {"", "(1)", "30", "-1", "ONHOUR", "CLOSED"}) EXPECT_FALSE(ActionFunctionInfo::parse(text)) << text;
}

TEST_F(Script, ConditionsFollowWhatActionsChange) {
    // The rows are cumulative: 15 items less 1 leaves 14, and adding the stored sum of 9 gives 23.
    // That sum is 5 + 2 + 2, so GETVAL must leave the temporary n intact here.
    const struct {
        const char *actions, *condition;
    } steps[] = {
        {"GIVEITEM(1,15)", "CHECKITEMCOUNT(1,15)"},
        {"TAKEITEM(1,1)", "CHECKITEMCOUNTLESS(1,15)"},
        {"LOCKALLITEM", "BAGEMPTY"},
        {"UNLOCKALLITEM", "CHECKITEMCOUNT(1,14)"},
        {"ADDPET(101,0)", "HAVEPET(101)"},
        {"SETTASK(5)", "CHECKTASK(5)"},
        {"SETVAL(\"door\",01)", "CHECKVAL(door,1)"},
        {"SETTMP(n,5)\nADD(n,2)\nGETVAL(n)\nADD(n,2)\nSETVAL(sum,{TMP#n#})", "CHECKVAL(sum,9)"},
        {"GIVEITEM(1,{val#sum#})", "CHECKITEMCOUNT(1,23)"},
        {"RANDOM(4,4)\nSETVAL(r,{TMP#random_value#})", "CHECKVAL(r,4)"},
    };
    for (auto [actions, condition] : steps) {
        // Each condition must fail before its actions run, otherwise the later success would prove
        // nothing.
        EXPECT_EQ(check(condition), 1000) << condition;
        run(actions);
        EXPECT_EQ(check(condition), 0) << condition;
    }

    // The result is 0 when every condition holds, otherwise 1000 plus the zero-based position of
    // the first failure. Here the fourth clause fails, giving 1003.
    EXPECT_EQ(check("CHECKTASK(5)\nCHECKMON(9)\nEQUIPMENTEMPTY\nLEVEL(3)"), 1003);
    run("GIVEITEM(2,1)\nDELPET(101)");
    data.setEquipmentItem(data.getItemDataByDef(2)->id);
    EXPECT_EQ(check("EQUIPMENT(2)\nEQUIPMENTEMPTY"), 1001);
    for (auto fails : {"HAVEPET(101)", "CHECKTASKEND(5)", "CHECKMON(8)", "BUILDING(1)"})
        EXPECT_EQ(check(fails), 1000) << fails;
}

TEST_F(Script, ActionsReachTheWorldAndThePanels) {
    const struct {
        const char* action;
        int message;
        EventData payload;
    } cases[] = {
        {"CLOSE", 40001, {}},
        {"GUIDE(3)", 40100, {3, 0, 0, 0}},
        {"SHOWMESSAGE(12)", 20003, {12, 0, 0, 0}},
        {"NEWGAME", 10034, {}},
        {"SETOBJ(4,-1)", 20007, {4, -1, 0, 0}},
        {"MAPMOVE(7,1.5,2,-3)", 30006, {7, 1.5f, 2.0f, -3.0f}},
        {"MONGEN(6)", 40005, {6, 0, 0, 0}},
    };
    for (const auto& [action, message, payload] : cases) {
        listenTo(message);
        run(action);
        EXPECT_EQ(heard, std::vector{payload}) << action;
    }
    EXPECT_TRUE(GameData::jumpNewGame);
    EXPECT_EQ(data.getOPIconData(4, false)->state, -1);

    run("PLAYVIDEO(intro.mp4)\nSHOWGAMEOVER\nADDGAMETIME(90)");
    EXPECT_THAT(opened, ElementsAre("intro.mp4", "the end"));
    EXPECT_EQ(Preferences::getInt("showCommentDialog"), 1);
    EXPECT_EQ(data.getGameTime(), 90);
}

TEST_F(Script, TalkActionsMoveTheirCharacterOnly) {
    NpcData npc;
    listenTo(GameMessage::EventNpcTalkPushLine);
    // With no character as sender, the two talk actions send nothing, so the single message
    // counted below comes from the second run.
    run("GOQUESTION(4)\nSETQUESTION(5)\nGOTASK(1)");
    run("GOQUESTION(4)\nSETQUESTION(5)", &npc);
    EXPECT_EQ(npc.CurrentTalkLine, 5);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_FALSE(data.getTask(1));

    std::set<int> lines, shown;
    // Sixty draws make it very unlikely that a possible value is missed. The 0 ends the list of
    // lines, so 9 is never picked, while SHOWNPC draws from the whole range 20 to 22.
    for (int i = 0; i < 60; ++i) {
        run("RANDGOQUESTION(12,15,0,9)\nSHOWNPC(20,22)", &npc);
        lines.insert(npc.CurrentTalkLine);
        shown.insert(data.getTmpN("shownpc_id"));
    }
    EXPECT_THAT(lines, ElementsAre(12, 15));
    EXPECT_THAT(shown, ElementsAre(20, 21, 22));
    EXPECT_EQ(data.getTmp("shownpc_mapname"), "s_town");
    run("REMOVENPC(21)");
    EXPECT_TRUE(data.getNpcData(20)->isShow());
    EXPECT_FALSE(data.getNpcData(21)->isShow());
}

TEST_F(Script, TagsAreFilledIn) {
    data.setVal("gold", 8);
    TaskInfo info;
    info.condition = 10;
    const TaskData task{.id = 1, .value = 3};
    // TASKLEFT is the goal less the progress, 10 - 3 = 7. Unknown names and unset values become
    // empty, while malformed tags stay as written.
    const std::pair<const char*, const char*> cases[] = {
        {"Kill {TASKLEFT} more{WHAT}{0}", "Kill 7 more"},
        {"{val#gold#}{VAL#none#}金", "8金"},
        {"{{VAL#gold#}}", "{8}"},
        {"{} {VAL##} {VAL#gold} {VAL", "{} {VAL##} {VAL#gold} {VAL"},
    };
    for (auto [text, filled] : cases) EXPECT_EQ(script.TagParamProcess(text, &info, &task), filled);
    EXPECT_EQ(script.TagParamProcess("{TASKLEFT}"), "");
}

TEST_F(Script, AChainOfTasksMovesOnOneStepPerEvent) {
    loadTable("task", R"csv(
        id,condition,events,action
        1,3,ONKILLMON(101),GOTASK(2)
        2,1,ONKILLMON(101),GOTASK(3)
        3,4,ONITEMCOUNT(1),"ADD(rewards,1)"
    )csv");
    run("SETTASK(1)");
    listenTo(GameMessage::EventTaskChange);
    // Creature 102 adds no progress but still sends a message, so the value 1 is heard twice. The
    // third matching kill completes task 1 and starts task 2.
    for (int creature : {101, 102, 101, 101}) script.onEvent(ONKILLMON, creature);
    EXPECT_EQ(heard, (std::vector<EventData>{{1, 1, 0, 0}, {1, 1, 0, 0}, {1, 2, 0, 0}, {1, 3, 0, 0}}));
    EXPECT_FALSE(data.getTask(1));
    // The kill that finished task 1 must not also count towards its successor.
    EXPECT_EQ(data.getTask(2)->value, 0);

    script.onEvent(ONKILLMON, 101);
    run("GIVEITEM(1,3)");
    EXPECT_EQ(check("CHECKTASKEND(3)"), 1000);
    // The first item reaches the goal of 4 and the second goes past it, yet the reward is added
    // only once.
    run("GIVEITEM(1,1)\nGIVEITEM(1,1)");
    EXPECT_EQ(check("CHECKTASKEND(3)"), 0);
    EXPECT_EQ(data.getTmp("rewards"), "1");
}

TEST_F(Script, ATaskWithoutAGoalRepeatsAndOneWhoseConditionFailedNeverActs) {
    loadTable("task", R"csv(
        id,condition,events,actioncondition,action
        1,0,ONHOUR,,"ADD(hours,1)"
        2,1,ONHOUR,"CHECKVAL(ready,1)","ADD(late,1)"
    )csv");
    run("SETTASK(1)\nSETTASK(2)");
    script.onEvent(ONHOUR);
    // Task 2 already reached its goal on the first hour, while its condition failed. Making the
    // condition true afterwards does not bring the action back.
    data.setVal("ready", 1);
    script.onEvent(ONHOUR);
    script.onEvent(ONDAY);
    EXPECT_EQ(data.getTmpN("hours"), 2);
    EXPECT_FALSE(data.getTask(1)->completed);
    EXPECT_TRUE(data.getTask(2)->completed);
    EXPECT_EQ(data.getTmp("late"), "");
}

TEST_F(Script, EventClausesCountOnlyWhatTheyName) {
    // Two full days and ten hours have passed. ONGAMETIME checks day and hour separately, so
    // (1,11) fails on the hour although day 1 is over; ONDATECLOCK counts days from one, making
    // this day 3.
    data.playerData.gameTime = 2 * MinutesPerDay + 10 * MinutesPerHour;
    const struct {
        const char* clause;
        TASKEVENTTYPE event;
        int p1, value;
    } cases[] = {
        {"ONMAP(7)", ONMAP, 7, 1},
        {"ONMAP(7)", ONMAP, 0, 1},
        {"ONMAP(7)", ONMAP, 8, 0},
        {"ONNEARDOOR(7)", ONNEARDOOR, 0, 0},
        {"ONGAMETIME(2,10)", ONGAMETIME, 0, 1},
        {"ONGAMETIME(1,11)", ONGAMETIME, 0, 0},
        {"ONGAMETIME(3,0)", ONGAMETIME, 0, 0},
        {"ONDATECLOCK(3,10)", ONDATECLOCK, 0, 1},
        {"UPDATE", UPDATE, 0, 0},
    };
    for (auto [clause, event, p1, value] : cases) {
        // A goal of 9 keeps the task from completing on a single event, so its value shows whether
        // the event counted.
        loadTable("task", format("id,condition,events\n1,9,\"{0}\"", clause));
        data.setTask(1, 0);
        script.onEvent(event, p1);
        EXPECT_EQ(data.getTask(1)->value, value) << clause << " " << p1;
    }
}

TEST_F(Script, TasksThatRestartEachOtherDoNotOverflowTheStack) {
    // Completing the task restarts it and gives another item, which completes it again without
    // end. The line break inside the quoted field separates the two actions.
    loadTable("task", "id,condition,events,action\n1,1,ONITEMCOUNT(1),\"GOTASK(1)\nGIVEITEM(1,1)\"");
    EXPECT_THROW(run("SETTASK(1)\nGIVEITEM(1,1)"), std::runtime_error);
    // A script must still run after the exception, so any nesting state has to be restored while
    // the stack unwinds.
    run("SETVAL(alive,1)");
    EXPECT_EQ(data.getValN("alive"), 1);
}

}  // namespace
}  // namespace game
