#include "world/view/clear_sight.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <span>
#include <string_view>

#include "core/config/game_config.h"
#include "engine/physics/collider.h"
#include "engine/physics/volume.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "world/creatures/monster_base.h"
#include "world/map/door_control.h"
#include "world/map/operation_icon_control.h"
#include "world/player/role_base.h"
#include "world/view/see_through_object.h"

namespace game {

ENGINE_COMPONENT(ClearSight);

namespace {

constexpr float LookInterval = 0.1f, FadeSeconds = 0.6f;
/// Share of its own opacity that a door keeps while it is faded.
constexpr float DoorOpacity = 0.3f;
/// What is left of the roof's parts of a house that he stands close beside while they hide him.
constexpr float OpenedOpacity = 0;
/// What reaches higher above his feet may hide all of him. What does not, a crate or a fence, fades only where it hides
/// him above his waist: a step away toward the camera, it hides at most his legs; pressed against him, as the camp's
/// stakes are when he walks along them outside, it hid him up to the chest.
constexpr float TallerThan = 1.9f;
/// How far out from his middle his figure reaches seen from the side, as a share of how far it reaches seen whole.
constexpr float FigureFromTheSide = 0.5f;

/// A creature, pet or person stays whole, though the arms of one that bites rise above his head. Trees and rocks,
/// which never move, fade as the rest of the scenery does.
bool isAlive(const Object& part) {
    const Ref<RoleBase> role = part.getInParents<RoleBase>();
    return role && role->moves();
}

/// A door that hides him fades less than the rest, shut or open, and the trim of its leaves (a child "trim" of a leaf:
/// its low bar or stripe and its handle) stays whole, so that where a leaf stands, across the opening or swung aside,
/// still tells the two apart. Faded whole, a shut leaf looked like an open doorway of glass; drawn whole, a leaf hid
/// him as he stood inside by it, or in the corner behind it.
Ref<DoorControl> doorOf(const Object& part) { return part.getInParents<DoorControl>(); }

/// A lattice, such as the radio mast, hides him through rods that are each narrower than he is and stand before one of
/// the lines to him at a time: it is no post, and fades as soon as it stands before any of them.
bool isLattice(const Object& part) {
    constexpr std::string_view LatticeTag = "Lattice";
    return part.tag() == LatticeTag;
}

/// Its rods may pass between the points of the three lines, so a lattice is looked through at more of him.
bool latticeHides(const MeshRenderer& lattice, Vec3 eye, Vec3 feet, Vec3 side) {
    for (float high = 0.3f; high <= 1.7f; high += 0.2f) {
        for (const float aside : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
            if (lattice.crosses(eye, feet + Up * high + side * aside)) return true;
        }
    }
    return false;
}

/// A lamp with a switch stays whole too: its bulb and the pool of its light are what tell whether its button turned
/// it on. Faded, the lamp was gone from beside him and the switch seemed to do nothing.
bool isSwitchedLamp(const Object& part) {
    const Ref<OperationIconControl> point = part.getInParents<OperationIconControl>();
    return point && point->type == OperationIconType::lightSwitch;
}

/// Whether `inner` lies within `outer`, give or take a coat of paint.
bool liesWithin(const Bounds& inner, const Bounds& outer) {
    constexpr float Coat = 0.05f;
    return glm::all(glm::greaterThanEqual(inner.min, outer.min - Coat)) &&
           glm::all(glm::lessThanEqual(inner.max, outer.max + Coat));
}

/// What is painted on a part that fades, such as the cross on a clinic's roof, is drawn by a sibling of it: it goes
/// with it, or it stood whole over the faded roof. Only what lies wholly above `above` and within the part counts, so a
/// bush under a crown stays.
void addWhatIsPaintedOn(const MeshRenderer& faded, float opacity, float above,
                        std::vector<std::pair<Ref<MeshRenderer>, float>>& inTheWay) {
    const Ref<Object> holder = faded.object().parent();
    if (!holder) return;
    const Bounds outer = faded.bounds();
    for (Object* sibling : holder->childrenView()) {
        const Ref<MeshRenderer> other = sibling->get<MeshRenderer>();
        if (!other || &*other == &faded || !other->isEnabled()) continue;
        const Bounds inner = other->bounds();
        if (inner.min.y < above || !liesWithin(inner, outer)) continue;
        if (std::ranges::none_of(inTheWay, [&](const auto& entry) { return entry.first == other; }))
            inTheWay.emplace_back(other, opacity);
    }
}

/// The three lines from the camera to him, each a few points: down his middle and down either side. And two more
/// nearer his middle, as far out as his figure reaches seen from the side: what hides both of those and his middle is
/// no strip of him but as wide as he is. The post of a gate, 0.26 m square, stood before his middle alone and hid all
/// of him but a fifth, while a lamp's pole, 0.15 m wide, hides a strip.
struct SightLines {
    std::array<Vec3, 3> middle;
    std::array<Vec3, 2> left, right, nearLeft, nearRight;
};

/// The collider of the house's roof that `part` belongs to: a house's roof holds all that stands above its walls'
/// sills, and its collider covers the house.
Ref<Collider> roofOf(const Object& part) {
    for (const Object* up = &part; up; up = up->parent().get()) {
        if (up->layer() != GameConfig::Layer_roof) continue;
        if (const Ref<Collider> roof = up->get<Collider>()) return roof;
    }
    return {};
}

/// Seen through a house that he stands close beside, out of doors, he was a ghost: the eave over him, the wall above
/// its sill and the window in it each laid a film of their own over him, and together they left him a fifth of his
/// contrast. That near, the house is opened to him as it is when he is inside, down to its sills: its roof's parts
/// that hide him fade away whole.
bool isOfAHouseBesideHim(const Object& part, Vec3 feet) {
    constexpr float Beside = 1.2f;
    const Ref<Collider> roof = roofOf(part);
    if (!roof) return false;
    const Bounds house = roof->bounds();
    const Vec2 nearest =
        glm::clamp(Vec2(feet.x, feet.z), Vec2(house.min.x, house.min.z), Vec2(house.max.x, house.max.z));
    return glm::length(nearest - Vec2(feet.x, feet.z)) <= Beside && feet.y < house.min.y;
}

/// Whether he and the camera stand where they stood when it last hid him wide, give or take a breath.
bool stillAt(const ClearSight::Held& held, Vec3 feet, Vec3 eye) {
    constexpr float Breath = 0.05f;
    return glm::length(feet - held.feet) <= Breath && glm::length(eye - held.eye) <= Breath;
}

/// What his first button is for: he must see it as he sees himself. Standing in the open beside the camp's rain barrel,
/// he saw the eave of the house's roof over it where the barrel should have been. A door or a way out stands in a wall
/// or under a roof, and is met at its face.
Object* thingOnHisButton() {
    using enum OperationIconType;
    const Ref<OperationIconControl> first = OperationIconControl::FirstIcon();
    if (!first || first->type == door || first->type == hideDoor || first->type == mapGate) return nullptr;
    return &first->object();
}

/// The creatures that come at him, or stand close enough to strike: what hides one of them from the camera hides
/// where the blow will come from. Pressed against the corner of a house at the town's crossing, he lost an infected
/// behind the house, under its roof from the camera's side, until it came round the corner and bit him.
std::vector<Object*> huntersOf(const RoleBase& him) {
    constexpr float Close = 3, Farthest = 15;
    std::vector<Object*> hunters;
    const Vec3 at = him.object().position();
    for (const Ref<MonsterBase> creature : MonsterBase::MonsterList) {
        if (!creature || creature->isDead() || !creature->isHostile() || !creature->object().isActive()) continue;
        const float away = glm::length(flat(creature->object().position() - at));
        if (away > Farthest || (away > Close && creature->target().get() != &him)) continue;
        hunters.push_back(&creature->object());
    }
    return hunters;
}

/// Three points across what is drawn of `thing`, at half its height: its middle and either side of it as seen.
std::optional<std::array<Vec3, 3>> pointsAcross(Object& thing, Vec3 side) {
    const std::optional<Bounds> drawn = drawnBounds(thing);
    if (!drawn) return {};
    const Vec3 middle = drawn->center();
    const Vec3 halfAcross = side * (glm::length(flat(drawn->max - drawn->min)) / 2 / glm::length(side)) * 0.6f;
    return std::array{middle, middle - halfAcross, middle + halfAcross};
}

}  // namespace

void ClearSight::frame() {
    m_tick += Time::delta();
    if (m_tick < LookInterval) return;
    m_tick = 0;
    fadeWhatHidesThePlayer();
}

void ClearSight::fadeWhatHidesThePlayer() {
    const Ref<Camera> camera = Camera::main();
    if (!camera) return;
    const Vec3 eye = camera->object().position(), feet = object().position();
    const Vec3 side = normalized(flat(camera->object().right())) * 0.25f;
    // His head, his chest and his lowest point down his middle, and his chest and his lowest point down either side.
    const auto linesDownTo = [&](float lowest) {
        const Vec3 near = side * FigureFromTheSide;
        return SightLines{{feet + Up * 1.6f, feet + Up * 1.1f, feet + Up * lowest},
                          {feet + Up * 1.1f - side, feet + Up * lowest - side},
                          {feet + Up * 1.1f + side, feet + Up * lowest + side},
                          {feet + Up * 1.1f - near, feet + Up * lowest - near},
                          {feet + Up * 1.1f + near, feet + Up * lowest + near}};
    };
    // Down to his hips; what is low is looked at only above his waist: pressed against him, the camp's stakes hid
    // everything below his chest, while a crate that he stands behind hides no more than his feet.
    const SightLines whole = linesDownTo(0.6f), aboveHisWaist = linesDownTo(0.85f);
    Bounds sight{eye, eye};
    for (Vec3 point : whole.middle) sight.include(point);
    for (Vec3 point : whole.left) sight.include(point);
    for (Vec3 point : whole.right) sight.include(point);

    std::erase_if(m_held, [&](const Held& one) { return !one.renderer || !stillAt(one, feet, eye); });
    std::vector<std::pair<Ref<MeshRenderer>, float>> inTheWay, narrow;
    int narrowlyHidden = 0;  // the lines that the narrow ones and doors hide, one bit each
    for (MeshRenderer* renderer : MeshRenderer::live()) {
        const Bounds bounds = renderer->bounds();
        if (!overlap(bounds, sight)) continue;
        const bool low = bounds.max.y < feet.y + TallerThan;
        const Object& part = renderer->object();
        if (part.isInside(Ref(&object())) || isAlive(part) || isSwitchedLamp(part)) continue;
        const Ref<DoorControl> door = doorOf(part);
        if (door && part.name() == "trim") continue;
        const auto hides = [&](std::span<const Vec3> line) {
            return std::ranges::any_of(line, [&](Vec3 point) { return renderer->crosses(eye, point); });
        };
        const SightLines& looked = low ? aboveHisWaist : whole;
        int lines = int(hides(looked.middle)) | int(hides(looked.left)) << 1 | int(hides(looked.right)) << 2;
        // A person before him is as wide as he is, and he shows over it as it does over him: it stays whole.
        if (lines == 1 && !door && !part.getInParents<RoleBase>() && hides(looked.nearLeft) && hides(looked.nearRight))
            lines = 7;
        if (!lines && isLattice(part) && latticeHides(*renderer, eye, feet, side)) lines = 1;
        const bool opened = !door && isOfAHouseBesideHim(part, feet);
        const float opacity = door ? DoorOpacity : (opened ? OpenedOpacity : SeeThroughObject::FadedOpacity);
        // What stands before one of the three only, such as a post, is narrower than he is and hides no more of him
        // than a strip. Faded, a street lamp was gone from beside him. Yet a doorway's post before a door that hides
        // him hides him with it, as posts in a row do together, and fades with it. And what stood before two from where
        // he and the camera still are stays faded while it stands before one: a crown swaying in the wind at the edge
        // of two came back and went again every few seconds while nothing else moved.
        const auto held = std::ranges::find(m_held, Ref(renderer), &Held::renderer);
        // A door is not held: its leaf swings, and open it may stand before one line only.
        // A house beside him opens only where it hides him, its walls in pieces: one that hides a line is no post.
        const bool wide = std::popcount(unsigned(lines)) >= 2 || (lines && (isLattice(part) || opened)),
                   stillHeld = !door && lines && held != m_held.end();
        if (wide && !door) {
            if (held == m_held.end())
                m_held.push_back({Ref(renderer), feet, eye});
            else
                *held = {Ref(renderer), feet, eye};
        }
        if (wide || stillHeld) {
            inTheWay.emplace_back(renderer, opacity);
            if (door) narrowlyHidden |= lines;
        } else if (lines) {
            narrow.emplace_back(renderer, opacity);
            narrowlyHidden |= lines;
        }
    }
    if (std::popcount(unsigned(narrowlyHidden)) >= 2) inTheWay.insert(inTheWay.end(), narrow.begin(), narrow.end());
    if (Object* thing = thingOnHisButton()) fadeWhatHides(*thing, eye, feet, side, inTheWay);
    if (const Ref<RoleBase> him = object().get<RoleBase>()) {
        for (Object* hunter : huntersOf(*him)) fadeWhatHides(*hunter, eye, hunter->position(), side, inTheWay);
    }
    for (size_t index = 0, found = inTheWay.size(); index < found; ++index) {
        const auto [renderer, opacity] = inTheWay[index];
        if (!doorOf(renderer->object())) addWhatIsPaintedOn(*renderer, opacity, feet.y + TallerThan, inTheWay);
    }
    for (const auto& [renderer, opacity] : inTheWay) {
        renderer->object().getOrAdd<SeeThroughObject>()->keepFaded(FadeSeconds, opacity);
    }
}

// Only what stands taller than he is above the thing's `feet`, as for himself, and only where it hides most of the
// thing: a post before it hides a strip.
void ClearSight::fadeWhatHides(Object& thing, Vec3 eye, Vec3 feet, Vec3 side,
                               std::vector<std::pair<Ref<MeshRenderer>, float>>& inTheWay) {
    const auto points = pointsAcross(thing, side);
    if (!points) return;
    Bounds sight{eye, eye};
    for (Vec3 point : *points) sight.include(point);
    for (MeshRenderer* renderer : MeshRenderer::live()) {
        const Bounds bounds = renderer->bounds();
        if (!overlap(bounds, sight) || bounds.max.y < feet.y + TallerThan) continue;
        const Object& part = renderer->object();
        if (part.isInside(Ref(&thing)) || part.isInside(Ref(&object())) || isAlive(part) || isSwitchedLamp(part) ||
            doorOf(part))
            continue;
        const auto hidden = std::ranges::count_if(*points, [&](Vec3 point) { return renderer->crosses(eye, point); });
        if (hidden < 2 ||
            std::ranges::any_of(inTheWay, [&](const auto& entry) { return entry.first.get() == renderer; }))
            continue;
        inTheWay.emplace_back(renderer, SeeThroughObject::FadedOpacity);
    }
}

}  // namespace game
