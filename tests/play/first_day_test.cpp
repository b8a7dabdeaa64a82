/*
 * Plays one unbroken game in a single test, from the first launch, through a day at the camp and a
 * night in the woods, to a save that is read back in. Each step takes the running Playtest and
 * starts from whatever the step before left on the screen, on the clock and on the player, so the
 * steps can't be reordered or run alone. They act through taps, the stick and a few direct writes
 * to the shared GameData, then check the result in that same data, in the scene's light, camera
 * and sound, or on the screen.
 */
#include <gtest/gtest.h>

#include "core/state/rule_helpers.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "foundation/audio/audio_manage.h"
#include "foundation/game_message.h"
#include "foundation/resources/resources_manager.h"
#include "support/app/playtest.h"
#include "ui/framework/ui_manager.h"
#include "world/player/player_control.h"
#include "world/view/block_view_object.h"
#include "world/view/camera_control_roll.h"

namespace game {
namespace {

using namespace test;

constexpr int Camp = 1, Woods = 3;
constexpr int WoodsFire = 3001;
constexpr int Can = 1114, Jacket = 4002;
// Lodge is both a place to walk to and the middle of the room that must stay dry.
constexpr Vec3 Square{-2, 0.5f, -2}, Lodge{-2, 0.5f, 16}, OpenGround{-28, 0.5f, 8};

GameData& data() { return GameData::inst(); }
Object& rig() { return CameraControlRoll::inst()->object(); }
float sunlight() { return Scenes::findObject("Directional Light")->get<Light>()->intensity; }
bool aRoofIsHidden() { return bool(Scenes::findComponent<BlockViewObject>()); }

// A copy by value, so it still holds the old numbers after the game's own items have been replaced
// by a load.
struct Belonging {
    int def, count, wear;
    bool spoils;
};

/// All that is carried and worn.
std::vector<Belonging> belongings() {
    std::vector<Belonging> all;
    for (const auto& [serial, item] : data().playerData.items) {
        all.push_back({item->def, item->count, item->durable, item->info() && item->info()->WillPire()});
    }
    // The worn list can hold empty places, which are skipped. Worn things are marked as not
    // spoiling, so their wear has to match exactly later.
    for (const ItemPtr& item : data().playerData.eqitems) {
        if (item) all.push_back({item->def, item->count, item->durable, false});
    }
    return all;
}

/// Food ages once in every hour of play, and such an hour may end between the save and the look at the bag, or
/// while the map is built.
void expectTheSameBelongings(const std::vector<Belonging>& before) {
    // Things are compared place by place, so a load must keep their order as well as their number.
    // With an hourly rate of 3, food at 50 may come back as 47 to 53, while a tool at 50 must come
    // back as 50.
    const std::vector<Belonging> after = belongings();
    ASSERT_EQ(after.size(), before.size());
    const int anHourOfAgeing = rules::spoilageRate(data().playerData.m_season);
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].def, before[i].def);
        EXPECT_EQ(after[i].count, before[i].count) << after[i].def;
        EXPECT_LE(std::abs(after[i].wear - before[i].wear), before[i].spoils ? anHourOfAgeing : 0) << after[i].def;
    }
}

/// Where the corners of the raindrops or snowflakes are.
std::vector<Vec3> precipitation() {
    // The list holds corners, several to each drop or flake, so its size is not a count of drops.
    std::vector<EffectVertex> corners;
    rig().getInChildren<ParticleSystem>()->buildQuads(Camera::main()->object(), corners);
    std::vector<Vec3> places;
    for (const EffectVertex& corner : corners) places.push_back(corner.position);
    return places;
}

/// It lasts until the player changes maps.
void setWeather(enumWeatherType weather) {
    // The fields are written directly, so the event has to be sent by hand for its listeners to
    // learn of the change. The frames run afterwards give them time to act on it before the caller
    // looks.
    data().playerData.m_weather = weather;
    data().playerData.m_weatherEndTime = data().getGameTime() + MinutesPerDay;
    GameMessage::inst().dispatchEvent(GameMessage::EventWeatherChanged);
    runFrames();
}

