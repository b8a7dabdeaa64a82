#include <gtest/gtest.h>

#include <set>

#include "core/config/rows.h"
#include "desktop/av_video.h"
#include "engine/host/host_calls.h"
#include "engine/media/video_player.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/application.h"
#include "engine/runtime/scenes.h"
#include "engine/ui/rect.h"
#include "foundation/object_helper.h"
#include "support/app/path_finder.h"
#include "support/app/playtest.h"
#include "support/ui_driver.h"
#include "ui/hud/panel_main.h"
#include "world/creatures/monster.h"
#include "world/creatures/npc_control.h"
#include "world/creatures/pet_control.h"
#include "world/map/operation_icon_control.h"
#include "world/map/registry.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

constexpr int Girl = 6, FeedTheDog = 601, RoastMeat = 1108;
constexpr int MeetTheConvoy = 2090, OutpostGate = 5001;

Object& person(int id) { return findLive(NPCControl::npcs, id)->object(); }

/// Taps on until choices are offered or the talk is over.
void listen(Playtest& game) {
    for (int taps = 0; game.isOpen(UIPanelType::NPCTalk) && !Target("panelNPCTalk-select-1").find(); ++taps) {
        if (taps == 30) throw std::runtime_error("the talk does not end");
        game.tap("msg_lv");
    }
    game.wait(1);
}

void talkTo(Playtest& game, int id) {
    game.walkTo(person(id));
    game.useNearest();
    game.wait(1);
}

/// Once the choices can be answered, which is when their question can have been read.
void answer(Playtest& game, int choice) {
    const std::string button = format("panelNPCTalk-select-{0}/btn_choice", choice);
    game.waitFor("the choices", [&] { return canTap(button); });
    game.tap(button);
    game.wait(1);
}

/// Where a player coming from that side starts his walk up to the person: open ground at the person's level with
/// nothing between them. None where a wall or a slope is in the way.
std::optional<Vec3> approachFrom(Playtest& game, Vec3 person, float angle) {
    constexpr float Start = 3.5f, Body = 0.7f;
    const Vec3 side = turnAbout(Up, angle) * Forward;
    const auto place = footing(*game.player().object().get<CharacterController>(), person + side * Start);
    if (!place || std::abs(place->y - person.y) > 0.3f) return {};
    if (Physics::raycast(*place + Up, -side, Start - Body, AllLayers, Triggers::Ignore)) return {};
    return *place + Up * CharacterController::Skin;
}

// A player walks up to each person of every map from every open side and lets go of the stick a step before him:
// the talk button is there, and it is his. Walking on, the player stops a step off the person, not inside him.
TEST(TalkButton, IsOfferedToAPlayerWhoStopsAStepBeforeAPerson) {
    constexpr float StepBefore = 2, AStepOff = 0.94f;
    constexpr int Maps[] = {1, 2, 3, 4, 5};
    Playtest game = Playtest::newGame({.map = Maps[0]});
    for (int map : Maps) {
        if (map != GameData::inst().playerData.map) game.travelTo(map);
        game.clearCreatures();
        const auto people = NPCControl::npcs;
        ASSERT_FALSE(people.empty()) << "map " << map;
        for (Ref<NPCControl> npc : people) {
            const Vec3 at = npc->object().position();
            const Ref<OperationIconControl> talk = npc->object().getInChildren<OperationIconControl>();
            int sides = 0;
            for (float angle = 0; angle < 360; angle += 45) {
                const auto start = approachFrom(game, at, angle);
                if (!start) continue;
                ++sides;
                const auto gap = [&] { return distanceOnGround(game.position(), npc->object().position()); };
                // A guide that speaks up on the way is read, and that side is walked again.
                const auto guide = [&] { return game.isOpen(UIPanelType::Guide); };
                for (int tries = 0; tries == 0 || guide(); ++tries) {
                    ASSERT_LT(tries, 3) << "a guide keeps speaking up";
                    game.readGuide();
                    game.teleport(*start);
                    if (!guide()) game.steerUntil(at - game.position(), [&] { return gap() <= StepBefore || guide(); });
                }
                game.wait(0.5f);
                const std::string where =
                    format("{0} from {1} degrees, {2:0.00} m away", npc->mInfo->name, angle, gap());
                // The button that offers it, which keeps its place while he stands as things come and go: a cabinet
                // that his figure was drawn against on the way may have held the first.
                int offering = 0;
                while (offering < 2 && PanelMain::offeredOn(offering) != talk) ++offering;
                const auto button = format("btn_opbtn{0}", offering);
                ASSERT_TRUE(isShown(button)) << where;
                if (sides == 1) {
                    game.screenshot(format("talk_offered_{0}", npc->id()));
                    game.tap(button);
                    game.waitForPanel(UIPanelType::NPCTalk);
                    game.tap("btn_return");
                    game.wait(1);
                }
                game.steer(at - game.position(), 1.5f);
                EXPECT_GE(gap(), AStepOff) << where;
            }
            EXPECT_GE(sides, 3) << npc->mInfo->name;
        }
    }
}

