#include "ui/hud/readings_give_way.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <optional>

#include "engine/physics/volume.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/frame_loop.h"
#include "engine/ui/ui.h"
#include "foundation/object_helper.h"
#include "world/creatures/monster_base.h"
#include "world/map/operation_icon_control.h"
#include "world/player/player_control.h"

namespace game {

namespace {

/// Alpha per second: out quickly, so that a creature is seen as it comes in, and back more gently.
constexpr float FadeOutSpeed = 12, FadeInSpeed = 3;

/// A part of a creature's figure and where the main camera draws it, in screen pixels.
struct DrawnPart {
    Bounds box;
    Area area;
};

/// The parts of the creature's figure as the main camera draws them; none while some of it is behind the camera.
std::vector<DrawnPart> drawnParts(const Camera& camera, Object& creature) {
    std::vector<DrawnPart> parts;
    for (const Ref<MeshRenderer> part : creature.getAllInChildren<MeshRenderer>()) {
        if (!part->isLive()) continue;
        const Bounds box = part->bounds();
        if (box.isEmpty()) continue;
        const std::optional<Area> area = camera.screenAreaOf(box);
        if (!area) return {};
        parts.push_back({box, *area});
    }
    return parts;
}

/// Where the main camera draws the whole of the object, in screen pixels; empty while some of it is behind the camera.
Area drawnArea(const Camera& camera, Object& object) {
    Area area{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const DrawnPart& part : drawnParts(camera, object))
        area = {glm::min(area.min, part.area.min), glm::max(area.max, part.area.max)};
    return area;
}

bool touchesAny(const Area& area, const std::vector<Area>& others) {
    return std::ranges::any_of(others, [&](const Area& other) { return !area.within(other).isEmpty(); });
}

/// What the camera draws opaque between its eye and the creature, but for the creature itself: a roof, a wall, a crown
/// or someone else. A mesh drawn see-through, such as a roof faded to show the player, hides nothing, nor does one on
/// a layer that the camera leaves out.
std::vector<MeshRenderer*> drawnBefore(const Camera& camera, Object& creature, const Bounds& figure) {
    Bounds sight = figure;
    sight.include(camera.object().position());
    std::vector<MeshRenderer*> before;
    for (MeshRenderer* renderer : MeshRenderer::live()) {
        if (renderer->color().a < 1 || !(camera.cullingMask & Layers::bit(renderer->object().layer()))) continue;
        if (!overlap(renderer->bounds(), sight) || renderer->object().isInside(Ref(&creature))) continue;
        before.push_back(renderer);
    }
    return before;
}

/// Whether the eye sees some of the part: its middle, or a point halfway from there to a corner of its box, with
/// nothing of `before` in the way.
bool seesSomeOf(Vec3 eye, const Bounds& box, const std::vector<MeshRenderer*>& before) {
    const auto clear = [&](Vec3 point) {
        return std::ranges::none_of(before,
                                    [&](const MeshRenderer* renderer) { return renderer->crosses(eye, point); });
    };
    const Vec3 middle = box.center();
    if (clear(middle)) return true;
    for (int corner = 0; corner < 8; ++corner) {
        if (clear(mix(middle, box.corner(corner), 0.5f))) return true;
    }
    return false;
}

/// Where the main camera shows the creature over some of the readings, in screen pixels: the parts of its figure that
/// lie under one and that nothing drawn hides. A creature inside a house under its roof, as the infected in the brick
/// shop at the town's crossroads is, lies under the readings but is seen nowhere there, and must not fade them.
std::vector<Area> seenUnder(const Camera& camera, Object& creature, const std::vector<Area>& readings) {
    const std::vector<DrawnPart> parts = drawnParts(camera, creature);
    Bounds figure;
    bool under = false;
    for (const DrawnPart& part : parts) {
        figure.include(part.box);
        under = under || touchesAny(part.area, readings);
    }
    if (!under) return {};
    const std::vector<MeshRenderer*> before = drawnBefore(camera, creature, figure);
    const Vec3 eye = camera.object().position();
    std::vector<Area> seen;
    for (const DrawnPart& part : parts) {
        if (touchesAny(part.area, readings) && seesSomeOf(eye, part.box, before)) seen.push_back(part.area);
    }
    return seen;
}

/// A thing that he walks up to and uses where it stands. Doors and gates are part of walls, and people and pets stand
/// under the controls as they do under the readings; plants grow everywhere and are low.
bool isUsedWhereItStands(OperationIconType type) {
    using enum OperationIconType;
    return type != none && type != door && type != hideDoor && type != mapGate && type != npc && type != pet &&
           type != plant;
}

/// Where the middles of the things to use within `near` of the player are drawn. A control gives way to the one whose
/// middle it hides: the edge of a fire's logs or a plot's frame under it leaves the thing to be seen beside it.
std::vector<Vec2> thingsNear(const Camera& camera, float near) {
    std::vector<Vec2> things;
    const Ref<PlayerControl> player = PlayerControl::mainPlayer;
    if (!player) return things;
    const Vec3 at = player->object().position();
    for (const Ref<OperationIconControl> point : OperationIconControl::mInstances) {
        if (!point || !isUsedWhereItStands(point->type) || !point->object().isActive()) continue;
        if (glm::length(flat(point->object().position() - at)) > near) continue;
        const Area area = drawnArea(camera, point->object());
        if (!area.isEmpty()) things.push_back(area.center());
    }
    return things;
}

/// Where the pictures of a control lie on the screen, its icon or the weapon in the attack stick.
std::vector<Area> picturesOf(Object& control) {
    std::vector<Area> areas;
    for (const Ref<Image> image : control.getAllInChildren<Image>()) {
        if (image->isLive() && image->picture()) areas.push_back(image->rect().screenArea());
    }
    return areas;
}

bool anyTouches(const std::vector<Area>& areas, const std::vector<Area>& others) {
    return std::ranges::any_of(areas, [&](const Area& area) { return touchesAny(area, others); });
}

bool hidesAny(const Area& shown, const std::vector<Vec2>& points) {
    return std::ranges::any_of(points, [&](Vec2 point) { return shown.contains(point); });
}

}  // namespace

void ReadingsGiveWay::started() {
    static constexpr std::array Readings{"clock", "txt_tideMsg", "txt_mapmsg"};
    // The settings and help buttons stand beside the clock, in the band at the top where creatures come in.
    static constexpr std::array Controls{"joybg",      "quickbar",  "stamina",    "flashlightswitch",
                                         "attackjoy",  "ammo",      "btn_roll",   "btn_weaponswitch",
                                         "grenade",    "btn_bag",   "btn_opbtn0", "btn_opbtn1",
                                         "btn_opbtn2", "btn_setup", "btn_help"};
    const auto add = [this](const char* name, float faded, bool isControl) {
        const Ref<Object> piece = ObjectHelper::FindEx(object(), name);
        if (!piece) return false;
        Ref<CanvasGroup> fader = piece->get<CanvasGroup>();
        if (!fader) fader = piece->add<CanvasGroup>();
        readings_.push_back({piece, fader, faded, isControl});
        return true;
    };
    for (const char* name : Readings) {
        if (add(name, FadedAlpha, false)) readings_.back().fader->blocks = false;
    }
    for (const char* name : Controls) add(name, 1, true);
}

void ReadingsGiveWay::afterFrame() {
    std::vector<Area> shown(readings_.size());
    for (std::size_t i = 0; i < readings_.size(); ++i) {
        if (readings_[i].object && readings_[i].fader) shown[i] = Rect::of(*readings_[i].object).screenArea();
    }
    const Ref<Camera> camera = Camera::main();
    std::vector<Area> creatures;
    std::vector<Vec2> things;
    if (camera) {
        things = thingsNear(*camera, ThingsNear);
        for (const Ref<MonsterBase> creature : MonsterBase::MonsterList) {
            if (!creature || creature->isDead() || !creature->isHostile() || !creature->object().isActive()) continue;
            std::ranges::move(seenUnder(*camera, creature->object(), shown), std::back_inserter(creatures));
        }
    }
    const auto towards = [](float now, float faded) {
        if (now > faded) return std::max(faded, now - Time::delta() * FadeOutSpeed);
        return std::min(faded, now + Time::delta() * FadeInSpeed);
    };
    for (std::size_t i = 0; i < readings_.size(); ++i) {
        const Reading& reading = readings_[i];
        if (!reading.object || !reading.fader) continue;
        // A control gives way by its body, and by its picture only where a creature lies under that; its outline stays.
        float alpha = 1, body = 1, picture = 1;
        if (!touchesAny(shown[i], creatures)) {
            if (reading.isControl && hidesAny(shown[i], things)) body = ControlOverAThingAlpha;
        } else if (reading.isControl) {
            body = ControlBodyFadedAlpha;
            if (anyTouches(picturesOf(*reading.object), creatures)) picture = ControlPictureFadedAlpha;
        } else {
            alpha = reading.faded;
        }
        reading.fader->setAlpha(towards(reading.fader->alpha(), alpha));
        reading.fader->setBodyAlpha(towards(reading.fader->bodyAlpha(), body));
        reading.fader->setPictureAlpha(towards(reading.fader->pictureAlpha(), picture));
    }
}

}  // namespace game