void expectToHear(const std::string& sound) {
    const auto clip = ResourcesManager::LoadRes<AudioClip>(format("audio/{0}.mp3", sound));
    ASSERT_TRUE(clip) << sound;
    // Clips are matched by their bytes, so the source need not hold the same clip object as the
    // one loaded here. The clip is read only on a source that is playing.
    const auto playsIt = [&](Ref<AudioSource> source) {
        return source->isPlaying() && source->clip->bytes() == clip->bytes();
    };
    const auto channels = AudioManage::Instance().object().getAll<AudioSource>();
    EXPECT_TRUE(waitUntil([&] { return std::ranges::any_of(channels, playsIt); }, 10)) << sound;
}

/// The first new game offers the training instead; the options come after it.
void lookAtTheOptions(Playtest& game) {
    game.tap("btn_newgame");
    game.screenshot("day_training_offer");
    // The button is looked up inside the confirm panel itself, so a button of the same name
    // elsewhere can't be tapped instead.
    game.tap(UIManager::inst().findOpen(UIPanelType::ConfirmEx)->child("btn_cancel"));
    game.waitForPanel(UIPanelType::Option);
    for (const char* page : {"tab_page1", "tab_page2", "tab_page3"}) {
        game.tap(page);
        game.screenshot(format("day_options_{0}", page));
    }
    game.tap("btn_return");
    EXPECT_FALSE(game.isOpen(UIPanelType::Option));
}

void reachTheCamp(Playtest& game) {
    game.waitForBoot();
    game.tap("btn_entergame");
    // He has not agreed yet, so this first tap must be refused with a message; signing in comes
    // after.
    EXPECT_TRUE(game.shows("s_agree_fail"));
    game.screenshot("day_agreement");
    game.signIn();
    expectToHear("sound/music");
    game.screenshot("day_title");
    lookAtTheOptions(game);
    game.startNewGame({.map = Camp});
    setWeather(enumWeatherType::sunny);
    expectToHear("music/camp_day");
    game.screenshot("day_arrival");
}

void runAndRollUntilOutOfBreath(Playtest& game) {
    game.walkTo(OpenGround);
    const auto metresInASecond = [&](Vec3 direction) {
        const Vec3 from = game.position();
        game.steer(direction, 1);
        return glm::distance(from, game.position());
    };
    // Full speed is measured first, while he is fresh, as the yardstick for both the tired and the
    // rested run.
    const float running = metresInASecond(Forward);

    // The heading flips after each roll, which keeps him near the open ground. Twenty rolls
    // without tiring end this step as a failure.
    Vec3 heading = -Forward;
    for (int rolls = 0; data().isRun(); ++rolls, heading = -heading) {
        ASSERT_LT(rolls, 20);
        game.steer(heading, 0.2f);
        game.tap("btn_roll");
        EXPECT_EQ(game.player().AnimState(), EPS_ROLL);
        game.steer(heading, 0.3f);
        if (rolls == 0) game.screenshot("day_roll");
        // Until the next roll is allowed he keeps running, back towards the middle. The loop also
        // ends if he tires on the way, as the button may then never be needed again.
        while (data().isRun() && !Target("btn_roll").get().get<Button>()->isInteractable()) {
            game.steer(OpenGround - game.position(), 0.2f);
        }
    }
    // A roll still under way would carry him along and spoil the measured distance.
    game.waitFor("the end of the roll", [&] { return game.player().AnimState() != EPS_ROLL; });
    EXPECT_LT(metresInASecond(Right), running / 2);
    expectToHear("heartbeat");
    game.screenshot("day_exhausted");

    game.wait(6);
    EXPECT_NEAR(metresInASecond(-Right), running, 0.3f);
}

void turnTheCamera(Playtest& game) {
    const float home = rig().eulerAngles().y;
    Finger finger(Application::screenSize() * Vec2(0.45f, 0.7f));
    finger.moveTo(finger.position() + Vec2(200, 0), 40);
    finger.lift();
    // A drag of 200 across the screen turns the view by about 80 degrees, or 0.4 for each unit.
    EXPECT_NEAR(rig().eulerAngles().y, home + 80, 5);
    game.screenshot("day_turned");

    const Vec3 from = game.position();
    holdKeys({0, 1}, 0.5f);
    // A dot product above 0.95 keeps his path within about 18 degrees of the view, so the keys
    // must follow the turned camera and not the map.
    EXPECT_GT(glm::dot(normalized(game.position() - from), rig().forward()), 0.95f);

    game.tap("btn_resetview");
    game.wait(1.1f);
    EXPECT_NEAR(rig().eulerAngles().y, home, 0.01f);
}