// As a newcomer met the girl whom the story sends him to: each time he came near she had walked off, once to stand
// under the signpost's button, and he caught her after some 40 s. Whoever he is sent to stands where he is told to
// look, and still turns to him when he comes.
TEST(TalkButton, WhoTheStorySendsHimToStaysWhereHeIsToldToLook) {
    Playtest game = Playtest::newGame({.map = 1});
    game.clearCreatures();
    const NpcInfo& row = *GameConfig::getNpcInfo(Girl);
    const Vec3 post{row.x, row.y, row.z};
    game.walkTo(post + Right * 5.0f);
    for (int look = 0; look < 8; ++look) {
        game.wait(5);
        EXPECT_LT(distanceOnGround(person(Girl).position(), post), 0.3f) << "after " << (look + 1) * 5 << " s";
    }
    game.walkTo(person(Girl));
    game.wait(1);
    EXPECT_GT(glm::dot(person(Girl).forward(), normalized(flat(game.position() - person(Girl).position()))), 0.98f);
}

// As a newcomer met the camp's leader: sent from her to the workbench for planks, he made them there, turned to bring
// them and found her gone, drawn under the quick bar behind him, and walked back blind. Wherever he stands at the
// bench's front she is drawn in sight, clear of every control, in the near view and the far.
TEST(TalkButton, TheCampLeaderIsInSightFromTheBenchSheSendsHimTo) {
    constexpr int Leader = 2, Bench = 1002;
    const char* const controls[] = {"joybg",       "attackjoy",      "btn_roll",   "btn_weaponswitch", "btn_quick0",
                                    "btn_quick1",  "btn_quick2",     "btn_quick3", "btn_bag",          "btn_opbtn0",
                                    "btn_opbtn1",  "btn_opbtn2",     "vitals",     "btn_task",         "clock",
                                    "btn_minimap", "Slider_strength"};
    Playtest game = Playtest::newGame({.map = 1});
    game.clearCreatures();
    const Object& bench = findLive(OperationIconControl::mInstances, Bench)->object();
    for (const bool far : {false, true}) {
        if (far) {
            game.tap("btn_setup");
            game.tap("toggle_high");
            game.tap("btn_return");
        }
        for (const float along : {-0.8f, 0.0f, 0.8f}) {
            game.walkTo(person(Leader));
            game.walkTo(bench.position() + bench.right() * along - bench.forward() * 0.8f, 0.2f);
            game.wait(1);
            const std::string where = format("{0:0.0} m along the bench{1}", along, far ? ", far" : "");
            game.screenshot(format("leader_from_bench_{0}{1}", toInt(along * 10), far ? "_far" : ""));
            for (const float height : {0.1f, 0.9f, 1.6f}) {
                const Vec3 point = Camera::main()->worldToScreenPoint(person(Leader).position() + Up * height);
                const Vec2 at{point.x, point.y}, screen = Application::screenSize();
                EXPECT_TRUE(point.z > 0 && at.x > 0 && at.y > 0 && at.x < screen.x && at.y < screen.y)
                    << where << ", " << height << " m up: drawn at " << at.x << ", " << at.y;
                for (const char* control : controls) {
                    if (!isShown(control)) continue;
                    EXPECT_FALSE(Target(control).get().get<Rect>()->screenArea().contains(at))
                        << where << ", " << height << " m up: under " << control;
                }
            }
        }
    }
}

// Beside the camp's workbench the camp leader stood between its end and a blue crate, each a little less than his width
// from her. A newcomer walking from beside her up the screen and to the left, by the keys, stood wedged between her and
// the crate, hidden behind her, and had hardly moved in 4 s. From all round her, up and to the left by the keys and the
// stick and along the crate either way, he walks on past her.
TEST(StandingPlaces, WhoWalksOnFromBesideTheCampLeaderIsNotHeldThere) {
    constexpr int Leader = 2;
    constexpr float Walk = 4, MovesOn = 1.5f;
    Playtest game = Playtest::newGame({.map = 1});
    game.clearCreatures();
    const Vec3 her = person(Leader).position();
    const Object* crate = nullptr;
    for (const Ref<Collider> collider : Scenes::findComponents<Collider>()) {
        if (!collider->isLive() || !collider->object().name().starts_with("supplies")) continue;
        if (!crate || distanceOnGround(collider->object().position(), her) < distanceOnGround(crate->position(), her))
            crate = &collider->object();
    }
    ASSERT_NE(crate, nullptr);
    const Vec3 upLeft = PlayerControl::getFixJoyDir(normalized(Vec2(-1, 1)));
    const struct {
        const char* name;
        Vec3 way;
        bool byKeys;
    } walks[] = {{"up and to the left by the keys", upLeft, true},
                 {"up and to the left by the stick", upLeft, false},
                 {"along the crate one way", crate->right(), false},
                 {"along the crate the other way", -crate->right(), false}};
    std::vector<std::string> held;
    // Never straight at her middle, where a round body holds whoever walks dead on at it anywhere.
    for (float angle = 22.5f; angle < 360; angle += 45) {
        const Vec3 start = her + turnAbout(Up, angle) * Vec3(0, 0, 0.85f);
        const Volume body = Volume::box(start + Vec3(0, 1, 0), {0.33f, 0.9f, 0.33f}, {});
        if (Physics::overlapsAny(body, ~Layers::mask({"player"}), Triggers::Ignore)) continue;
        for (const auto& walk : walks) {
            game.clearCreatures();
            game.teleport(start);
            game.wait(0.2f);
            const Vec3 from = game.position();
            if (walk.byKeys)
                holdKeys(Vec2(-1, 1), Walk);
            else
                game.steer(walk.way, Walk);
            const float moved = distanceOnGround(game.position(), from);
            if (moved < MovesOn)
                held.push_back(format("from {0} degrees round her, {1}: moved {2:0.00} m to ({3:0.00}, {4:0.00})",
                                      angle, walk.name, moved, game.position().x, game.position().z));
        }
    }
    std::string listed;
    for (const std::string& one : held) listed += "\n" + one;
    EXPECT_TRUE(held.empty()) << "she stands at (" << her.x << ", " << her.z << "), up and to the left is (" << upLeft.x
                              << ", " << upLeft.z << ")" << listed;
}

