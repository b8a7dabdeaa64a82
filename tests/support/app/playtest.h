#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/state/game_data.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/ui_driver.h"
#include "ui/framework/ui_panel_type.h"

namespace game {
class PlayerControl;
}

namespace test {

struct Destination;

inline float distanceOnGround(engine::Vec3 a, engine::Vec3 b) { return glm::length(engine::flat(a - b)); }

/// What is chosen on the new-game panel. Whatever is unsaid stays as the panel offers it.
struct NewGame {
    int map = 0;                                    ///< a start map
    int job = 0;                                    ///< a row of the job table
    std::map<game::GameOptionType, int> options{};  ///< the number of the choice, from 0
    bool people = true, merchants = true;
    bool readTheGuide = true;  ///< its opening words, which take a reader's time
};

/// The shipped game on the stepped clock, played through real pointer events. One to a process.
///
///     Playtest game = Playtest::newGame({.map = 1});
///     game.give(Apple, 3);
///     game.use(Chest);
///     game.tapSlot("bagitemlistview", Apple);
///     game.tap("btn_putitem");
///     game.saveAndContinue();
///
/// What a player could not do throws, with the reason. When it goes, the test fails for every error, exception or
/// warning in the log that `expectLog` did not announce; missing texts, sounds, pictures and templates are among them.
class Playtest {
public:
    // ---- Ways in

    /// At the first frame of the splash scene, with nothing installed.
    static Playtest firstLaunch();
    /// The same with the shipped set installed.
    static Playtest launch();
    static Playtest atTitle();
    /// Both end at the first playable frame after the guide's opening words have been read, unless the new game says
    /// not to read them.
    static Playtest newGame(const NewGame& choices = {});
    static Playtest training();

    Playtest(Playtest&&) = default;
    ~Playtest();

    // ---- From screen to screen

    /// Waits through the splash and the update for the enter-game panel.
    void waitForBoot();
    /// Agrees, enters, and closes the introduction over the title.
    void signIn();
    void startNewGame(const NewGame& choices = {});
    void startTraining();
    /// From the title. `GameData::TrainingSlot` continues the training.
    void continueGame(int slot);
    /// Taps as `continueGame` does, and leaves the map to load.
    void startContinuing(int slot);
    /// Until the map that is loading is built and playable.
    void waitForMap();
    /// These two ask as the save panel and the pause panel do, from wherever the player is.
    void save();
    void quitToTitle();
    void saveAndContinue();

    // ---- Moving. An `objid` is a row of the objects table, or a building's id.

    game::PlayerControl& player() const;
    engine::Vec3 position() const;

    /// By the stick, round whatever is in the way, opening doors. The height of `point` does not count.
    void walkTo(engine::Vec3 point, float within = 0.4f);
    /// Follows it when it moves.
    void walkTo(engine::Ref<engine::Object> object, float within = 1.2f);
    /// Until it is in reach.
    void walkTo(int objid);
    /// Walks towards the point as a player does, and stops where `done` first holds, asked at every frame.
    void walkUntil(engine::Vec3 point, const std::function<bool()>& done);
    /// Holds the stick toward a direction of the world, calling `everyFrame` after each frame.
    void steer(engine::Vec3 direction, float seconds, const std::function<void()>& everyFrame = {});
    /// Holds it toward a direction of the world until `done` holds, then lets go; throws after `seconds`.
    void steerUntil(engine::Vec3 direction, const std::function<bool()>& done, float seconds = 10);

    /// Walks to it and taps its operation button.
    void use(int objid);
    /// Walks into the reach of the interaction point that it carries, such as a plant's, and taps that point's
    /// button, whatever else is in reach.
    void use(engine::Ref<engine::Object> thing);
    /// Taps the operation button of the nearest thing in reach.
    void useNearest();
    /// Walks through this map's gate to that map.
    void passGate(int map);
    /// Walks to a person of the map and reads his talk to its end, always giving the first answer.
    void talkTo(int npc);
    /// In the training, from its first words: through 老周's talk to 全部拾取 at the crate beside him.
    void emptyTheTrainingCrate();

    // ---- Short cuts, for what a test is not about

    void teleport(engine::Vec3 point);
    /// To a free place in reach of it, on its own map.
    void teleportTo(int objid);
    /// That far from a row of the objects table on its own map, at a bearing in degrees from +z, with no creature
    /// about; gives the way from the row to him.
    engine::Vec3 standOff(int objid, float degrees, float distance);
    /// To a start point of that map.
    void travelTo(int map);
    /// Answers the bag's first stack of that item.
    game::ItemPtr give(int itemdef, int count = 1);
    /// Runs the rules for that many game minutes, with no frames. The player is kept fed and watered.
    void skipMinutes(int minutes);
    /// On to the next time the clock shows that hour; nothing while it shows it already. A minute past the hour, as
    /// when the test begins a moment later, must not cost the player a whole day awake, with what it brings on.
    void skipToHour(int hour);
    /// Removes this map's creatures and spawn points.
    void clearCreatures();
    /// Takes the settings' far view (远) or the near one (近), through the settings panel.
    void chooseView(bool far);

    // ---- The interface; see ui_driver.h for holding, dragging and typing

    void tap(const Target& target) { test::tap(target); }
    /// The first slot below `list` that shows that item.
    void tapSlot(const Target& list, int itemdef);
    /// Taps through the guide's lines until its panel has closed. Does nothing when it is not open.
    void readGuide();
    /// Waits until the guide's line is typed whole and has been up for a reader's time, when a tap moves it on: until
    /// "tap to go on" lights.
    void waitUntilTheGuideIsRead();
    bool isOpen(game::UIPanelType panel) const;
    /// The titles of the task list, as it shows them when opened by the task button, which it closes again.
    std::vector<std::string> taskTitles();
    void waitForPanel(game::UIPanelType panel, float seconds = 10);
    /// Whether a text on the screen holds that key's text, or else the words themselves; a no-break space in a text
    /// reads as a space.
    bool shows(const std::string& keyOrWords) const;

    // ---- Time and checks

    void wait(float seconds) { runSeconds(seconds); }
    /// Throws, naming `what`, when it has not come to hold in that much game time.
    void waitFor(const std::string& what, const std::function<bool()>& done, float seconds = 10);
    /// Fails the test for any `textFaults`, and saves the picture when screenshots are asked for.
    void screenshot(const std::string& name);
    /// Log messages that hold these words are no failure.
    void expectLog(std::string words) { expected_.push_back(std::move(words)); }
    const LogCapture& log() const { return *log_; }

private:
    Playtest();

    [[noreturn]] void fail(const std::string& why) const;
    void choose(const NewGame& choices);
    void walk(const std::function<Destination()>& destination, const std::function<bool()>& arrived);
    void tapOperation(int index);

    std::unique_ptr<LogCapture> log_;
    std::vector<std::string> expected_;
};

}  // namespace test