void shelterFromTheRain(Playtest& game) {
    game.walkTo(Square);
    setWeather(enumWeatherType::heavyrain);
    expectToHear("weathersound/weather2");
    game.wait(3);
    EXPECT_GT(data().playerData.m_stateWater, 0);
    EXPECT_FALSE(aRoofIsHidden());
    game.screenshot("day_rain");

    game.walkTo(Lodge);
    game.wait(1);
    EXPECT_TRUE(data().indoor);
    EXPECT_TRUE(aRoofIsHidden());
    // Height is left out, so a drop at any height above the room's middle counts.
    const auto inTheRoom = [](Vec3 place) { return glm::length(flat(place - Lodge)) < 2; };
    for (enumWeatherType weather : {enumWeatherType::heavysnow, enumWeatherType::heavyrain}) {
        setWeather(weather);
        game.wait(2);
        // Without this check the next one would also pass when nothing was falling at all.
        EXPECT_GT(precipitation().size(), 400u);
        EXPECT_EQ(std::ranges::count_if(precipitation(), inTheRoom), 0);
        game.screenshot(format("day_indoors_{0}", weather));
    }

    game.walkTo(Square);
    EXPECT_FALSE(data().indoor || aRoofIsHidden());
    setWeather(enumWeatherType::sunny);
    expectToHear("music/camp_day");
}

void watchNightFall(Playtest& game) {
    const float day = sunlight();
    game.skipToHour(16);
    game.wait(4);
    game.skipToHour(17);
    game.screenshot("day_dusk_warning");
    game.wait(4);
    game.skipMinutes(26);
    // By day's light of 1.0 this accepts 0.4 to 0.6, partway through the fade that must reach
    // exactly zero at 18:00.
    EXPECT_NEAR(sunlight(), day / 2, day / 10);
    game.screenshot("day_dusk");
    game.skipToHour(18);
    game.waitFor("the warning", [&] { return game.shows("s_dangerousTimeBegin"); });
    EXPECT_EQ(sunlight(), 0);
    game.skipToHour(20);
    expectToHear("music/camp_night");
    game.screenshot("day_night");
}

void eatAndDress(Playtest& game) {
    game.tap("btn_bag");
    game.screenshot("day_bag");
    // Noted before eating: one can must go, and hunger must rise, so he can't come here already
    // full.
    const int hunger = data().playerData.hunger, cans = data().getItemCount(Can);
    game.tapSlot("grid_items", Can);
    game.screenshot("day_tips");
    game.tap("PanelItemTips/btn_eatitem");
    EXPECT_GT(data().playerData.hunger, hunger);
    EXPECT_EQ(data().getItemCount(Can), cans - 1);

    const float warmth = data().m_keepWarm;
    game.tapSlot("grid_items", Jacket);
    game.tap("PanelItemTips/btn_useitem");
    EXPECT_TRUE(data().getEquipmentItem(Jacket));
    EXPECT_GT(data().m_keepWarm, warmth);
    game.screenshot("day_dressed");
}

// Starts with the bag still open from the step before, and closes it at the end.
void spendASkillPoint(Playtest& game) {
    // Gives exactly the price of one point, so saving the skill must bring the experience down to
    // zero.
    data().setExp(GameConfig::exp2skillpoint);
    const int health = data().getMaxHP();
    game.tap("tab_skill");
    game.tap(Target("sv_skillpoint/skills").get().child(static_cast<int>(SkillType::healthy))->findDeep("btn_right"));
    game.tap("btn_skillsave");
    EXPECT_GT(data().getMaxHP(), health);
    EXPECT_EQ(data().exp(), 0);
    game.screenshot("day_skills");
    game.tap("btn_return");
}

void changeTheSettings(Playtest& game) {
    const float height = Camera::main()->object().localPosition().y;
    game.tap("btn_setup");
    // Read once the panel is open, since the clock must stand still from then until it closes.
    const int time = data().getGameTime();
    for (const char* choice : {"slider_volume", "toggle_style_1", "toggle_fps_30", "toggle_high"}) game.tap(choice);
    game.wait(2);
    EXPECT_EQ(data().getGameTime(), time);
    game.screenshot("day_settings");
    game.tap("btn_return");
    EXPECT_NEAR(AudioManage::Volume(), 0.5f, 0.05f);
    EXPECT_EQ(Application::targetFrameRate(), 30);
    EXPECT_GT(Camera::main()->object().localPosition().y, height);
}