// As a newcomer met the town's doctor: her portrait wears a bun and round glasses, while the figure in the room wore a
// band over the lower face, read as a face mask on a short-haired man. Seen from before her face, her mouth is bare,
// her eyes show through her glasses' rims and the rims are round them; from the camera her bun stands on her head.
TEST(Portraits, TheDoctorIsDrawnAsHerPortraitShowsHer) {
    constexpr int Doctor = 4, Town = 4;
    Playtest game = Playtest::newGame({.map = 1});
    game.travelTo(Town);
    game.clearCreatures();
    game.walkTo(person(Doctor));
    game.wait(1);
    Object& head = *ObjectHelper::FindEx(Ref(&person(Doctor)), "head");
    const MeshRenderer& worn = *ObjectHelper::FindEx<MeshRenderer>(Ref(&head), "headgear");
    const auto seenFromBefore = [&](Vec3 local) {
        return worn.crosses(head.toWorld(local + Forward * 0.6f), head.toWorld(local + Forward * 0.1f));
    };
    EXPECT_FALSE(seenFromBefore({0, 0.08f, 0.05f})) << "something is worn over her mouth";
    for (const float side : {-0.062f, 0.062f}) {
        EXPECT_FALSE(seenFromBefore({side, 0.18f, 0.05f})) << "her eye at " << side << " is covered";
        EXPECT_TRUE(seenFromBefore({side, 0.218f, 0.05f})) << "no rim above her eye at " << side;
    }
    const Vec3 crown = head.toWorld({0, 0.36f, 0});
    EXPECT_TRUE(worn.crosses(Camera::main()->object().position(), crown)) << "no bun on top of her head";
    game.screenshot("doctor_as_her_portrait");
}

TEST(Favours, TheGirlTurnsAsksAFavourAndGivesHerDogForIt) {
    Playtest game = Playtest::newGame({.map = 1});
    GameData& data = GameData::inst();
    game.walkTo(person(Girl));
    game.wait(1);
    EXPECT_GT(glm::dot(person(Girl).forward(), normalized(flat(game.position() - person(Girl).position()))), 0.98f);
    game.screenshot("talk_meeting");

    talkTo(game, Girl);
    listen(game);
    game.screenshot("talk_favour");
    answer(game, 1);
    EXPECT_TRUE(data.getTask(FeedTheDog));
    answer(game, 1);
    EXPECT_TRUE(game.shows("你骗人")) << "there is no meat in the bag";
    listen(game);
    EXPECT_FALSE(game.isOpen(UIPanelType::NPCTalk));
    EXPECT_EQ(textOf("btn_task"), "给阿黄带一块烤肉");

    game.give(RoastMeat);
    talkTo(game, Girl);
    answer(game, 1);
    EXPECT_FALSE(data.getTask(FeedTheDog));
    EXPECT_EQ(data.getItemCount(RoastMeat), 0);
    EXPECT_EQ(PetControl::pets.size(), 1u);
    game.screenshot("talk_thanks");
    listen(game);
    game.screenshot("talk_dog");

    game.saveAndContinue();
    talkTo(game, Girl);
    EXPECT_TRUE(game.shows("阿黄今天乖不乖") || game.shows("带阿黄一起走") || game.shows("爸爸就会来接我"));
}

// A double tap on a choice answers it once: the second tap, which lands where the next line's first choice
// now lies, is let go.
TEST(Favours, ADoubleTapOnAChoiceAnswersOnlyThatChoice) {
    constexpr int Hunter = 3, Woods = 3, Wolves = 301;
    Playtest game = Playtest::newGame({.map = Woods});
    game.clearCreatures();
    talkTo(game, Hunter);
    listen(game);
    ASSERT_TRUE(game.shows("我去会会它们"));

    Vec2 touched;
    Finger::witness = [&](Vec2 point) { touched = point; };
    game.waitFor("the choices", [] { return canTap("panelNPCTalk-select-1/btn_choice"); });
    game.tap("panelNPCTalk-select-1/btn_choice");
    Finger::witness = nullptr;
    tapAt(touched);
    game.wait(1);
    game.screenshot("talk_double_tap");
    EXPECT_TRUE(GameData::inst().getTask(Wolves)) << "the first tap took the task";
    EXPECT_TRUE(game.shows("狼群解决了")) << "the next choices wait for a tap of their own";
    EXPECT_FALSE(game.shows("我还听得见它们叫"));
}

