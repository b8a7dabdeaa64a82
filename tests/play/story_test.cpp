/*
 * Drives the game's shipped task and talk scripts through GameData and GameFunction, and checks
 * which task, items, pets and endings come of each step. A step changes the state or raises an
 * event; if a script then sends EventGuide, the listener keeps the line's number and readGuide
 * reads that talk before the step returns. Talks run line by line until EventNpcTalkClose arrives.
 * A test begins by setting up a state, mostly with startGame or startTraining, and then follows
 * progress through task() and getTask().
 */
#include <gmock/gmock.h>

#include <set>

#include "core/host.h"
#include "core/script/game_function.h"
#include "core/state/game_data.h"
#include "foundation/game_message.h"
#include "support/core/event_log.h"
#include "support/core/shipped_content.h"

namespace game {
namespace {

using enum TASKEVENTTYPE;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// clang-format off
enum Person : int { Guide, Zhou, Lin, Amu, Doctor, Captain, Xiaoman };
// Ids in the shipped item table. Those without a value count on from the one before: Valve is
// 9002, Wire 9003, Serum 9004 and Plank 10002.
enum Item : int {
    RoastMeat = 1108, Potato = 1110, Herb = 1301, Bandage = 1302, FirstAidKit = 1309, Formula = 1412, SeedPotato = 1501,
    Stick = 2011, Torch = 2018, Pistol = 2021, Crossbow = 2024, Coat = 4003,
    Key = 9001, Valve, Wire, Serum, Wood = 10001, Plank, Hammer = 10013,
};
// FetchSerum runs beside the main chain: while it and HoldOut are both open, task() answers
// HoldOut, so the tests look for the errand with getTask.
enum Task : int {
    FetchSerum = 600,
    MeetZhou = 1010, Search = 1020, Eat = 1030, Equip = 1040, Fight = 1050, Craft = 1060, Save = 1070,
    GatherWood = 2010, FirstNight = 2020, SeeRadio = 2030, FindKey = 2040, FetchParts = 2050, MendRadio = 2060,
    Siege = 2070, HoldOut = 2080, MeetConvoy = 2090,
};
// clang-format on
enum Door : int { Paddock = 2009, OutpostGate = 5001, Armoury = 5002, RadioHut = 5005 };
enum Creature : int { Walker = 105, Runner = 106, PenWalker = 112, Dog = 301, Goat = 302 };
constexpr int FarmPlot = 63, Besiegers = 5, LongestTalk = 40, Dawn = 6;

/// The shipped scripts with no scene and no panels: the test raises what the world would, and reads the talks.
class Story : public testing::Test, public Host {
protected:
    // The guide's listener just notes the line. Its talk is read once the script that sent it has
    // returned, so no talk is run from inside the event. A second guide event before that reading
    // replaces the first.
    void SetUp() override {
        test::loadShippedTables();
        Host::install(this);
        GameMessage& bus = GameMessage::inst();
        bus.addEventListener(GameMessage::EventGuide, this, [this](int, const EventData& data) { guide_ = data[0]; });
        bus.addEventListener(GameMessage::EventNpcTalkClose, this, [this](int, const EventData&) { closed_ = true; });
    }

    // The bus and the installed host outlive the fixture, and the listeners hold its address: left
    // in place, they would be called on a destroyed test.
    void TearDown() override {
        GameMessage::inst().removeAllEventWithListener(this);
        Host::install(nullptr);
    }

    void playVideo(const std::string& name) override { shown.push_back(name); }
    void showGameEnd() override { shown.push_back("the end"); }
    // Stands in for fighting: a test puts a point's id into cleared, and the scripts find that
    // point wiped out.
    bool isSpawnPointExhausted(int id) override { return cleared.contains(id); }

    void startTraining() {
        data.loadTrain();
        data.onEnterGame();
        readGuide();
    }

