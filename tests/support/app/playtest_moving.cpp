/*
 * Moves the player through the running game and has him use things, mostly by the controls on the
 * screen. walk is the loop beneath both forms of use and the walking methods: it asks for a
 * Destination, gets a path from findPath and pushes a Thumb along it, tapping to open closed doors
 * on the way. What can be used is read from the game's own enterList, and tapOperation turns a
 * place in that list into a tap on a button. Code after a call of fail relies on it not returning.
 */
#include "core/config/game_config.h"
#include "engine/physics/physics.h"
#include "engine/ui/canvas.h"
#include "support/app/path_finder.h"
#include "support/app/playtest.h"
#include "ui/framework/ui_manager.h"
#include "ui/hud/panel_main.h"
#include "world/creatures/npc_control.h"
#include "world/map/door_control.h"
#include "world/map/map_object_set.h"
#include "world/map/operation_icon_control.h"
#include "world/player/player_control.h"
#include "world/player/player_input.h"
#include "world/view/camera_control_roll.h"

namespace test {

using namespace game;

namespace {

constexpr float WaypointRadius = 0.15f, DoorDistance = 0.7f;
constexpr int FramesPerPlan = 180;  // then the world may have changed: creatures move and objects load
// Idle plans count only in a row. 300 plans of 180 frames let one walk steer for at most 54,000
// frames.
constexpr int MostIdlePlans = 4, MostPlans = 300;
constexpr float LeastHeadway = 0.3f;
constexpr int OperationButtons = 3;

/// A thumb on the movement stick.
class Thumb {
public:
    Thumb() : base_(stick().screenArea()), finger_(stick().object()), rest_(finger_.position()) {}

    /// For one frame.
    void push(Vec3 direction) {
        // The stick is read relative to the camera rig, so the world direction is projected on its
        // right and forward axes. A direction equal to the rig's forward gives (0, 1) and moves
        // the finger half the stick's height from rest; normalizing makes the push full whatever
        // the direction's length.
        const Object& rig = CameraControlRoll::inst()->object();
        const Vec2 reading = normalized(Vec2{glm::dot(direction, rig.right()), glm::dot(direction, rig.forward())});
        finger_.moveTo(rest_ + reading * base_.size() / 2.0f, 1);
    }

private:
    static Rect& stick() {
        if (!PlayerInput::moveJoy) throw std::runtime_error("there is no movement stick");
        return Rect::of(PlayerInput::moveJoy->object());
    }

