/*
 * Plays the game at random from a seed: touches, drags, the stick, keys, the wheel and typed text.
 * play calls act until its frames are used up; act picks a deed, puts a stroke on a free finger
 * and calls run, which moves the fingers, runs the game and observes it frame by frame. Deeds and
 * the player's places are folded into a digest, so two runs of one seed can be compared. The order
 * of the dice throws is therefore part of the behaviour: one throw more or less changes all that
 * follows.
 */
#include "soak/monkey.h"

#include <thread>

#include "engine/runtime/application.h"
#include "foundation/download/download_manager.h"
#include "ui/framework/ui_manager.h"
#include "world/player/player_input.h"

namespace test {

using namespace game;

namespace {

constexpr int FramesBetweenChecks = 1200;
constexpr float LowestGround = -5;
// Input that number fields and text formatting may stumble over: below zero, too large for 32
// bits, not ASCII, a placeholder, a tag, a lone space.
constexpr std::array TypedTexts{"7", "-1", "99999999999", "坚守", "{0}", "<b>", " "};

/// Other threads take as long as they take, so the game's clock stands still for them.
void stopTheClockWhile(const std::function<bool()>& busy) {
    for (int frames = 0; busy(); ++frames) {
        if (frames == 100'000) throw std::runtime_error("a transfer does not end");
        // A frame of no length lets the game notice the end of the work without its own time
        // moving on. With a millisecond's sleep each, the limit is at least 100 seconds.
        runFrame(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool isDownloading() { return DownloadManager::existing() && DownloadManager::existing()->GetStatus().isDownloading; }

void collectControls(Object& object, std::map<std::string, std::vector<Ref<Object>>>& byName) {
    if (!object.isActive()) return;
    // Only an object that receives its own press counts. A label whose press goes to the button
    // around it is left out, and an inactive object hides all below it.
    if (pressReceiver(object).get() == &object) byName[object.name()].push_back(object);
    for (Object* child : object.childrenView()) collectControls(*child, byName);
}

}  // namespace

Monkey::Monkey(int seed) : game_(Playtest::launch()), dice_(seed) {
    game_.waitFor("the end of the splash", [] { return Scenes::activeName() != "splash"; });
    stopTheClockWhile([] { return Scenes::activeName() != "start"; });
    // Seeded only after loading, since the number of frames spent there depends on the machine.
    Random::seed(seed);
}

void Monkey::play(int frames) {
    while (frames_ < frames) {
        // The gap between checks is 1200 frames on average. A deed runs several frames, so play
        // may end a little past the number asked for.
        const int check = std::min(frames, frames_ + dice_.between(1, 2 * FramesBetweenChecks));
        while (frames_ < check) act();
        expectAWayOn();
    }
}

std::string Monkey::report() const {
    std::string line = fmt::format("frames {} digest {:x} maps", frames_, digest_);
    for (int map : maps_) line += format(" {0}", map);
    line += format(" panels {0}", panels_.size());
    for (const auto& [type, count] : panels_) line += format(" {0}={1}", panelName(type), count);
    return line;
}

void Monkey::run(int frames) {
    while (frames-- > 0) {
        moveFingers();
        // Lets go of the keys when the count reaches zero; below zero it has no further effect.
        if (--keyFrames_ == 0) Input::setAxes({});
        runFrames();
        ++frames_;
        // Comes before observe, so a download takes no counted frames and the digest does not
        // depend on its speed.
        stopTheClockWhile(isDownloading);
        observe();
    }
}

void Monkey::moveFingers() {
    for (int id = 0; id < std::ssize(fingers_); ++id) {
        std::optional<Stroke>& stroke = fingers_[id];
        if (!stroke) continue;
        // With travel 2 and frames 3 the finger goes down at age 0, is halfway at age 1, arrives
        // at age 2 and lifts at age 3. With frames 0 it goes down and lifts within one frame.
        const int age = stroke->age++;
        const Vec2 point = mix(stroke->from, stroke->to, std::min(1.0f, float(age) / float(stroke->travel)));
        if (age == 0) Input::touch({id, Touch::Down, point});
        if (age > 0 && age <= stroke->travel && stroke->to != stroke->from) Input::touch({id, Touch::Move, point});
        if (age < stroke->frames) continue;
        Input::touch({id, Touch::Up, point});
        stroke.reset();
    }
}

void Monkey::observe() {
    std::vector<UIPanelType> open;
    for (const Ref<UIPanelBase>& panel : UIManager::inst().showingPanels()) {
        if (!panel) continue;
        open.push_back(panel->PanelType);
        // Compared with the panels of the frame before, so a panel counts once each time it
        // appears, not once per frame.
        if (std::ranges::find(open_, panel->PanelType) != open_.end()) continue;
        ++panels_[panel->PanelType];
        note(format("sees {0}", panelName(panel->PanelType)));
    }
    open_ = std::move(open);

    if (!isOnAMap()) return;
    maps_.insert(GameData::inst().playerData.map);
    const Vec3 place = game_.position();
    digest_ = digest_ * 31 + std::hash<float>()(place.x + place.z);
    // Written as the condition for going on, so a height that is not a number fails it as well.
    if (place.y > LowestGround && std::isfinite(place.x + place.y + place.z)) return;
    throw std::runtime_error(format("frame {0}: the player has left {1} at {2}, {3}, {4}", frames_,
                                    Scenes::activeName(), place.x, place.y, place.z));
}

void Monkey::note(const std::string& deed) {
    digest_ = digest_ * 31 + std::hash<std::string>()(deed);
    Log::info(format("monkey, frame {0}: {1}", frames_, deed));
}

void Monkey::act() {
    const Vec2 screen = Application::screenSize();
    // Thrown even if the deed does not use it. The braces fix the order, x before y.
    const Vec2 anywhere{dice_.between(0.0f, screen.x), dice_.between(0.0f, screen.y)};
    // Roughly percentages. Off a playable scene the first two ranges fall through, so touching a
    // control takes 85 in 100 instead of 45.
    const int choice = dice_.between(1, 100);
    if (Input::wantsText() && dice_.oneIn(2)) {
        Input::typeText(dice_.pick(TypedTexts));
        Input::pressEditKey(static_cast<EditKey>(dice_.between(0, static_cast<int>(EditKey::Enter))));
    } else if (choice <= 25 && isPlaying()) {
        takeShortCut();
    } else if (choice <= 40 && isPlaying()) {
        pushStick(anyDirection(), dice_.between(10, 150));
    } else if (choice <= 85) {
        touchAControl();
    } else if (choice <= 89) {
        note("taps anywhere");
        begin({anywhere, anywhere});
    } else if (choice <= 93) {
        note("swipes anywhere");
        begin({anywhere, anywhere + anyDirection() * screen.y / 2.0f, 8, dice_.between(4, 20)});
    } else if (choice <= 95) {
        Input::wheel(anywhere, dice_.between(-3.0f, 3.0f));
    } else {
        note("holds keys");
        Input::pressKey();
        Input::setAxes({dice_.between(-1, 1), dice_.between(-1, 1)});
        keyFrames_ = dice_.between(1, 120);
    }
    // Now and then the next finger lands in the same frame, or before the last tap has had its effect.
    run(dice_.oneIn(5) ? dice_.between(0, 2) : dice_.between(3, 16));
}

void Monkey::touchAControl() {
    std::vector<Ref<Object>> roots;
    for (Canvas* canvas : Canvas::all()) roots.push_back(canvas->object());
    const std::optional<Spot> spot = chooseControl(roots);
    if (!spot) return;

    Stroke stroke{spot->point, spot->point, 1, dice_.between(0, 3)};
    // Buttons are seldom dragged, 1 time in 20; other controls, which may scroll or slide, 1 in 4.
    if (dice_.oneIn(spot->control->get<Button>() ? 20 : 4)) {
        stroke.to += anyDirection() * dice_.between(10.0f, 400.0f);
        stroke.travel = dice_.between(1, 10);
        stroke.frames = dice_.between(5, 60);
    } else if (dice_.oneIn(spot->control->name() == "btn_make" ? 2 : 12)) {
        stroke.frames = dice_.between(20, 300);
    }
    note(format("{0} {1} for {2}", stroke.to == stroke.from ? "presses" : "drags", spot->control->path(),
                stroke.frames));
    begin(stroke);
    // One long stroke in three is waited out. Otherwise the next deeds happen while this finger is
    // still down.
    if (stroke.frames >= 20 && dice_.oneIn(3)) run(stroke.frames);
}

// A name counts once, however many rows bear it, and less with every touch: so the rare controls get their turn.
std::optional<Monkey::Spot> Monkey::chooseControl(const std::vector<Ref<Object>>& roots) {
    // Areas are measured below, so the layout must be up to date first.
    updateLayout();
    std::map<std::string, std::vector<Ref<Object>>> byName;
    for (const Ref<Object>& root : roots) collectControls(*root, byName);

    std::multimap<float, const std::vector<Ref<Object>>*> byLuck;
    for (const auto& [name, controls] : byName) {
        // A name never touched weighs 1, after 3 touches 2, after 99 touches 10. A name with
        // several controls weighs a third of that.
        const float staleness = std::sqrt(1.0f + float(touches_[name])) / (controls.size() > 1 ? 3.0f : 1.0f);
        // The smallest luck goes first, which gives each name a chance in inverse proportion to
        // its weight: at weight 10 it is a tenth as likely to beat a fresh one. The lower bound
        // keeps the logarithm finite.
        byLuck.emplace(-std::log(dice_.between(0.0001f, 1.0f)) * staleness, &controls);
    }
    for (const auto& [luck, controls] : byLuck) {
        // The picks may repeat. If none of up to four can be reached, the next name has its turn.
        for (std::size_t tries = 0; tries < std::min<std::size_t>(controls->size(), 4); ++tries) {
            const Ref<Object> control = dice_.pick(*controls);
            const std::optional<Vec2> point = reach(*control);
            if (!point) continue;
            ++touches_[control->name()];
            return Spot{control, *point};
        }
    }
    return {};
}

std::optional<Vec2> Monkey::reach(Object& control) {
    const Area area = Rect::of(control).screenArea().within({{0, 0}, Application::screenSize()});
    if (area.isEmpty()) return {};
    const Vec2 point = area.min + area.size() * Vec2{dice_.between(0.05f, 0.95f), dice_.between(0.05f, 0.95f)};
    // The point counts only if a press there would go to this very control, not to something that
    // covers it.
    return pressReceiver(interfaceAt(point)).get() == &control ? std::optional(point) : std::nullopt;
}

void Monkey::begin(Stroke stroke) {
    const auto free = std::ranges::find_if(fingers_, [](const auto& finger) { return !finger; });
    // With all fingers busy the stroke is dropped.
    if (free != fingers_.end()) *free = stroke;
}

void Monkey::letGo() {
    for (std::optional<Stroke>& stroke : fingers_) {
        // The next frame lifts each finger, whatever its age, and the count of 1 lets go of the
        // keys in that same frame.
        if (stroke) stroke->frames = 0;
    }
    keyFrames_ = 1;
    run(2);
}

bool Monkey::tap(const Target& target) {
    const Ref<Object> control = target.find();
    for (int tries = 0; control && control->isActive() && tries < 8; ++tries) {
        const std::optional<Vec2> point = reach(*control);
        // Each try throws a new point, so a partly covered control may still be hit within the
        // eight.
        if (!point) continue;
        note("taps " + control->path());
        begin({*point, *point});
        run(4);
        return true;
    }
    return false;
}

void Monkey::pushStick(Vec2 direction, int frames) {
    if (!PlayerInput::moveJoy) return;
    note(format("pushes the stick for {0}", frames));
    const Area base = Rect::of(PlayerInput::moveJoy->object()).screenArea();
    // Half the base's size from its centre takes the finger to the rim, in 2 frames, and holds it
    // there.
    begin({base.center(), base.center() + direction * base.size() / 2.0f, 2, frames});
}

Vec2 Monkey::anyDirection() {
    const float angle = dice_.between(0.0f, glm::two_pi<float>());
    return {std::cos(angle), std::sin(angle)};
}

}  // namespace test