/// Taps on at one spot of a talk, once every `pace` seconds, as one who reads each line and taps again where he
/// tapped before. Fails if a tap answers a question before it could be read: before it has been on the screen for
/// a reader's time: a second, and at least 0.08 s a character (12 characters a second, a brisk reader).
/// Starts as the talk opens. Returns how many answers the taps gave.
int tapOnAtOneSpot(Playtest& game, int npc, Vec2 spot, float pace) {
    constexpr int MostTaps = 40;
    constexpr double Glance = 1, PerCharacter = 0.08;
    const auto person = GameData::inst().getNpcData(npc);
    int answers = 0;
    double askedAt = Time::realNow();
    for (int taps = 0; taps < MostTaps && game.isOpen(UIPanelType::NPCTalk); ++taps) {
        const Ref<Object> row = Target("panelNPCTalk-select").find();
        const TalkLine* line = person->getCurrentTalkLine();
        const int before = line ? line->id : 0;
        const bool asking = row && line && !line->buttons.empty();
        const double shown = Time::realNow() - askedAt;
        const std::size_t characters = line ? decodeUtf8(trim(line->say)).size() : 0;
        tapAt(spot);
        line = person->getCurrentTalkLine();
        const bool answered =
            asking && (!row->isActive() || !line || line->id != before || !game.isOpen(UIPanelType::NPCTalk));
        if (answered) {
            ++answers;
            const double toRead = std::max(Glance, PerCharacter * static_cast<double>(characters));
            EXPECT_GE(shown, toRead) << "person " << npc << " line " << before << " was answered by a tap meant to "
                                     << "move the talk on, " << shown << " s after it was asked";
        }
        const bool asks = line && !line->buttons.empty() && Target("panelNPCTalk-select").find();
        if (asks && (answered || !asking)) askedAt = Time::realNow();  // a question has come up with this tap
        game.wait(pace);
    }
    return answers;
}

// A newcomer moves 林岚's talk on by tapping again and again low in the talk, just below her newest words, where
// his first taps moved her lines on, once a second as one who reads them. Her question and its answers come up
// under that finger, and the taps that meant "go on" must not take her favour: the answers wait until the question
// can have been read, and then rise clear of the finger.
TEST(Favours, ATapMeantToMoveTheTalkOnTakesNoFavourUnread) {
    constexpr int Camp = 1, LinLan = 2;
    constexpr float ReadersPace = 1;
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    talkTo(game, LinLan);
    const Area list = Rect::of(*Target("msg_lv").get().parent()->parent()).screenArea();
    const Vec2 lowInTheTalk{list.center().x, list.min.y + list.size().y * 0.17f};
    game.screenshot("talk_tapped_on");
    EXPECT_EQ(tapOnAtOneSpot(game, LinLan, lowInTheTalk, ReadersPace), 0) << "a tap at one spot took her favour";
    EXPECT_TRUE(isShown("panelNPCTalk-select/room_below")) << "her answers never came under the finger";
}

struct Talker {
    const char* who;
    int map, npc;
};

class TalkTappedOn : public testing::TestWithParam<Talker> {};