    // daySetting is a place in the list of lengths, not a number of days: 0 gives 15 days and 4
    // gives 360. Tests call this several times over in one run, so what was shown and the player's
    // data are emptied first. cleared is left as it was.
    void startGame(int daySetting = 0, int company = 1) {
        shown.clear();
        data.playerData.clear();
        data.resetGameOption();
        data.m_initStartMap = 1;
        data.m_initVals = {{"option_npc", company}, {"option_merchant", company}, {"option_day", daySetting}};
        data.loadNew();
        data.setInitOption();
        data.onEnterGame();
        readGuide();
    }

    // Answers 0 when no task is open.
    int task() const { return data.getLastTask() ? data.getLastTask()->id : 0; }

    /// These three answer what the guide says to it.
    std::string raise(TASKEVENTTYPE event, int id) {
        GameFunction::inst().onEvent(event, id);
        return readGuide();
    }
    std::string give(int item, int count = 1) {
        data.addItem(item, count, false);
        return readGuide();
    }
    // The item must be in the bag, since what getItemDataByDef finds is used unchecked.
    std::string use(int item) {
        data.useItem(data.getItemDataByDef(item)->id);
        return readGuide();
    }

    // The clock moves before the hourly step runs, so the scripts judge by the new hour. The guide
    // is read here too, or its words would turn up in the answer to the next step.
    void passHour() {
        data.playerData.gameTime += MinutesPerHour;
        data.onGameTimeHour();
        readGuide();
    }

    // Goes hour by hour so that no hourly step is left out. The time is counted from the clock's
    // zero: (1, Dawn) is one full day and six hours. A time already past does nothing, and the end
    // may overshoot by less than an hour.
    void passUntil(int day, int hour) {
        while (data.getGameTime() < day * MinutesPerDay + hour * MinutesPerHour) passHour();
    }

    /// Reads a talk to its end, taking these choices (from 1) and then always the last. Answers all that was said.
    std::string talk(int person, std::vector<std::size_t> choices = {}) {
        const std::shared_ptr<NpcData> npc = data.getNpcData(person);
        GameFunction& scripts = GameFunction::inst();
        std::string said;
        auto next = choices.begin();
        // The last talk left this true; unless it is reset the loop would not read a single line.
        closed_ = false;
        for (int lines = 0; !closed_; ++lines) {
            const TalkLine* line = npc->getCurrentTalkLine();
            // Forty lines may be read; needing one more, or running out of lines before the close,
            // throws with all that was said so far, so that a looping script fails instead of
            // hanging.
            if (!line || lines == LongestTalk)
                throw std::runtime_error(format("talk {0} does not end: {1}", person, said));
            said += line->say;
            if (line->buttons.empty()) {
                scripts.run(npc.get(), line->acts);
                // The acts may have closed the talk or jumped to another line. Moving on is right
                // just when they did neither; after a jump it would skip the line jumped to.
                if (!closed_ && npc->CurrentTalkLine == line->id) npc->setNextLine();
                continue;
            }
            // A line with buttons but no words is a branch for the script, not a question: it
            // takes the first button and uses up none of the choices. With {1, 1}, the first two
            // spoken menus take button 1 and later ones their last button. A choice beyond the
            // buttons throws.
            const std::size_t choice = line->say.empty() ? 1 : next == choices.end() ? line->buttons.size() : *next++;
            const TalkButton& button = line->buttons.at(choice - 1);
            // A check of 0 means the conditions are met; any other answer runs the button's other
            // list.
            scripts.run(npc.get(), scripts.check(button.conditions) == 0 ? button.actions : button.elses);
        }
        return said;
    }

    // Works from earlier stages of the chain as well. The first visit to the hut brings the task
    // up to MendRadio, the second mends the radio, and the kills then meet the siege's count.
    // Callers let an hour pass before they look for HoldOut.
    void mendRadio() {
        for (int item : {Key, Valve, Wire}) give(item);
        raise(ONNEARDOOR, RadioHut);
        EXPECT_EQ(task(), MendRadio);
        raise(ONNEARDOOR, RadioHut);
        for (int kills = 0; kills < Besiegers; ++kills) raise(ONKILLMON, Walker);
    }