void campInTheWoods(Playtest& game) {
    game.passGate(Woods);
    game.clearCreatures();
    setWeather(enumWeatherType::sunny);
    expectToHear("music/woods_night");
    game.screenshot("day_gate");

    game.use(WoodsFire);
    game.tap("btn_tminc");
    game.screenshot("day_fire");
    const float sleepiness = data().playerData.m_stateSleepy;
    const int bedtime = data().getGameTime();
    // Rules out a chance waking, which would cut the sleep short and fail the check of two full
    // hours.
    GameConfig::cancelSleepProbability = 0;
    game.tap("btn_sleep");
    game.wait(1.5f);
    game.screenshot("day_sleep");
    game.waitFor("waking", [&] { return !game.isOpen(UIPanelType::Sleep); });
    EXPECT_NEAR(data().getGameTime(), bedtime + 2 * MinutesPerHour, 1);
    EXPECT_LT(data().playerData.m_stateSleepy, sleepiness);

    game.use(WoodsFire);
    game.tap("btn_save");
    game.wait(0.1f);
    const int saved = data().playerData.saveGameTime;
    // Splits the saved minutes into days, hours and minutes: 1290 reads as 0 days, 21:30.
    EXPECT_EQ(textOf("txt_gametime"), format("坚守 {0} 天 {1:00}:{2:00}", saved / MinutesPerDay,
                                             saved % MinutesPerDay / MinutesPerHour, saved % MinutesPerHour));
    // Any Latin letter in a shown text fails. The cast matters because the bytes of Chinese
    // characters can be negative as plain char, which isalpha does not accept.
    for (const Ref<Text> text : Target("PanelSave").get().getAllInChildren<Text>()) {
        if (isShown(text->object())) {
            EXPECT_TRUE(
                std::ranges::none_of(text->text(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
                << "not in Chinese: " << text->text();
        }
    }
    EXPECT_NEAR(data().playerData.saveGameTime, data().getGameTime(), 1);
    game.screenshot("day_saved");
    game.tap("btn_return");
}

void leaveAndComeBack(Playtest& game) {
    // All this is noted right after the save. The walk and the extra can that follow are not in
    // it, so finding the old place and the old bag again shows that the record was read and the
    // live game was not simply kept.
    const Vec3 place = game.position();
    const auto bag = belongings();
    const int health = data().getMaxHP(), time = data().playerData.saveGameTime;
    game.steer(Right, 1);
    game.give(Can);

    game.tap("btn_setup");
    game.tap("btn_home");
    game.screenshot("day_leave");
    game.tap("btn_ok");
    game.waitForPanel(UIPanelType::Start);
    expectToHear("sound/music");
    game.tap("btn_continuegame");
    game.waitForPanel(UIPanelType::RecordSelect);
    game.screenshot("day_records");
    game.tap("btn_cancel");
    game.continueGame(1);

    EXPECT_EQ(data().playerData.map, Woods);
    EXPECT_LT(glm::distance(game.position(), place), 0.05f);
    expectTheSameBelongings(bag);
    EXPECT_EQ(data().getMaxHP(), health);
    EXPECT_NEAR(data().getGameTime(), time, 5);
    // The style and the volume chosen in the settings step must outlast the trip to the title and
    // back.
    EXPECT_EQ(data().playerData.m_gamesetup_style, 1);
    EXPECT_NEAR(AudioManage::Volume(), 0.5f, 0.05f);
    expectToHear("music/woods_night");
    game.screenshot("day_continued");
}

// A failed ASSERT inside a step returns from that step only; the later steps still run, so the
// first failure reported is the one to look at.
TEST(FirstDay, FromTheFirstLaunchToASavedGameThatGoesOn) {
    Playtest game = Playtest::firstLaunch();
    reachTheCamp(game);
    runAndRollUntilOutOfBreath(game);
    turnTheCamera(game);
    shelterFromTheRain(game);
    watchNightFall(game);
    eatAndDress(game);
    spendASkillPoint(game);
    changeTheSettings(game);
    campInTheWoods(game);
    leaveAndComeBack(game);
}

}  // namespace
}  // namespace game