// Each person's talk, tapped on at a reader's pace at one spot low, midway or high in it, through as many talks as
// there are spots: no tap there answers a question before it could be read, wherever the talk lays its answers.
TEST_P(TalkTappedOn, AnswersNothingUnread) {
    constexpr float ReadersPace = 1, Heights[] = {0.17f, 0.35f, 0.55f};
    const Talker& talker = GetParam();
    Playtest game = talker.map == 2 ? Playtest::training() : Playtest::newGame({.map = 1});
    if (talker.map != 2 && talker.map != 1) game.travelTo(talker.map);
    if (game.isOpen(UIPanelType::Guide)) game.readGuide();
    game.clearCreatures();
    for (float height : Heights) {
        game.walkTo(person(talker.npc));
        game.useNearest();
        game.waitForPanel(UIPanelType::NPCTalk);
        const Area list = Rect::of(*Target("msg_lv").get().parent()->parent()).screenArea();
        tapOnAtOneSpot(game, talker.npc, {list.center().x, list.min.y + list.size().y * height}, ReadersPace);
        if (game.isOpen(UIPanelType::NPCTalk)) game.tap("btn_return");
        game.wait(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Everyone, TalkTappedOn,
                         testing::Values(Talker{"Zhou", 2, 1}, Talker{"LinLan", 1, 2}, Talker{"Girl", 1, Girl},
                                         Talker{"Hunter", 3, 3}, Talker{"Doctor", 4, 4}, Talker{"Captain", 5, 5}),
                         [](const testing::TestParamInfo<Talker>& info) { return std::string(info.param.who); });

// A favour just taken on keeps the task button while it runs, through the story's hourly checks, and hands it
// back to the story once it is done.
TEST(Favours, KeepTheTaskButtonWhileTheyRun) {
    constexpr int Hunter = 3, Woods = 3, Wolves = 301;
    Playtest game = Playtest::newGame({.map = Woods});
    game.clearCreatures();
    const std::string step = textOf("btn_task");
    talkTo(game, Hunter);
    listen(game);
    answer(game, 1);
    game.tap("btn_return");
    EXPECT_EQ(textOf("btn_task"), "替阿木除掉狼群");
    game.wait(3 * MinutesPerHour);
    EXPECT_EQ(textOf("btn_task"), "替阿木除掉狼群") << "three hours on";

    GameData::inst().delTask(Wolves);
    game.wait(MinutesPerHour);
    EXPECT_EQ(textOf("btn_task"), step);
}

// Once the hunter's wolves are dead, the task line no longer asks for them: it sends him back to the hunter.
TEST(Favours, AFavourDoneByAKillSendsHimBackToWhoAskedIt) {
    constexpr int Hunter = 3, Woods = 3, Wolves = 301, TellTheHunter = 311;
    constexpr Vec3 Yard{-38, 0.5f, 14};
    Playtest game = Playtest::newGame({.map = Woods});
    talkTo(game, Hunter);
    listen(game);
    answer(game, 1);
    game.tap("btn_return");
    ASSERT_EQ(textOf("btn_task"), GameConfig::getTaskInfo(Wolves)->title);

    game.teleport(Yard + Vec3(0, 0, -6));
    const auto pack = [] {
        std::vector<Ref<MonsterBase>> wolves;
        for (Ref<MonsterBase> creature : MonsterBase::MonsterList) {
            if (creature->MonID == Wolves && !creature->isDead()) wolves.push_back(creature);
        }
        return wolves;
    };
    game.waitFor("the pack", [&] { return pack().size() == 3; });
    for (Ref<MonsterBase> wolf : pack()) wolf->damage(1000000, PlayerControl::mainPlayer);  // as his blows would
    game.waitFor(
        "word of it", [&] { return GameData::inst().getTask(TellTheHunter) != nullptr; }, 2 * MinutesPerHour);
    game.screenshot("favour_wolves_done");
    EXPECT_FALSE(GameData::inst().getTask(Wolves));
    EXPECT_THAT(textOf("btn_task"), testing::HasSubstr("阿木"));
}

// The planks handed in end the favour on the task button, and the story's step takes the button back at once: it is
// never left blank while the talk goes on.
TEST(Favours, AFavourHandedInGivesTheTaskButtonBackAtOnce) {
    constexpr int LinLan = 2, Plank = 10002;
    constexpr int GoToTheRadio = 2030;
    Playtest game = Playtest::newGame({.map = 1});
    game.clearCreatures();
    GameData& data = GameData::inst();
    while (const auto task = data.getLastTask()) data.delTask(task->id);
    data.setTask(GoToTheRadio, 0);  // the first night is over
    game.wait(1);
    const std::string step = textOf("btn_task");
    ASSERT_EQ(step, GameConfig::getTaskInfo(GoToTheRadio)->title);
    game.give(Plank, 8);
    talkTo(game, LinLan);
    listen(game);
    answer(game, 1);  // the wall wants planks: take it on
    EXPECT_EQ(textOf("btn_task"), "给林岚送 8 块木板");
    answer(game, 1);  // and bring them at once
    ASSERT_TRUE(game.isOpen(UIPanelType::NPCTalk));
    game.screenshot("talk_planks_handed_in");
    EXPECT_EQ(textOf("btn_task"), step);
    EXPECT_TRUE(isShown("btn_task/title"));
}

// Over the talk only the newest message line shows, so everything one answer hands over must read in that line:
// the wall's planks bring a hammer, nails and caps, the plot brings seeds, fertiliser and a goat. And what is said
// of the goat is true of a pet, which has no hunger but eats from its bag when hurt.
TEST(Favours, EveryItemOfTheCampLeadersRewardsIsAnnouncedOverTheTalk) {
    constexpr int LinLan = 2, Plank = 10002, Plot = 63;
    Playtest game = Playtest::newGame({.map = 1});
    GameData& data = GameData::inst();
    game.clearCreatures();
    game.give(Plank, 8);
    talkTo(game, LinLan);
    listen(game);
    answer(game, 1);  // the wall wants planks: take it on
    answer(game, 1);  // and bring them at once
    ASSERT_TRUE(game.isOpen(UIPanelType::NPCTalk));
    game.screenshot("talk_reward");
    EXPECT_TRUE(game.shows("锤子 +1  铁钉 +20  瓶盖 +20"));
    listen(game);
    if (game.isOpen(UIPanelType::NPCTalk)) game.tap("btn_return");
    game.wait(3);

    const BuildInfo& plot = *GameConfig::getBuildInfo(Plot);
    for (int slot = 0; slot < MaterialSlots; ++slot) {
        if (plot.src[slot] > 0) game.give(plot.src[slot], plot.srcCount[slot]);
    }
    ASSERT_GT(data.build(Plot, data.playerData.map, {-34, 0.5f, 4}, {}), 0);
    talkTo(game, LinLan);
    listen(game);
    answer(game, 1);  // a plot for seeds and a helper: take it on
    answer(game, 1);  // it is done
    game.screenshot("talk_plot_reward");
    EXPECT_TRUE(game.shows("土豆种薯 +3  番茄种子 +2  肥料 +3"));
    listen(game);
    EXPECT_TRUE(game.shows("受了伤它自己会吃"));
    EXPECT_FALSE(game.shows("饿"));
}

/// The words of the talk's lines, oldest first, each with whether the player says them.
std::vector<std::pair<bool, std::string>> talkHistory() {
    std::vector<std::pair<bool, std::string>> lines;
    Object& list = Target("msg_lv").get();
    for (int i = 0; i < list.childCount(); ++i) {
        Object& row = *list.child(i);
        const auto texts = row.getAllInChildren<Text>();
        const auto words = std::ranges::find(texts, "text_msg", [](Ref<Text> text) { return text->object().name(); });
        if (!row.isActive() || words == texts.end()) continue;
        lines.emplace_back(row.name().find("LineSelf") != std::string::npos, (*words)->text());
    }
    return lines;
}

// A player with a cold visits the doctor: what he answers stays in the talk as his own words, and she never tells him
// that he is well.
TEST(Favours, TheDoctorHearsTheAnswersAndTellsNoSickPlayerThatHeIsWell) {
    constexpr int Town = 4, Doctor = 4;
    Playtest game = Playtest::newGame({.map = Town});
    GameData& data = GameData::inst();
    game.clearCreatures();
    data.setStatus(StatusType::ganmao, true);
    talkTo(game, Doctor);
    listen(game);
    ASSERT_TRUE(game.shows("没问题"));
    answer(game, 1);  // she asks for herbs: take it on
    game.wait(2);
    game.screenshot("talk_answer_kept");
    const auto lines = talkHistory();
    EXPECT_TRUE(std::ranges::count(lines, std::pair(true, std::string("没问题")))) << "the answer is not in the talk";
    for (const auto& [own, words] : lines) {
        for (const char* well : {"只是脏", "气色还行", "恭喜"}) EXPECT_EQ(words.find(well), std::string::npos) << words;
    }
}

/// Whether a line of the talk so far begins with those words.
bool heard(const std::string& words) {
    return std::ranges::any_of(talkHistory(), [&](const auto& line) { return line.second.find(words) == 0; });
}

/// A new game in the camp, taken up to the outpost and cleared of its creatures.
Playtest atTheOutpost() {
    constexpr int Outpost = 5;
    Playtest game = Playtest::newGame({.map = 1});
    game.travelTo(Outpost);
    game.clearCreatures();
    return game;
}

/// He answers the captain that he is on his way, which ends the talk, and comes back to talk again.
void onMyWayAndBack(Playtest& game, int captain) {
    answer(game, 2);
    listen(game);
    EXPECT_FALSE(game.isOpen(UIPanelType::NPCTalk)) << "the talk goes on";
    talkTo(game, captain);
    listen(game);
}

/// The words on the choices now offered, first to last.
std::vector<std::string> choicesOffered() {
    std::vector<std::string> titles;
    for (int choice = 1; choice <= 4; ++choice) {
        const std::string button = format("panelNPCTalk-select-{0}/btn_choice", choice);
        if (isShown(button)) titles.push_back(textOf(button));
    }
    return titles;
}

// The captain's answers are offered as his question starts, to a player who taps on as soon as each line is out, and
// a tap beside them says the question to its end and leaves them there; asking after the radio first gets its answer
// once, then the question again in other words, without the answer just heard, so that the talk leads on and does not
// go round.
TEST(Favours, TheCaptainsAnswersComeWithHisQuestionAndAskingFirstLeadsOn) {
    constexpr int Captain = 5, Raiders = 501;
    Playtest game = atTheOutpost();
    talkTo(game, Captain);
    const NpcData& captain = *GameData::inst().getNpcData(Captain);
    const auto offered = [] { return isShown("panelNPCTalk-select-1"); };
    for (int taps = 0; !offered(); ++taps) {
        ASSERT_LT(taps, 10) << "he asks nothing";
        game.tap("msg_lv");
        for (int frame = 0; frame < 120 && !offered() && !isShown("txt_more"); ++frame) runFrames();
    }
    game.tap("window_title");
    runFrames(2);
    game.screenshot("talk_question_said");
    ASSERT_TRUE(captain.getCurrentTalkLine());
    EXPECT_EQ(talkHistory().back(), std::pair(false, std::string(trim(captain.getCurrentTalkLine()->say))))
        << "a tap beside the answers left his question unsaid";
    EXPECT_TRUE(offered()) << "a tap beside the answers took them away";
    game.wait(1);

    answer(game, 2);  // the radio first
    listen(game);
    game.screenshot("talk_radio_first");
    std::set<std::string> said;
    for (const auto& [own, words] : talkHistory()) {
        if (!own) {
            EXPECT_TRUE(said.insert(words).second) << "said twice: " << words;
        }
    }
    const auto titles = choicesOffered();
    EXPECT_EQ(std::ranges::count(titles, std::string("先说说电台")), 0) << "the radio is offered again";
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.front(), "我去解决他们");
    answer(game, 1);
    EXPECT_TRUE(GameData::inst().getTask(Raiders));
}

// The captain stops a stranger once. Whoever comes back after turning his favour down, or after taking it on, is
// not met as a stranger again, nor asked for the favour in the words of its first asking.
TEST(Favours, TheCaptainMeetsAStrangerOnceAndAsksAgainAsOfOneWhoHeardHim) {
    constexpr int Captain = 5, Raiders = 501;
    const std::string firstMeeting = "站住。", firstAsking = "西边岔路上有三个掠夺者";
    Playtest game = atTheOutpost();
    talkTo(game, Captain);
    listen(game);
    ASSERT_TRUE(heard(firstMeeting));
    ASSERT_TRUE(heard(firstAsking));
    answer(game, 3);  // not now
    listen(game);
    ASSERT_FALSE(game.isOpen(UIPanelType::NPCTalk));

    talkTo(game, Captain);
    listen(game);
    game.screenshot("talk_captain_again");
    EXPECT_FALSE(heard(firstMeeting)) << "met as a stranger again";
    EXPECT_FALSE(heard(firstAsking)) << "asked as if for the first time";
    const auto titles = choicesOffered();
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.front(), "我去解决他们") << "the favour can still be taken on";
    answer(game, 1);
    EXPECT_TRUE(GameData::inst().getTask(Raiders));
    onMyWayAndBack(game, Captain);
    EXPECT_FALSE(heard(firstMeeting)) << "met as a stranger after taking his favour on";
    EXPECT_FALSE(heard(firstAsking)) << "asked again for a favour already taken on";
    EXPECT_TRUE(GameData::inst().getTask(Raiders));
}

