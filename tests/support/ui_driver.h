#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ui.h"

/// Works the interface as a player does, through pointer events on the stepped clock. Whatever a player could
/// not do (the control is missing, hidden, covered or off screen) throws, with the reason, and so fails the test.
namespace test {

/// An interface object, or its name. "a/b" is a "b" at any depth below an "a". Of several with that name,
/// the frontmost one that is shown counts.
class Target {
public:
    Target(const char* name) : name_(name) {}
    Target(std::string name) : name_(std::move(name)) {}
    Target(engine::Ref<engine::Object> object) : object_(object) {}
    Target(engine::Object& object) : object_(object) {}

    /// Empty when there is none.
    engine::Ref<engine::Object> find() const;
    /// Throws when there is none.
    engine::Object& get() const;

private:
    std::string name_;
    engine::Ref<engine::Object> object_;
};

/// Active, not faded out, and at least partly on the screen and inside its masks.
bool isShown(const Target& target);
/// Shown, and a finger on it would reach it.
bool canTap(const Target& target);
/// Of the input field on it, or else of the first active text on or below it.
std::string textOf(const Target& target);
/// Every text that is shown, back to front.
std::vector<std::string> shownTexts();
/// One line for each shown text that overflows its rectangle, is a raw "s_" key or has a character that the font lacks.
std::vector<std::string> textFaults();

/// A finger on the screen, lifted at the latest when it goes out of scope. Several may be down at once.
/// Each step runs at least one frame.
class Finger {
public:
    explicit Finger(const Target& target);
    explicit Finger(engine::Vec2 screenPoint);
    Finger(const Finger&) = delete;
    Finger& operator=(const Finger&) = delete;
    ~Finger();

    engine::Vec2 position() const { return position_; }
    void moveTo(engine::Vec2 screenPoint, int frames = 4);
    void moveTo(const Target& target, int frames = 4);
    /// In canvas units.
    void moveBy(engine::Vec2 units, int frames = 4);
    void lift();

    /// When set, is told of each screen point that a finger is about to come down on.
    static inline std::function<void(engine::Vec2)> witness;

private:
    int id_;
    engine::Vec2 position_;
    bool down_ = true;
};

/// Scrolls to it if need be, presses, lifts, and runs a further frame so that what the tap opened is set up.
void tap(const Target& target);
void tapAt(engine::Vec2 screenPoint);
void hold(const Target& target, float seconds);
/// In canvas units. The finger rests before it lifts, so a list does not fly on.
void drag(const Target& target, engine::Vec2 units);
/// Turns the wheel over the list that holds it until it is in view.
void scrollTo(const Target& target);

/// Holds the keyboard axes, then lets go.
void holdKeys(engine::Vec2 axes, float seconds);
/// Into the input field that has the focus.
void type(const std::string& text);
void pressKey(engine::EditKey key);

}  // namespace test
