#pragma once

#include <array>
#include <map>
#include <optional>

#include "soak/dice.h"
#include "support/app/playtest.h"

namespace test {

/// Plays the shipped game at random, with several fingers and the keys at once. The same seed gives the same run.
/// It logs all that it does, so HOLDOUT_VERBOSE=1 shows what led to a fault.
class Monkey {
public:
    /// Boots the game as far as the enter-game panel.
    explicit Monkey(int seed);

    /// For at least that many frames. Throws when the player cannot go on or has left the world.
    void play(int frames);

    int frames() const { return frames_; }
    /// How often each panel opened.
    const std::map<game::UIPanelType, int>& panels() const { return panels_; }
    /// One line: the frames, a digest of all that was done and of where the player went, the maps and the panels.
    std::string report() const;

private:
    /// A finger on its way. It reaches `to` after `travel` frames and lifts after `frames`.
    struct Stroke {
        engine::Vec2 from, to;
        int travel = 1, frames = 1, age = 0;
    };
    struct Spot {
        engine::Ref<engine::Object> control;
        engine::Vec2 point;
    };

    using Places = std::map<game::OperationIconType, std::vector<engine::Vec3>>;

    // Frames, fingers and keys: monkey.cpp.

    void run(int frames);
    void moveFingers();
    void observe();
    void note(const std::string& deed);
    void act();
    void touchAControl();
    void begin(Stroke stroke);
    void letGo();
    /// False when a finger would not reach it.
    bool tap(const Target& target);
    void pushStick(engine::Vec2 direction, int frames);
    engine::Vec2 anyDirection();
    std::optional<Spot> chooseControl(const std::vector<engine::Ref<engine::Object>>& roots);
    std::optional<engine::Vec2> reach(engine::Object& control);

    // What would take a player hours: monkey_short_cuts.cpp.

    void takeShortCut();
    void shedLoad();
    game::ItemPtr give(int item, int count);
    game::ItemPtr giveOfKind(game::EnumItemType kind);
    void giveItems();
    void build();
    void equipFor(game::OperationIconType kind);
    void takeAGun();
    void followTheStory();
    /// Picks a kind first, so that the only well is as likely as one of fifty crates.
    void visit(const Places& places);
    void visitObject();
    void visitLiveThing();
    void visitCreature();
    bool standBeside(engine::Vec3 place);
    void operate();
    void skipTime();
    void changeMap();

    // Whether the game can go on: monkey_way_on.cpp.

    /// A map is being played, whatever is open over it.
    bool isOnAMap() const;
    /// The topmost panel that keeps the player from playing, if there is one.
    engine::Ref<engine::Object> panelInTheWay() const;
    bool isPlaying() const;
    void expectAWayOn();
    void tryToClose(engine::Object& panel);
    /// Why the player does not get anywhere; empty when he does.
    std::string tryToWalk();

    Playtest game_;
    Dice dice_;
    int frames_ = 0;
    std::array<std::optional<Stroke>, 3> fingers_;
    int keyFrames_ = 0;
    std::map<std::string, int> touches_;  ///< by the control's name
    std::vector<game::UIPanelType> open_;
    std::map<game::UIPanelType, int> panels_;
    std::set<int> maps_;
    std::size_t digest_ = 0;
};

}  // namespace test