// As a newcomer played it: he took on the captain's favour, mended the radio that the captain had kept watch over for
// two months, and came back to him; the captain only told him again how to come at the raiders. He answers the mended
// radio once, the favour still standing, and then speaks of the raiders as before.
TEST(Favours, TheCaptainAnswersTheMendedRadioOnceWhileHisFavourStands) {
    constexpr int Captain = 5, Raiders = 501, RadioHut = 5005, Key = 9001, Valve = 9002, Wire = 9003;
    const std::string radioAnswered = "电台是你修好的？", briefing = "三个人，都有枪。";
    Playtest game = atTheOutpost();
    talkTo(game, Captain);
    listen(game);
    answer(game, 1);  // I'll see to them
    ASSERT_TRUE(GameData::inst().getTask(Raiders));
    listen(game);
    ASSERT_TRUE(heard(briefing));
    answer(game, 2);  // on my way
    listen(game);
    ASSERT_FALSE(game.isOpen(UIPanelType::NPCTalk));

    for (const int find : {Key, Valve, Wire}) {
        game.give(find);
        game.readGuide();
    }
    game.walkTo(RadioHut);
    game.readGuide();
    ASSERT_EQ(GameData::inst().getVal("radio"), "1");

    talkTo(game, Captain);
    listen(game);
    game.screenshot("talk_captain_radio_mended");
    EXPECT_TRUE(heard(radioAnswered)) << "he says nothing of the mended radio";
    EXPECT_TRUE(heard(briefing));
    const auto titles = choicesOffered();
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.front(), "掠夺者清除了") << "the favour no longer stands";
    onMyWayAndBack(game, Captain);
    EXPECT_FALSE(heard(radioAnswered)) << "he answers the radio at every talk";
    EXPECT_TRUE(heard(briefing));
    EXPECT_TRUE(GameData::inst().getTask(Raiders));
}

