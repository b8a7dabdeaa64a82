/*
 * Finds interface objects by name, works out a screen point where a press reaches them, and feeds
 * touches, wheel turns and keys to Input, running frames so that the engine reacts before the
 * caller goes on. Presses on a Target go through pointOn(), which waits, scrolls and throws when
 * no point will do. A Finger then holds the press from its constructor until lift(). Names are
 * looked up afresh on each use, so a Target may be made before its object exists.
 */
#include "support/ui_driver.h"

#include <fmt/format.h>

#include <set>
#include <stdexcept>

#include "engine/runtime/application.h"
#include "engine/ui/font.h"
#include "support/frames.h"

using namespace engine;

namespace test {

namespace {

// The ids in use. A new Finger takes the lowest free one and lift() gives it back.
std::set<int> fingersDown;

[[noreturn]] void fail(const Object& object, std::string_view reason) {
    throw std::runtime_error(fmt::format("\"{}\" {}", object.path(), reason));
}

bool isFadedOut(Object& object) {
    for (Ref<Object> above = object; above; above = above->parent()) {
        // Alphas are not multiplied along the way: one group at 0 hides the object, while several
        // faint ones do not.
        if (Ref<CanvasGroup> group = above->get<CanvasGroup>(); group && group->alpha() <= 0) return true;
    }
    return false;
}

/// The part of the object's rectangle that the screen and its masks let through.
Area visibleArea(Object& object) {
    Area area = Rect::of(object).screenArea().within({{0, 0}, Application::screenSize()});
    // Starts at the parent, so a mask on the object itself does not cut its own area.
    for (Ref<Object> above = object.parent(); above; above = above->parent()) {
        if (above->get<Mask>()) area = area.within(Rect::of(*above).screenArea());
    }
    return area;
}

bool shown(Object& object) { return object.isActive() && !isFadedOut(object) && !visibleArea(object).isEmpty(); }

/// A point where a press reaches the object: its middle if that will do, as it may be a backdrop behind a window.
std::optional<Vec2> reachablePoint(Object& object) {
    if (!shown(object)) return {};
    const Area area = visibleArea(object);
    // The object that takes a press meant for this one, which need not be the object itself.
    const Ref<Object> meant = pressReceiver(object);
    const bool isControl = meant == Ref<Object>(object);
    // The first pass wants a point whose press goes to that same receiver. The second is for
    // objects that are no control themselves, and is content with a point that hits something
    // inside them.
    for (bool exact : {true, false}) {
        // Middle first, then the quarters, then close to the edges. For an area of 200 by 100 at
        // the origin the first points are (100, 50), (50, 50), (150, 50), (4, 50) and (196, 50).
        for (float y : {0.5f, 0.25f, 0.75f, 0.02f, 0.98f}) {
            for (float x : {0.5f, 0.25f, 0.75f, 0.02f, 0.98f}) {
                const Vec2 point = area.min + area.size() * Vec2(x, y);
                const Ref<Object> hit = interfaceAt(point), receiver = pressReceiver(hit);
                if (exact && meant && receiver == meant) return point;
                if (!exact && !isControl && hit && hit->isInside(object)) return point;
            }
        }
    }
    return {};
}

bool inAGroupThatTakesTaps(Object& object) {
    for (Ref<Object> above = object; above; above = above->parent()) {
        if (Ref<CanvasGroup> group = above->get<CanvasGroup>(); group && !group->interactable) return false;
    }
    return true;
}

Vec2 pointOn(const Target& target) {
    // In seconds of game time, spent in steps of three frames. When it runs out, the search for a
    // point goes ahead all the same.
    constexpr float Longest = 2;
    Object& object = target.get();
    if (!object.isActive() || isFadedOut(object)) fail(object, "is hidden");
    // Controls that come back to sight, as after the radio, take no tap for a moment: he waits until they do.
    for (float waited = 0; !inAGroupThatTakesTaps(object) && waited < Longest; waited += 0.05f) runSeconds(0.05f);
    // Must come before the check below, as a row further down a list is cut off by the mask until
    // it is scrolled to.
    scrollTo(object);
    if (!shown(object)) fail(object, "is off screen");
    if (const std::optional<Vec2> point = reachablePoint(object)) return *point;
    // No point was reachable, so whatever lies over the middle is named in the error.
    const Ref<Object> cover = interfaceAt(visibleArea(object).center());
    fail(object, cover ? fmt::format("is covered by \"{}\"", cover->path()) : "takes no pointer");
}

// Walks depth first and drops a leading name once it is met, for the objects below it alone. The
// last name is kept, so for "a/b" a "b" inside another "b" is found too.
void collect(Object& object, std::span<const std::string> names, std::vector<Ref<Object>>& found) {
    if (object.name() == names.front()) {
        if (names.size() == 1) found.push_back(object);
        if (names.size() > 1) names = names.subspan(1);
    }
    for (Object* child : object.childrenView()) collect(*child, names, found);
}

std::vector<Ref<Text>> textsOnScreen() {
    updateLayout();
    std::vector<Ref<Text>> texts;
    for (Canvas* canvas : Canvas::all()) {
        for (Ref<Text> text : canvas->object().getAllInChildren<Text>()) {
            if (text->isLive() && !text->text().empty() && !isFadedOut(text->object())) texts.push_back(text);
        }
    }
    return texts;
}

}  // namespace

Ref<Object> Target::find() const {
    if (name_.empty()) return object_;
    updateLayout();
    std::vector<Ref<Object>> found;
    for (Canvas* canvas : Canvas::all()) collect(canvas->object(), split(name_, '/'), found);

    Ref<Object> best;
    int bestRank = 0;
    for (Ref<Object> object : found) {
        // 0 is inactive, 1 active but out of sight, 2 shown. Equal ranks replace the earlier find,
        // so of the ranks 2, 1, 2 the third object wins.
        const int rank = object->isActive() + shown(*object);
        if (rank < bestRank) continue;
        best = object;
        bestRank = rank;
    }
    return best;
}

Object& Target::get() const {
    if (Ref<Object> object = find()) return *object;
    throw std::runtime_error(fmt::format("there is no \"{}\" in the interface", name_));
}

bool isShown(const Target& target) {
    const Ref<Object> object = target.find();
    return object && shown(*object);
}

bool canTap(const Target& target) {
    const Ref<Object> object = target.find();
    return object && reachablePoint(*object);
}

std::string textOf(const Target& target) {
    Object& object = target.get();
    if (Ref<InputField> field = object.get<InputField>()) return field->text();
    if (Ref<Text> text = object.getInChildren<Text>()) return text->shownText();
    fail(object, "has no text");
}

std::vector<std::string> shownTexts() {
    std::vector<std::string> texts;
    for (Ref<Text> text : textsOnScreen()) {
        // textsOnScreen() leaves out hidden and faded texts but does not look at the visible area;
        // that is checked here.
        if (shown(text->object())) texts.push_back(text->shownText());
    }
    return texts;
}

std::vector<std::string> textFaults() {
    std::vector<std::string> faults;
    // Texts that are scrolled away or cut off by a mask are examined as well.
    for (Ref<Text> text : textsOnScreen()) {
        auto report = [&](std::string_view fault) {
            faults.push_back(fmt::format("{}: \"{}\" {}", text->object().path(), text->text(), fault));
        };
        // Typed text may be longer than its field, so that is no fault.
        if (text->overflows() && !text->object().getInParents<InputField>()) report("overflows");
        if (toLower(text->text()).starts_with("s_")) report("is a raw key");
        // The painter makes up the Celsius sign from two others.
        const auto isUnseen = [](char32_t c) { return c > ' ' && c != U'℃' && !Font::has(c); };
        if (std::ranges::any_of(decodeUtf8(text->text()), isUnseen)) report("has a character that the font lacks");
    }
    return faults;
}

Finger::Finger(const Target& target) : Finger(pointOn(target)) {}

// With the ids 0 and 2 down, the new finger gets 1. The frame at the end lets the press be handled
// before the caller moves or lifts it.
Finger::Finger(Vec2 screenPoint) : id_(0), position_(screenPoint) {
    while (!fingersDown.insert(id_).second) ++id_;
    if (witness) witness(position_);
    Input::touch({id_, Touch::Down, position_});
    runFrames();
}

Finger::~Finger() { lift(); }

void Finger::moveTo(Vec2 screenPoint, int frames) {
    const Vec2 from = position_;
    for (int frame = 1; frame <= frames; ++frame) {
        // Measured from the start each time, so errors do not add up: 100 pixels in 4 frames pass
        // 25, 50, 75 and 100.
        position_ = mix(from, screenPoint, float(frame) / float(frames));
        Input::touch({id_, Touch::Move, position_});
        runFrames();
    }
}

// Aims at the middle of what is visible, without scrolling to the target or checking that it is
// reachable.
void Finger::moveTo(const Target& target, int frames) { moveTo(visibleArea(target.get()).center(), frames); }

void Finger::moveBy(Vec2 units, int frames) {
    // Input works in screen points, so at a scale factor of 2 a move by 10 units covers 20 of
    // them.
    moveTo(position_ + units * (Canvas::all().empty() ? 1 : Canvas::all().front()->scaleFactor()), frames);
}

void Finger::lift() {
    // Lets the destructor follow an explicit lift() without sending a second Up.
    if (!std::exchange(down_, false)) return;
    fingersDown.erase(id_);
    Input::touch({id_, Touch::Up, position_});
    runFrames();
}

void tap(const Target& target) { tapAt(pointOn(target)); }

void tapAt(Vec2 screenPoint) {
    // Three frames in all: one for the press, one for the lift and one after it.
    Finger(screenPoint).lift();
    runFrames();
}

void hold(const Target& target, float seconds) {
    // Going out of scope lifts the finger, after the time has run.
    const Finger finger(target);
    runSeconds(seconds);
}

void drag(const Target& target, Vec2 units) {
    Finger finger(target);
    finger.moveBy(units, 8);
    runSeconds(0.25f);
}

void scrollTo(const Target& target) {
    updateLayout();
    const Ref<Object> object = target.get();
    // The search starts above the object, so a target that is itself a list is scrolled by the
    // list around it.
    const Ref<ScrollView> view = object->parent() ? object->parent()->getInParents<ScrollView>() : nullptr;
    if (!view || !view->content() || !object->isInside(view->content())) return;

    constexpr int MostTurns = 1000;
    for (int turn = 0; turn < MostTurns; ++turn) {
        const Area window = Rect::of(*view->content()->parent()).screenArea();
        const Vec2 middle = Rect::of(*object).screenArea().center();
        // It is enough that the object's middle lies inside the window by a margin of 2; its edges
        // may still be cut off.
        if (window.grown(-2).contains(middle)) return;
        const Vec2 away = (middle - window.center()) / window.size();
        // Distance in window sizes along the axis that is further off, with the sign turned for
        // sideways lists.
        const float screens = std::abs(away.y) >= std::abs(away.x) ? away.y : -away.x;
        // Far away it turns by half the distance, near by at a steady half: 8 windows give 4, and
        // 2 give 0.5.
        Input::wheel(window.center(), std::abs(screens) > 3 ? screens / 2 : std::copysign(0.5f, screens));
        runFrames();
        // The turn moved nothing, so the list is at its end or does not scroll, and more turns
        // would not help.
        if (Rect::of(*object).screenArea().center() == middle) return;
    }
}

void holdKeys(Vec2 axes, float seconds) {
    Input::setAxes(axes);
    runSeconds(seconds);
    // The axes stay as set until they are put back, and the frame lets the game see the release.
    Input::setAxes({});
    runFrames();
}

void type(const std::string& text) {
    if (!Input::wantsText()) throw std::runtime_error("no input field has the focus");
    Input::typeText(text);
    runFrames();
}

void pressKey(EditKey key) {
    Input::pressEditKey(key);
    runFrames();
}

}  // namespace test
