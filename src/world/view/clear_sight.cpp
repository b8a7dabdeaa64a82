#include "world/view/clear_sight.h"

#include <algorithm>
#include <array>
#include <span>

#include "engine/physics/volume.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "world/map/door_control.h"
#include "world/map/operation_icon_control.h"
#include "world/player/role_base.h"
#include "world/view/see_through_object.h"

namespace game {

ENGINE_COMPONENT(ClearSight);

namespace {

constexpr float LookInterval = 0.1f, FadeSeconds = 0.6f;
/// What reaches no higher above his feet hides at most his legs, and is left alone.
constexpr float TallerThan = 1.9f;

/// A creature, pet or person stays whole, though the arms of one that bites rise above his head. Trees and rocks,
/// which never move, fade as the rest of the scenery does.
bool isAlive(const Object& part) {
    const Ref<RoleBase> role = part.getInParents<RoleBase>();
    return role && role->moves();
}

/// A door stays whole, shut or open: its leaf, across the opening or swung aside, is what tells the two apart. Faded
/// when shut it left what looked like an open doorway, and faded when open an empty frame that looked shut.
bool isDoor(const Object& part) { return static_cast<bool>(part.getInParents<DoorControl>()); }

/// A lamp with a switch stays whole too: its bulb and the pool of its light are what tell whether its button turned
/// it on. Faded, the lamp was gone from beside him and the switch seemed to do nothing.
bool isSwitchedLamp(const Object& part) {
    const Ref<OperationIconControl> point = part.getInParents<OperationIconControl>();
    return point && point->type == OperationIconType::lightSwitch;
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
    // His head, his chest and his hips down his middle, and his chest and his hips down either side.
    const std::array<Vec3, 3> middle{feet + Up * 1.6f, feet + Up * 1.1f, feet + Up * 0.6f};
    const std::array<Vec3, 2> left{feet + Up * 1.1f - side, feet + Up * 0.6f - side},
        right{feet + Up * 1.1f + side, feet + Up * 0.6f + side};
    Bounds sight{eye, eye};
    for (Vec3 point : middle) sight.include(point);
    for (Vec3 point : left) sight.include(point);
    for (Vec3 point : right) sight.include(point);

    std::vector<Ref<MeshRenderer>> inTheWay;
    for (MeshRenderer* renderer : MeshRenderer::live()) {
        const Bounds bounds = renderer->bounds();
        if (bounds.max.y < feet.y + TallerThan || !overlap(bounds, sight)) continue;
        const Object& part = renderer->object();
        if (part.isInside(Ref(&object())) || isAlive(part) || isDoor(part) || isSwitchedLamp(part)) continue;
        const auto hides = [&](std::span<const Vec3> line) {
            return std::ranges::any_of(line, [&](Vec3 point) { return renderer->crosses(eye, point); });
        };
        // What stands before one of the three only, such as a post, is narrower than he is and hides no more of him
        // than a strip. Faded, a street lamp was gone from beside him.
        if (int(hides(middle)) + int(hides(left)) + int(hides(right)) >= 2) inTheWay.emplace_back(renderer);
    }
    for (const Ref<MeshRenderer>& renderer : inTheWay) {
        renderer->object().getOrAdd<SeeThroughObject>()->keepFaded(FadeSeconds);
    }
}

}  // namespace game
