/*
 * Drives the whole game from its launch to a running map, through taps on its panels, game events
 * and direct changes of state. The ways in build on each other: launch links the shipped set,
 * atTitle adds the boot and sign-in, and newGame and training go on to a playable map. Steps
 * advance by running frames until a condition holds, and one that does not hold in time ends in
 * fail, which throws with the scene and the open panels. The log is captured from construction on
 * and judged in the destructor.
 */
#include "support/app/playtest.h"

#include <gtest/gtest.h>

#include "app/wiring.h"
#include "engine/ui/canvas.h"
#include "support/app/process.h"
#include "support/app/screenshots.h"
#include "support/core/shipped_content.h"
#include "ui/framework/item_grid.h"
#include "ui/framework/ui_manager.h"
#include "ui/setup/option_row.h"
#include "ui/setup/record_row.h"
#include "world/creatures/monster_base.h"
#include "world/flow/game_control.h"

namespace test {

using namespace game;

namespace {

constexpr const char* MissingSound = "load audioclip fail";  // a plain message, unlike the other missing things
constexpr int MostGuideTaps = 80;                            // two to a line: one shows it whole, one goes on

bool holds(const std::string& text, const std::string& words) { return text.find(words) != std::string::npos; }

void raise(int message) { GameMessage::inst().dispatchEvent(message); }

void switchOn(const Target& toggle) {
    // Tapped only when off, since a tap on a toggle that is already on could switch it off again.
    if (!toggle.get().get<Toggle>()->isOn()) tap(toggle);
}

void chooseOption(GameOptionType type, int choice) {
    for (const Ref<PanelOption_option> row : Target("sv_op").get().getAllInChildren<PanelOption_option>()) {
        if (row->info().type != type) continue;
        // The value is checked before each tap, so with 3 titles it is checked 4 times, which
        // covers a full round from wherever the row began. A choice that never comes up ends in
        // the throw below.
        for (std::size_t taps = 0; taps <= row->info().titles.size(); ++taps) {
            if (row->OptionValue() == choice) return;
            tap(row->object().findDeep("btn_right"));
        }
    }
    throw std::runtime_error(format("option {0} has no choice {1}", type, choice));
}

}  // namespace

// The capture is created in the initialiser list, so whatever wireUp logs is judged as well.
Playtest::Playtest() : log_(std::make_unique<LogCapture>()) { wireUp(); }

Playtest::~Playtest() {
    // A Playtest that has been moved from holds no log; only the one that owns it at the end
    // reports.
    if (!log_) return;
    std::vector<std::string> faults = log_->failures();
    std::ranges::copy(log_->texts(LogType::Warning), std::back_inserter(faults));
    std::ranges::copy_if(log_->texts(LogType::Log), std::back_inserter(faults),
                         [](const std::string& text) { return holds(text, MissingSound); });

    // A set, so that a message repeated at every frame is reported once.
    std::set<std::string> unexpected;
    for (const std::string& fault : faults) {
        // Binding the fault as the first argument makes this holds(fault, words): an expected
        // entry excuses every message that contains it.
        if (std::ranges::none_of(expected_, std::bind_front(holds, fault))) unexpected.insert(fault);
    }
    if (unexpected.empty()) return;
    ADD_FAILURE() << "The log holds:\n  " << join(std::vector(unexpected.begin(), unexpected.end()), "\n  ");
}

Playtest Playtest::firstLaunch() {
    Playtest game;
    game::launch();
    runFrames(2);
    return game;
}

Playtest Playtest::launch() {
    linkShippedSet();
    return firstLaunch();
}

Playtest Playtest::atTitle() {
    Playtest game = launch();
    game.waitForBoot();
    game.signIn();
    return game;
}

Playtest Playtest::newGame(const NewGame& choices) {
    Playtest game = atTitle();
    game.startNewGame(choices);
    return game;
}

Playtest Playtest::training() {
    Playtest game = atTitle();
    game.startTraining();
    return game;
}

void Playtest::waitForBoot() {
    waitFor("the end of the splash", [] { return Scenes::activeName() != "splash"; });
    // The update works on other threads. Its frames take no game time, so the run does not depend on how many it needs.
    const bool updated = eventually([] {
        runFrame(0);
        return Scenes::activeName() == "start";
    });
    if (!updated) fail("the update did not end");
    waitForPanel(UIPanelType::ClickEnterGameOrbi);
}

void Playtest::signIn() {
    // When the button is not on view there is nothing to agree to, and the wait for the title
    // follows directly.
    if (isOpen(UIPanelType::ClickEnterGameOrbi) && isShown("btn_entergame")) {
        switchOn("toggle_agree");
        tap("btn_entergame");
    }
    waitForPanel(UIPanelType::Start);
    runFrames();
    if (const Ref<UIPanelBase> begin = UIManager::inst().findOpen(UIPanelType::Begin)) tap(begin->child("btn_close"));
}

void Playtest::startNewGame(const NewGame& choices) {
    tap("btn_newgame");
    // The offer does not have to come up; when it does, it is turned down so that the new-game
    // panel can follow.
    if (const Ref<UIPanelBase> offer = UIManager::inst().findOpen(UIPanelType::ConfirmEx)) {
        tap(offer->child("btn_cancel"));
    }
    waitForPanel(UIPanelType::Option);
    choose(choices);
    tap("btn_start");
    waitForMap();
    if (choices.readTheGuide) readGuide();
}

void Playtest::choose(const NewGame& choices) {
    for (const auto& [type, choice] : choices.options) chooseOption(type, choice);
    if (!choices.people) tap("btn_npc_left");
    if (!choices.merchants) tap("btn_merchant_left");
    if (choices.job != 0) {
        tap("tab_page2");
        const Target job = format("sv_job/{0}/toggle_job", choices.job);
        switchOn(job);
        // The state is read again because the tap may not have taken; otherwise the test would go
        // on with another job.
        if (!job.get().get<Toggle>()->isOn()) fail(format("job {0} cannot be chosen", choices.job));
    }
    // Map 0 stands for no choice, so the panel's own start point is kept.
    if (choices.map == 0) return;
    tap("tab_page3");
    switchOn(format("img_startpoint/{0}", choices.map));
}

void Playtest::startTraining() {
    tap("btn_newtrain");
    waitForMap();
    readGuide();
}

void Playtest::continueGame(int slot) {
    startContinuing(slot);
    waitForMap();
}

void Playtest::startContinuing(int slot) {
    if (slot == GameData::TrainingSlot) {
        tap("btn_continuetrain");
    } else {
        tap("btn_continuegame");
        waitForPanel(UIPanelType::RecordSelect);
        const Ref<UIPanelBase> slots = UIManager::inst().findOpen(UIPanelType::RecordSelect);
        for (const Ref<RecordRow> row : slots->object().getAllInChildren<RecordRow>()) {
            if (row->record().index == slot && !row->isSelected()) tap(row->object());
        }
        tap(slots->child("btn_ok"));
    }
}

void Playtest::waitForMap() {
    // When travelling between maps, the old scene's name also starts with "map". These frames let
    // the change begin, so that the wait below is not met by the map being left.
    runFrames(2);
    waitFor("the map", [this] { return Scenes::activeName().starts_with("map") && !isOpen(UIPanelType::Load); });
    waitFor("the player's arrival", [this] {
        return !GameControl::IsMapLoading && !GameData::inst().playerData.isnew && !isOpen(UIPanelType::SceneEnterHole);
    });
    wait(0.2f);
}

void Playtest::save() {
    bool saved = false;
    // The listener writes to a local by reference, so it has to be removed before this method
    // returns. Registering it under this lets the removal below find it.
    GameMessage::inst().addEventListener(GameMessage::EventSaveGameOK, this,
                                         [&](int, const EventData&) { saved = true; });
    raise(GameMessage::EventSaveGame);
    runFrames(3);
    GameMessage::inst().removeAllEventWithListener(this);
    if (!saved) fail("the game was not saved");
}

void Playtest::quitToTitle() {
    raise(GameMessage::EventRestart);
    waitForPanel(UIPanelType::Start);
}

void Playtest::saveAndContinue() {
    save();
    // Read before the return to the title, while the current game is still the one just saved.
    const int slot = GameData::inst().curRecordIndex;
    quitToTitle();
    continueGame(slot);
}

void Playtest::travelTo(int map) {
    GameMessage::inst().dispatchEvent(GameMessage::EventChangeMap, map, 0);
    waitForMap();
}

ItemPtr Playtest::give(int itemdef, int count) {
    GameData::inst().addItem(itemdef, count, false);
    runFrames();
    // Looked up by definition after the frames have run, so the caller gets the stack as the bag
    // holds it, which may have been there before.
    const ItemPtr stack = GameData::inst().getItemDataByDef(itemdef);
    if (!stack) fail(format("there is no item {0}", itemdef));
    return stack;
}

void Playtest::skipMinutes(int minutes) {
    GameData& game = GameData::inst();
    // The end is reckoned once from the starting clock. Each turn updates the rules, then puts
    // back the hunger and thirst from before the step, so a long skip does not starve the player.
    // A step that leaves the clock unmoved throws, as the loop would otherwise never end.
    for (const int end = game.getGameTime() + minutes; game.getGameTime() < end;) {
        const int before = game.getGameTime(), hunger = game.playerData.hunger, thirst = game.playerData.thirsty;
        game.update(1);
        game.playerData.hunger = hunger;
        game.playerData.thirsty = thirst;
        if (game.getGameTime() == before) fail("the clock stands still");
    }
    runFrames();
}

void Playtest::skipToHour(int hour) {
    if (GameData::inst().getGameTimeHour() == hour) return;
    // Adding a day keeps the difference positive when the hour has passed, and the remainder drops
    // that day when it has not. With a day of 1440 minutes, going to hour 6 from 22:30 gives 360 -
    // 1350 + 1440 = 450; from 04:00 it gives 1560, reduced to 120.
    skipMinutes((hour * MinutesPerHour - GameData::inst().getGameTimeMin() + MinutesPerDay) % MinutesPerDay);
}

void Playtest::clearCreatures() {
    GameControl::existing()->mMonMng.clear();
    MonsterBase::destroyAll();
    runFrames();
}

void Playtest::chooseView(bool far) {
    tap("btn_setup");
    tap(far ? "toggle_high" : "toggle_low");
    tap("btn_return");
}

void Playtest::tapSlot(const Target& list, int itemdef) {
    for (const Ref<GridComponent> slot : list.get().getAllInChildren<GridComponent>()) {
        if (slot->Data && slot->Data->def == itemdef) return tap(slot->object());
    }
    fail(format("{0} has no slot with item {1}", list.get().name(), itemdef));
}

void Playtest::readGuide() {
    runFrames();
    // The panel is looked up afresh at each turn, so the loop ends once the guide has closed,
    // however many lines it had.
    for (int taps = 0; const Ref<UIPanelBase> guide = UIManager::inst().findOpen(UIPanelType::Guide); ++taps) {
        if (taps == MostGuideTaps) fail("the guide does not stop talking");
        // A reader taps the radio's "tap to go on", which lights once he can go on: to see a line whole, or to go on.
        const Area more = Rect::of(*guide->object().findDeep("more")).screenArea();
        // Half a height in from the right edge, at mid-height: an area from x 100 to 400 that is
        // 40 high is tapped at x 380.
        tapAt({more.max.x - more.size().y / 2, more.center().y});
        waitUntilTheGuideIsRead();
    }
}

void Playtest::waitUntilTheGuideIsRead() {
    const Ref<UIPanelBase> guide = UIManager::inst().findOpen(UIPanelType::Guide);
    if (!guide) return;
    const Ref<Object> more = guide->object().findDeep("more");
    // "Tap to go on" is faint until the line has been up whole for a reader's time.
    waitFor("the radio's line to be read", [&] {
        const Ref<CanvasGroup> faint = more ? more->get<CanvasGroup>() : Ref<CanvasGroup>();
        // The guide can vanish during the wait, so the null test comes before anything is read
        // from it. Without a "more" object or its CanvasGroup, only the guide's closing ends the
        // wait.
        return !guide || guide->Exiting || !guide->object().isActive() || (faint && faint->alpha() >= 1);
    });
}

bool Playtest::isOpen(UIPanelType panel) const { return UIManager::inst().isOpen(panel); }

std::vector<std::string> Playtest::taskTitles() {
    tap("btn_task");
    waitForPanel(UIPanelType::Actor);
    wait(0.5f);  // the list fills one row a frame
    const Ref<UIPanelBase> panel = UIManager::inst().findOpen(UIPanelType::Actor);
    std::vector<std::string> titles;
    for (Ref<Object> row : panel->object().findDeep("tasklist")->findDeep("Content")->children()) {
        // Inactive rows are not on view, so their titles do not count.
        if (row->isActive()) titles.push_back(textOf(*row->findDeep("txt_title")));
    }
    tap(panel->child("btn_return"));
    return titles;
}

void Playtest::waitForPanel(UIPanelType panel, float seconds) {
    const auto open = [=, this] { return isOpen(panel); };
    waitFor(format("the panel {0}", panelName(panel)), open, seconds);
    runFrames();
}

bool Playtest::shows(const std::string& keyOrWords) const {
    // Starts as the argument itself, so that words which are no key are searched for as they
    // stand.
    std::string words = keyOrWords;
    GameConfig::getString(keyOrWords, words);
    // A no-break space reads as a space.
    const auto asRead = [](std::string text) {
        // The no-break space takes two bytes in UTF-8, hence the length of 2.
        for (std::size_t at; (at = text.find("\u00a0")) != std::string::npos;) text.replace(at, 2, " ");
        return text;
    };
    return std::ranges::any_of(shownTexts(), [&](const std::string& text) { return holds(asRead(text), words); });
}

void Playtest::waitFor(const std::string& what, const std::function<bool()>& done, float seconds) {
    if (!runUntil(done, seconds)) fail("waited in vain for " + what);
}

void Playtest::screenshot(const std::string& name) {
    // These failures do not stop the test, so the picture is still saved when texts are at fault.
    for (const std::string& fault : textFaults()) ADD_FAILURE() << name << ": " << fault;
    saveScreenshot(name);
}

void Playtest::fail(const std::string& why) const {
    std::string panels;
    for (const Ref<UIPanelBase> panel : UIManager::inst().showingPanels()) {
        if (panel) panels += format(" {0}", panelName(panel->PanelType));
    }
    // Throwing, rather than recording a failure, keeps the steps after a failed one from running
    // on a screen they do not expect.
    throw std::runtime_error(format("{0} (scene {1}; open panels:{2})", why, Scenes::activeName(), panels));
}

}  // namespace test