    Area base_;
    Finger finger_;
    // Set from finger_, so it has to stay declared after it.
    Vec2 rest_;
};

Destination around(Vec3 centre, float radius) {
    return {centre, [=](Vec3 place) { return distanceOnGround(place, centre) <= radius; }};
}

/// Whether the player would touch a trigger, with room to spare.
bool touches(Vec3 place, const Collider& trigger) {
    std::array<Ref<Collider>, 32> buffer;
    const auto found = Physics::overlapAll(Volume::sphere(place + Up, 0.1f), buffer, AllLayers);
    return std::ranges::any_of(found, [&](Ref<Collider> other) { return other.get() == &trigger; });
}

/// Pets are numbered on their own, so their ids may be those of objects.
Ref<OperationIconControl> findPoint(const std::vector<Ref<OperationIconControl>>& points, int objid) {
    const auto found = std::ranges::find_if(points, [=](Ref<OperationIconControl> point) {
        return point && point->id == objid && point->type != OperationIconType::pet;
    });
    return found == points.end() ? nullptr : *found;
}

bool inReach(int objid) { return bool(findPoint(OperationIconControl::enterList, objid)); }

/// The place in `enterList` of the closed door that a step in that direction would run into, if there is one.
std::optional<int> doorAhead(Vec3 feet, Vec3 direction) {
    // Triggers are ignored so that only solid things stop the ray; a wall in front of the door
    // hides it.
    const auto hit = Physics::raycast(feet + Up, flat(direction), DoorDistance, AllLayers, Triggers::Ignore);
    const Ref<DoorControl> door = hit ? hit->object().getInParents<DoorControl>() : nullptr;
    if (!door || door->isOpened()) return {};
    const auto& near = OperationIconControl::enterList;
    const auto point = std::ranges::find(near, door->object().get<OperationIconControl>());
    return point == near.end() ? std::nullopt : std::optional(static_cast<int>(point - near.begin()));
}

struct Site {
    int map;
    Vec3 position;
};

// Building data comes first; without it the id needs a row in the configuration. The record's
// place beats the row's only for things that can move.
Site siteOf(int objid) {
    if (const auto building = GameData::inst().getBuildingData(objid)) return {building->mapid, building->position};
    const MapObjInfo* row = GameConfig::getMapObjInfo(objid);
    if (!row) throw std::runtime_error(format("there is no object {0}", objid));
    const auto record = GameData::inst().getOPIconData(objid, false);
    if (record && row->canMove()) return {record->map, record->position()};
    return {row->mapsrc, {row->x, row->y, row->z}};
}

/// An object far away is not live yet: it is enough to get near it first.
Destination reachOf(int objid) {
    const Ref<OperationIconControl> point = findPoint(OperationIconControl::mInstances, objid);
    // walk asks again with each plan, so the aim changes from this circle to the trigger once the
    // object has become live.
    if (!point) return around(siteOf(objid).position, 4);
    const Ref<Collider> trigger = point->reach();
    return {point->object().position(), [=](Vec3 place) { return touches(place, *trigger); }};
}

}  // namespace

PlayerControl& Playtest::player() const {
    if (!PlayerControl::mainPlayer) fail("there is no player");
    return *PlayerControl::mainPlayer;
}

Vec3 Playtest::position() const { return player().object().position(); }

// Plans, steers for up to FramesPerPlan frames and plans again until arrived() holds, which is
// also asked before each frame. destination is called anew for each plan, so a moving goal is
// followed. Nothing is pushed when he is there already.
void Playtest::walk(const std::function<Destination()>& destination, const std::function<bool()>& arrived) {
    if (arrived()) return;
    Thumb thumb;
    for (int plans = 0, idle = 0; !arrived(); ++plans) {
        const Vec3 from = position();
        const Destination goal = destination();
        const std::vector<Vec3> path = findPath(*player().object().get<CharacterController>(), goal);
        if (path.empty() || idle == MostIdlePlans || plans == MostPlans) {
            fail(format("{0} from ({1:0.0}, {2:0.0}) to ({3:0.0}, {4:0.0})",
                        path.empty() ? "there is no way" : "the player does not get on", from.x, from.z, goal.centre.x,
                        goal.centre.z));
        }

        // path[0] is taken as where he stands. A path of one point thus goes straight for the
        // centre.
        std::size_t next = 1;
        for (int frame = 0; frame < FramesPerPlan && !arrived(); ++frame) {
            // Past the last point he makes straight for the centre for the rest of the frames.
            const Vec3 direction = (next < path.size() ? path[next] : goal.centre) - position();
            thumb.push(direction);
            if (const auto door = doorAhead(position(), direction)) tapOperation(*door);
            if (next < path.size() && distanceOnGround(position(), path[next]) < WaypointRadius) ++next;
        }
        // Headway is the straight distance between a plan's start and its end, so running to and
        // fro counts as idle: 0.2 adds one, 0.5 sets the count back to 0.
        idle = distanceOnGround(position(), from) < LeastHeadway ? idle + 1 : 0;
    }
}

void Playtest::walkTo(Vec3 point, float within) {
    // A smaller circle might hold no point of the search's grid.
    const auto goal = [=] { return around(point, std::max(within, 0.4f)); };
    // Arrival keeps the caller's own limit. With within = 0.1 the path leads into the 0.4 circle,
    // and the steering for the centre that follows it covers the rest.
    walk(goal, [=, this] { return distanceOnGround(position(), point) <= within; });
    runFrames(2);
}

// Returns for either reason, so a caller that needs to know which has to ask done itself.
void Playtest::walkUntil(Vec3 point, const std::function<bool()>& done) {
    constexpr float Within = 0.4f;
    walk([=] { return around(point, Within); },
         [&, this] { return done() || distanceOnGround(position(), point) <= Within; });
}

// The object's position is read anew for each plan and each test of arrival, so one that moves is
// followed.
void Playtest::walkTo(Ref<Object> object, float within) {
    const auto goal = [=] { return around(object->position(), within); };
    walk(goal, [=, this] { return goal().contains(position()); });
    runFrames(2);
}

// Arrival means that the game lists the object in enterList, not that he is within some distance.
// The map is checked first, before any path is sought.
void Playtest::walkTo(int objid) {
    if (siteOf(objid).map != GameData::inst().playerData.map) fail(format("object {0} is on another map", objid));
    walk([=] { return reachOf(objid); }, [=] { return inReach(objid); });
    runFrames(2);
}

void Playtest::steer(Vec3 direction, float seconds, const std::function<void()>& everyFrame) {
    Thumb thumb;
    for (const double end = Time::realNow() + seconds; Time::realNow() < end;) {
        thumb.push(direction);
        if (everyFrame) everyFrame();
    }
}

void Playtest::steerUntil(Vec3 direction, const std::function<bool()>& done, float seconds) {
    Thumb thumb;
    // done is asked before the clock, so getting there just as the time ends still counts.
    for (const double end = Time::realNow() + seconds; !done();) {
        if (Time::realNow() >= end) fail(format("the player has not got there in {0} s", seconds));
        thumb.push(direction);
    }
}

void Playtest::use(int objid) {
    walkTo(objid);
    const auto& near = OperationIconControl::enterList;
    // Should the object drop out during walkTo's last two frames, findPoint gives null and the
    // index names no usable entry, which tapOperation reports as out of reach.
    tapOperation(static_cast<int>(std::ranges::find(near, findPoint(near, objid)) - near.begin()));
}

void Playtest::use(Ref<Object> thing) {
    const Ref<OperationIconControl> point = thing ? thing->getInChildren<OperationIconControl>() : nullptr;
    const Ref<Collider> trigger = point ? point->reach() : nullptr;
    if (!trigger) fail("there is nothing to use there");
    const auto& near = OperationIconControl::enterList;
    const auto reach = [=, this] {
        if (!point) fail("what was to be used has gone");
        return Destination{point->object().position(), [=](Vec3 place) { return touches(place, *trigger); }};
    };
    walk(reach, [&] { return point && std::ranges::count(near, point) > 0; });
    runFrames(2);
    const auto found = std::ranges::find(near, point);
    if (!point || found == near.end()) fail("what was to be used went out of reach");
    tapOperation(static_cast<int>(found - near.begin()));
}

void Playtest::talkTo(int npc) {
    constexpr int MostTaps = 40;
    const Target answer = "panelNPCTalk-select-1/btn_choice";
    const auto person = std::ranges::find(NPCControl::npcs, npc, [](auto each) { return each->id(); });
    if (person == NPCControl::npcs.end()) fail(format("person {0} is not on this map", npc));
    walkTo((*person)->object());
    // Takes whatever is nearest, so the person has to be closer than anything else in reach.
    useNearest();
    waitForPanel(UIPanelType::NPCTalk);
    // The panel is looked up anew each round, and its closing ends the loop. The first choice is
    // taken when it can be tapped, else the message's parent is tapped; a panel still open after
    // 40 taps fails.
    for (int taps = 0; const Ref<UIPanelBase> talk = UIManager::inst().findOpen(UIPanelType::NPCTalk); ++taps) {
        if (taps == MostTaps) fail(format("person {0} does not stop talking", npc));
        wait(1);
        tap(canTap(answer) ? answer : Target(talk->child("msg_lv").parent()));
    }
}

void Playtest::emptyTheTrainingCrate() {
    constexpr int Zhou = 1, Crate = 2001;
    readGuide();
    talkTo(Zhou);
    readGuide();
    use(Crate);
    waitForPanel(UIPanelType::Pick);
    tap("btn_pickall");
}

void Playtest::useNearest() {
    const auto& near = OperationIconControl::enterList;
    if (near.empty()) fail("nothing is in reach");
    const auto distance = [this](Ref<OperationIconControl> point) {
        return distanceOnGround(point->object().position(), position());
    };
    tapOperation(static_cast<int>(std::ranges::min_element(near, {}, distance) - near.begin()));
}

// The index is turned into a reference before the wait, as entries may shift: something meant at 2
// is found at 1 after an earlier entry leaves. An index out of range becomes null and fails below.
// Only what one of the three buttons offers can be tapped.
void Playtest::tapOperation(int meantIndex) {
    const auto& near = OperationIconControl::enterList;
    // Just after a window such as the loot has shut, the main screen takes no tap for a moment: he looks again once it
    // does, as the buttons may have moved meanwhile.
    const Ref<OperationIconControl> meant =
        meantIndex >= 0 && static_cast<std::size_t>(meantIndex) < near.size() ? near[meantIndex] : nullptr;
    const Ref<CanvasGroup> screen = Target("PanelMain").get().get<CanvasGroup>();
    for (float waited = 0; screen && !screen->interactable && waited < 2; waited += 0.05f) runSeconds(0.05f);
    const auto found = std::ranges::find(near, meant);
    if (!meant || found == near.end()) fail("what was to be used went out of reach");
    const int index = static_cast<int>(found - near.begin());
    const auto isWell = [&](std::size_t entry) {
        return entry < near.size() && near[entry] && near[entry]->type == OperationIconType::well;
    };
    // Of several wells in reach only the first has a button, and it draws the same water.
    const auto offers = [&](std::size_t entry) {
        return entry == static_cast<std::size_t>(index) || (isWell(entry) && isWell(index));
    };
    // The button that offers it, which keeps its place while he stands as things come and go.
    for (int button = 0; button < OperationButtons; ++button) {
        const Ref<OperationIconControl> shown = PanelMain::offeredOn(button);
        const auto entry = std::ranges::find(near, shown);
        if (shown && entry != near.end() && offers(static_cast<std::size_t>(entry - near.begin())))
            return tap(format("btn_opbtn{0}", button));
    }
    fail("too many other things are in reach");
}

void Playtest::passGate(int map) {
    const MapObjInfo* gate = GameConfig::getGateMapObjInfo(GameData::inst().playerData.map, map);
    if (!gate) fail(format("this map has no gate to map {0}", map));
    use(gate->id);
    waitForMap();
}

void Playtest::teleport(Vec3 point) {
    player().setPosAndRotate(point, player().object().eulerAngles());
    wait(0.2f);
}

// Returns the direction from the object to the player, so walking along its negative leads to the
// object. Only x and z come from the row; the height is the player's own, read after any travel.
// With 0 degrees and a distance of 3 he stands 3 along Forward.
Vec3 Playtest::standOff(int objid, float degrees, float distance) {
    const MapObjInfo& row = *GameConfig::getMapObjInfo(objid);
    if (row.mapsrc != GameData::inst().playerData.map) travelTo(row.mapsrc);
    clearCreatures();
    const Vec3 way = turnAbout(Up, degrees) * Forward;
    teleport(Vec3(row.x, position().y, row.z) + way * distance);
    return way;
}

void Playtest::teleportTo(int objid) {
    const Site site = siteOf(objid);
    if (site.map != GameData::inst().playerData.map) travelTo(site.map);
    // Standing on the spot for a frame has the grid load the object.
    player().setPosAndRotate(site.position, {});
    runFrames();

    // Asked only after that frame, as reachOf gives the wide circle and not the trigger while the
    // object is not live.
    const Destination reach = reachOf(objid);
    const Ref<OperationIconControl> point = findPoint(OperationIconControl::mInstances, objid);
    const Quat turn = point->object().rotation();
    // Tries rings outward from 0.8, twelve spots to a ring, beginning on the side opposite to the
    // object's Forward. The first spot with footing inside the reach is taken, so nearer rings win
    // over farther ones.
    for (float distance = 0.8f; distance < 4; distance += 0.2f) {
        for (float angle = 0; angle < 360; angle += 30) {
            const Vec3 offset = turn * turnAbout(Up, angle) * -Forward * distance;
            const auto place = footing(*player().object().get<CharacterController>(), site.position + offset);
            if (!place || !reach.contains(*place)) continue;
            teleport(*place + Up * CharacterController::Skin);
            if (point->type == OperationIconType::hideDoor) return;  // it is never listed as in reach
            return waitFor(format("object {0} to come in reach", objid), [=] { return inReach(objid); });
        }
    }
    fail(format("there is no room beside object {0}", objid));
}

}  // namespace test