struct PutOff {
    const char* who;
    int map, npc, from;
    std::string meeting, asking, takeOn;
    int task;
};

void PrintTo(const PutOff& c, std::ostream* out) { *out << c.who; }

class FavourPutOff : public testing::TestWithParam<PutOff> {};

// Everyone else with a favour asks again, after it was put off, as of one who heard it: a second talk says neither
// the first meeting nor the first asking, the favour can still be taken on, and putting it off again asks the same
// way. The second favours start where the first were handed in.
TEST_P(FavourPutOff, IsAskedAgainAsOfOneWhoHeardIt) {
    const PutOff& c = GetParam();
    Playtest game = Playtest::newGame({.map = 1});
    if (c.map != 1) game.travelTo(c.map);
    game.clearCreatures();
    if (c.from) GameData::inst().getNpcData(c.npc)->CurrentTalkLine = c.from;
    talkTo(game, c.npc);
    listen(game);
    ASSERT_TRUE(heard(c.asking));
    ASSERT_EQ(choicesOffered().front(), c.takeOn);
    answer(game, 2);  // not now
    listen(game);
    ASSERT_FALSE(game.isOpen(UIPanelType::NPCTalk));

    for (int again = 0; again < 2; ++again) {
        talkTo(game, c.npc);
        listen(game);
        EXPECT_FALSE(heard(c.meeting)) << "met as a stranger again";
        EXPECT_FALSE(heard(c.asking)) << "asked as if for the first time";
        const auto titles = choicesOffered();
        ASSERT_EQ(titles.size(), 2u);
        EXPECT_EQ(titles.front(), c.takeOn) << "the favour can still be taken on";
        answer(game, again == 0 ? 2 : 1);
        listen(game);
    }
    EXPECT_TRUE(GameData::inst().getTask(c.task)) << "taken on when asked again";
}

INSTANTIATE_TEST_SUITE_P(
    EachFavour, FavourPutOff,
    testing::Values(PutOff{"LinLanWall", 1, 2, 0, "新来的？", "围墙让雨泡烂了一截", "交给我", 201},
                    PutOff{"LinLanPlot", 1, 2, 20, "新来的？", "罐头总有吃完的一天", "我来试试", 202},
                    PutOff{"HunterWolves", 3, 3, 0, "脚步轻点", "西边的伐木场来了三只狼", "我去会会它们", 301},
                    PutOff{"HunterBear", 3, 3, 20, "脚步轻点", "还有个大家伙", "我去", 302},
                    PutOff{"DoctorHerbs", 4, 4, 0, "把门带上", "药柜快空了", "没问题", 401},
                    PutOff{"DoctorSerum", 4, 4, 20, "把门带上", "军队撤走前", "我去取", 402},
                    PutOff{"GirlsDog", 1, 6, 0, "嘘，小声点", "你能给阿黄带一块烤肉吗", "包在我身上", 601}),
    [](const testing::TestParamInfo<PutOff>& info) { return std::string(info.param.who); });

// What the task button shows is part of the game he saved: a favour he works on is there again when he goes on.
TEST(Favours, KeepTheTaskButtonThroughASaveAndALoad) {
    constexpr int Hunter = 3, Woods = 3;
    Playtest game = Playtest::newGame({.map = Woods});
    game.clearCreatures();
    talkTo(game, Hunter);
    listen(game);
    answer(game, 1);
    game.tap("btn_return");
    ASSERT_EQ(textOf("btn_task"), "替阿木除掉狼群");
    game.saveAndContinue();
    EXPECT_EQ(textOf("btn_task"), "替阿木除掉狼群");
}