    // One state shared by all tests, which TearDown does not reset.
    GameData& data = GameData::inst();
    std::vector<std::string> shown;
    std::set<int> cleared;

private:
    // The number is taken out before the talk begins, so a guide event sent during the talk stays
    // waiting for the next reading. Clearing it afterwards would lose that event.
    std::string readGuide() {
        if (guide_ == 0) return "";
        data.getNpcData(Guide)->jumpLine(std::exchange(guide_, 0));
        return talk(Guide);
    }

    // The guide's line waiting to be read; 0 means there is none.
    int guide_ = 0;
    bool closed_ = false;
};

TEST_F(Story, TrainingTeachesEachStepAndOffersANewGame) {
    test::EventLog world{GameMessage::EventMonGen, GameMessage::EventRestart};
    startTraining();
    EXPECT_EQ(task(), MeetZhou);
    talk(Zhou);
    EXPECT_EQ(task(), Search);
    give(Stick);
    passHour();
    EXPECT_EQ(task(), Eat);
    data.playerData.hunger /= 2;
    use(Potato);
    // A visit to the gate with the stick unused must neither move the task on nor call up a
    // creature. The same visit with it in hand does both.
    raise(ONNEARDOOR, Paddock);
    EXPECT_EQ(task(), Equip) << "the stick is still in the bag";
    EXPECT_THAT(world.take(), IsEmpty());

    use(Stick);
    raise(ONNEARDOOR, Paddock);
    EXPECT_EQ(task(), Fight);
    EXPECT_EQ(world.take(), (test::Events{{GameMessage::EventMonGen, 201}}));
    raise(ONKILLMON, PenWalker);
    EXPECT_EQ(task(), Craft);
    give(Torch);
    talk(Zhou);
    EXPECT_EQ(task(), Save);

    talk(Zhou, {1});
    // Tasks are keyed by id, so this says that no training or story task is left; those from
    // FirstSystemTask upwards may stay.
    EXPECT_THAT(data.playerData.tasks, Not(testing::Contains(testing::Key(testing::Lt(TaskData::FirstSystemTask)))));
    EXPECT_THAT(world.take(), IsEmpty());
    talk(Zhou, {1});
    EXPECT_TRUE(GameData::jumpNewGame);
    EXPECT_EQ(world.take(), (test::Events{{GameMessage::EventRestart}}));
}

TEST_F(Story, TrainingForgivesAPupilWhoSkipsZhouAndThrowsThingsAway) {
    startTraining();
    give(Stick);
    EXPECT_EQ(task(), Eat);
    // With the food gone he cannot do as he is told, yet the next hour must still take him past
    // Eat.
    data.delItem(Potato, 2, false);
    data.delItem(Stick, 1, false);
    passHour();
    EXPECT_EQ(task(), Equip);

    // Two talks, one stick: Zhou makes good the loss but does not hand out a second while he has
    // one.
    talk(Zhou);
    talk(Zhou);
    EXPECT_EQ(data.getItemCount(Stick), 1);
    use(Stick);
    talk(Zhou);
    EXPECT_EQ(data.getItemCount(Stick), 0) << "the one in the hand counts";
    passHour();
    EXPECT_EQ(task(), Equip) << "away from the gate";
    raise(ONNEARDOOR, Paddock);
    EXPECT_EQ(task(), Fight);
}

TEST_F(Story, MainChainEndsOnTheChosenDayWithOrWithoutCompany) {
    const int days[] = {15, 30, 60, 120, 360};
    for (int setting = 0; setting < std::ssize(days); ++setting) {
        for (int company : {0, 1}) {
            SCOPED_TRACE(format("{0} days, company {1}", days[setting], company));
            startGame(setting, company);
            // The task wants six pieces: five leave it open and the sixth, given next, ends it.
            give(Wood, 5);
            EXPECT_EQ(task(), GatherWood);
            give(Wood);
            EXPECT_EQ(task(), FirstNight);
            passUntil(1, Dawn);
            EXPECT_EQ(task(), SeeRadio);
            raise(ONNEARDOOR, RadioHut);
            raise(ONNEARDOOR, Armoury);
            EXPECT_EQ(task(), FindKey);
            give(Key);
            give(Valve);
            EXPECT_EQ(task(), FetchParts);
            give(Wire);
            EXPECT_EQ(task(), MendRadio);
            raise(ONNEARDOOR, RadioHut);
            EXPECT_EQ(task(), Siege);
            EXPECT_EQ(data.getItemCount(Valve) + data.getItemCount(Wire), 0);
            // Both kinds count towards the siege: kills 0, 2 and 4 are walkers, 1 and 3 are
            // runners.
            for (int kills = 0; kills < Besiegers; ++kills) raise(ONKILLMON, kills % 2 == 0 ? Walker : Runner);

            passUntil(days[setting] - 1, Dawn);
            // Each length has its own countdown task, 10 to 14. For 15 days that is task 10, and
            // at dawn of day 14 its value must be one short of its condition.
            const int countdown = 10 + setting;
            ASSERT_TRUE(data.getTask(countdown));
            EXPECT_EQ(GameConfig::getTaskInfo(countdown)->condition - data.getTask(countdown)->value, 1);
            // One hour before dawn of the last day the gate must still show nothing; the passHour
            // below brings the convoy.
            passUntil(days[setting], Dawn - 1);
            raise(ONNEARDOOR, OutpostGate);
            EXPECT_EQ(task(), HoldOut);
            EXPECT_THAT(shown, IsEmpty());
            passHour();
            EXPECT_EQ(task(), MeetConvoy);
            EXPECT_THAT(raise(ONNEARDOOR, OutpostGate), Not(HasSubstr("血清")));
            EXPECT_THAT(shown, ElementsAre("the end", "convoy.mp4")) << "the video must lie on top";
        }
    }
}

TEST_F(Story, ConvoyWaitsForALateCallAndFindsMayComeFirst) {
    startGame();
    give(Serum);
    // Day 20 is past the 15 days of this game, but without the radio call the gate brings no
    // ending.
    passUntil(20, Dawn);
    raise(ONNEARDOOR, OutpostGate);
    EXPECT_THAT(shown, IsEmpty());

    mendRadio();
    passHour();
    // He already carries the serum, so the call must not send him for it.
    EXPECT_FALSE(data.getTask(FetchSerum));
    EXPECT_THAT(raise(ONNEARDOOR, OutpostGate), HasSubstr("血清"));
    EXPECT_THAT(shown, Not(IsEmpty()));
}

TEST_F(Story, LostFindsAreReplacedWhereTheyAreNeeded) {
    startGame();
    raise(ONNEARDOOR, Armoury);
    EXPECT_EQ(data.getItemCount(Key), 0) << "it has not been found yet";
    give(Key);
    raise(ONNEARDOOR, RadioHut);
    EXPECT_EQ(task(), FetchParts);
    data.delItem(Key, 1, false);
    // Two visits, to show that the second adds no spare key.
    for (int visits = 0; visits < 2; ++visits) raise(ONNEARDOOR, Armoury);
    EXPECT_EQ(data.getItemCount(Key), 1);

    // Finding a part is what counts: both are lost again at once, yet the task reaches MendRadio
    // and a single visit to the hut starts the siege.
    give(Valve);
    data.delItem(Valve, 1, false);
    give(Wire);
    data.delItem(Wire, 1, false);
    EXPECT_EQ(task(), MendRadio);
    raise(ONNEARDOOR, RadioHut);
    EXPECT_EQ(task(), Siege);
    // Once the radio is mended the finds are of no more use, so neither door may replace them, and
    // the key is gone as well.
    for (int door : {Armoury, RadioHut}) raise(ONNEARDOOR, door);
    for (int find : {Key, Valve, Wire}) EXPECT_EQ(data.getItemCount(find), 0) << find;
}

TEST_F(Story, NoMerchantBuysTheFinds) {
    constexpr int Merchants[] = {1003, 4005};
    startGame();
    for (int find : {Key, Valve, Wire, Serum}) {
        give(find);
        for (int merchant : Merchants) {
            data.checkShopRefresh(merchant);
            // A refused sale must leave the find in the bag, for the second merchant's turn looks
            // it up again.
            EXPECT_EQ(data.shopSellItem(merchant, data.getItemDataByDef(find)->id, 1), ShopCannotAfford) << find;
        }
    }
}

TEST_F(Story, SerumIsAskedForAfterAnEarlyCall) {
    startGame();
    mendRadio();
    passHour();
    EXPECT_EQ(task(), HoldOut);
    // Calling on the first day overtakes the early tasks, which must not linger behind the chain.
    EXPECT_FALSE(data.getTask(GatherWood));
    EXPECT_TRUE(data.getTask(FetchSerum));
    give(Serum);
    EXPECT_FALSE(data.getTask(FetchSerum));
}

// The serum is one errand, whoever asks for it first: once 苏医生 has sent him for it, the convoy's call after the
// siege adds no second task for the same find, and where the convoy asked first, her errand takes the convoy's place.
TEST_F(Story, TheSerumIsOneErrandWhoeverAsksForItFirst) {
    // Her first errand, 401, has to be taken, done with six herbs and handed in before she offers
    // 402. The ASSERT returns from this lambda alone; the test itself goes on.
    const auto theDoctorAsks = [this] {
        talk(Doctor, {1, 1});
        give(Herb, 6);
        talk(Doctor, {1});
        talk(Doctor);
        talk(Doctor, {1, 1});
        ASSERT_TRUE(data.getTask(402));
    };
    // Counts 0 to 2, so that both a doubled errand and a missing one fail against 1.
    const auto serumTasks = [this] { return int(bool(data.getTask(FetchSerum))) + int(bool(data.getTask(402))); };
    for (const bool doctorFirst : {true, false}) {
        SCOPED_TRACE(doctorFirst ? "the doctor asks first" : "the convoy asks first");
        startGame();
        if (doctorFirst) theDoctorAsks();
        mendRadio();
        passHour();
        passHour();
        EXPECT_EQ(task(), HoldOut);
        if (!doctorFirst) {
            EXPECT_TRUE(data.getTask(FetchSerum));
            theDoctorAsks();
        }
        EXPECT_EQ(serumTasks(), 1);
        EXPECT_TRUE(data.getTask(402)) << "hers is the errand that pays";
        // The hourly step must not bring the convoy's task back while hers is open.
        passHour();
        EXPECT_EQ(serumTasks(), 1) << "an hour on";
        // Having the serum does not end her errand, unlike the convoy's: it stays open until he
        // hands it over in the talk below.
        give(Serum);
        EXPECT_EQ(serumTasks(), 1) << "hers ends as she takes it";
        talk(Doctor, {1});
        EXPECT_EQ(serumTasks(), 0);
    }
}

TEST_F(Story, AnOldSaveJoinsTheChain) {
    data.playerData.clear();
    // Runs the upgrade's actions alone on an empty player, without startGame, so SeeRadio can come
    // from nowhere else. No person is speaking, hence the empty first argument.
    GameFunction::inst().run({}, GameConfig::getTaskInfo(TaskData::SaveUpgradeTask)->actionList);
    EXPECT_EQ(task(), SeeRadio);
    mendRadio();
    passUntil(60, Dawn);
    raise(ONNEARDOOR, OutpostGate);
    EXPECT_THAT(shown, Not(IsEmpty()));
}

TEST_F(Story, EachFavourIsRefusedUntilDoneAndPaidOnce) {
    startGame();
    const auto buildPlot = [this] {
        data.mapData.mBuildings[1] = std::make_shared<BuildingData>();
        // A building's itemDef holds the plot's id negated, here -63.
        data.mapData.mBuildings[1]->itemDef = -FarmPlot;
    };
    const struct {
        int person, task;
        std::function<void()> deed;
        // Item taken, item paid and pet given; 0 means none. The order of the rows matters where a
        // person has two favours, as the second follows the first.
        int taken, reward, pet;
    } favours[] = {
        {Lin, 201, [this] { give(Plank, 8); }, Plank, Hammer, 0},
        {Lin, 202, buildPlot, 0, SeedPotato, Goat},
        {Amu, 301, [this] { cleared.insert(301); }, 0, Crossbow, 0},
        {Amu, 302, [this] { cleared.insert(302); }, 0, Coat, 0},
        {Doctor, 401, [this] { give(Herb, 6); }, Herb, FirstAidKit, 0},
        {Doctor, 402, [this] { give(Serum); }, Serum, Formula, 0},
        {Captain, 501, [this] { cleared.insert(501); }, 0, Pistol, 0},
        {Xiaoman, 601, [this] { give(RoastMeat); }, RoastMeat, 0, Dog},
    };
    for (const auto& favour : favours) {
        SCOPED_TRACE(favour.task);
        // Adds items and pet into one figure: for 202 that is the seed potatoes plus 1 for the
        // goat. It must be 0 before the deed, above 0 after it, and unchanged by a further talk.
        const auto earnings = [&] { return data.getItemCount(favour.reward) + data.havePet(favour.pet); };
        // Without choices the last button is taken each time, which turns the favour down; {1, 1}
        // then accepts it.
        talk(favour.person);
        EXPECT_FALSE(data.getTask(favour.task));
        talk(favour.person, {1, 1});
        EXPECT_TRUE(data.getTask(favour.task));
        EXPECT_EQ(earnings(), 0);

        favour.deed();
        const std::string thanks = talk(favour.person, {1});
        const int paid = earnings();
        EXPECT_GT(paid, 0);
        EXPECT_EQ(data.havePet(favour.pet), favour.pet != 0);
        EXPECT_FALSE(data.getTask(favour.task));
        EXPECT_EQ(data.getItemCount(favour.taken), 0);
        EXPECT_NE(talk(favour.person), thanks);
        EXPECT_EQ(earnings(), paid);
    }

    give(Herb, 7);
    talk(Doctor, {1});
    talk(Doctor, {1});
    EXPECT_EQ(data.getItemCount(Bandage), 3);

    // Kept from before the radio is mended, to show that both have something new to say
    // afterwards.
    const std::string lin = talk(Lin), captain = talk(Captain);
    mendRadio();
    EXPECT_NE(talk(Lin), lin);
    EXPECT_NE(talk(Captain), captain);
}

// Each line of a talk is shown under its speaker's name and picture, or under the player's with "p:". Words that open
// with a quote are another's, passed on: under the guide's name, the convoy's answer over the radio read as his.
TEST_F(Story, WordsInQuotesAreToldAsAnothersByWhoeverPassesThemOn) {
    // Walks the ids one by one, since people are looked up by id and the numbers have gaps. Just
    // the opening of a line is judged, with a curly or a straight quote; quotes further in are
    // allowed.
    for (int id = 0; id < 1000; ++id) {
        const NpcInfo* person = GameConfig::getNpcInfo(id);
        if (!person) continue;
        for (const auto& [line, said] : person->talks) {
            EXPECT_FALSE(said.say.starts_with("“") || said.say.starts_with("\""))
                << person->name << " says line " << line << " as if another spoke it: " << said.say;
        }
    }
}

}  // namespace
}  // namespace game