// As a newcomer did: the first tap on a choice as soon as it can be answered answers it, whether the talk has just
// opened or a tap has just moved it on. None is let go once its question can have been read.
void answerAsSoonAsOffered(bool movedOn) {
    constexpr int Hunter = 3, Woods = 3, Wolves = 301;
    Playtest game = Playtest::newGame({.map = Woods});
    game.clearCreatures();
    talkTo(game, Hunter);
    ASSERT_TRUE(game.isOpen(UIPanelType::NPCTalk));
    const auto offered = [] { return canTap("panelNPCTalk-select-1/btn_choice"); };
    for (int taps = 0; !offered(); ++taps) {
        ASSERT_LT(taps, 30) << "no choice is offered";
        if (movedOn || taps > 0) game.tap("msg_lv");
        for (int frame = 0; frame < 240 && !offered(); ++frame) runFrames(1);
    }
    game.tap("panelNPCTalk-select-1/btn_choice");
    game.wait(1);
    EXPECT_TRUE(GameData::inst().getTask(Wolves));
}

TEST(Favours, TheFirstTapOnAChoiceAnswersItAsTheTalkOpens) { answerAsSoonAsOffered(false); }

TEST(Favours, TheFirstTapOnAChoiceAnswersItAfterATapMovedTheTalkOn) { answerAsSoonAsOffered(true); }

struct OldPhone final : HostCalls {
    int apiLevel() const override { return 27; }
};

/// The story's last step plays the film.
Ref<VideoPlayer> meetTheConvoy(Playtest& game) {
    VideoDevice::install(std::make_unique<AvVideoDevice>());
    game.travelTo(5);
    game.clearCreatures();
    GameData::inst().setTask(MeetTheConvoy, 0);
    game.teleportTo(OutpostGate);
    game.waitForPanel(UIPanelType::Guide);
    game.wait(1.5f);
    game.screenshot("guide_convoy");
    game.readGuide();
    game.waitForPanel(UIPanelType::Video);
    return Target("PanelVideo").get().getInChildren<VideoPlayer>();
}

void expectMovingPictures(Playtest& game, VideoPlayer& film) {
    ASSERT_TRUE(waitUntil([&] { return film.time() > 1; }));
    const auto picture = [&] {
        const auto bytes = std::as_bytes(film.texture()->pixels());
        return std::vector(bytes.begin(), bytes.end());
    };
    const auto earlier = picture();
    game.wait(1.5f);
    EXPECT_TRUE(picture() != earlier);
    game.screenshot("video_convoy");
    game.tap("PanelVideo/btn_close");
    EXPECT_FALSE(film.isPlaying());
    EXPECT_TRUE(game.isOpen(UIPanelType::GameEnd));
}

TEST(Film, AScriptPlaysItFromTheBundles) {
    Playtest game = Playtest::newGame({.map = 1});
    const Ref<VideoPlayer> film = meetTheConvoy(game);
    expectMovingPictures(game, *film);
    EXPECT_EQ(film->url, "");
    game.wait(3);
    game.screenshot("video_ending");
}

TEST(Film, AnOldPhoneStreamsItFromTheResourceServer) {
    Playtest game = Playtest::newGame({.map = 1});
    HostCalls::install(std::make_unique<OldPhone>());
    const Ref<VideoPlayer> film = meetTheConvoy(game);
    expectMovingPictures(game, *film);
    EXPECT_TRUE(film->url.starts_with("http://") && film->url.ends_with("/video/convoy.mp4")) << film->url;
}

// The doctor's herbs are counted on the task button, from those already in the bag when she asks for them to
// those picked afterwards, and the count stops at nothing left.
TEST(Favours, TheHerbsLeftToGatherForTheDoctorShowOnTheTaskButton) {
    constexpr int Town = 4, Doctor = 4, HerbPlant = 402, Herb = 1301, GatherHerbs = 401;
    Playtest game = Playtest::newGame({.map = Town});
    GameData& data = GameData::inst();
    game.clearCreatures();
    game.give(Herb, 2);
    talkTo(game, Doctor);
    listen(game);
    answer(game, 1);  // she asks for herbs: take it on
    ASSERT_TRUE(data.getTask(GatherHerbs));
    answer(game, 2);  // and go for them
    listen(game);
    if (game.isOpen(UIPanelType::NPCTalk)) game.tap("btn_return");
    game.wait(1);
    EXPECT_EQ(textOf("btn_task"), "采草药送给苏医生：还差 4 株") << "two are in the bag";

    game.walkTo(Vec3{-36, 0, 17});
    const Ref<MonsterBase> plant = Monster::create(HerbPlant, game.position() + Vec3{0, 0, 2.5f}, {});
    game.use(plant->object());
    game.waitForPanel(UIPanelType::Pick);
    game.tap("btn_pickall");
    game.wait(1);
    const int held = data.getItemCount(Herb);
    ASSERT_GT(held, 2);
    EXPECT_EQ(textOf("btn_task"), format("采草药送给苏医生：还差 {0} 株", 6 - held));

    game.give(Herb, 6);
    game.wait(1);
    EXPECT_EQ(textOf("btn_task"), "采草药送给苏医生：还差 0 株");
    game.screenshot("favour_herbs_counted");
}

}  // namespace
}  // namespace test
