#include "ui/hud/readings_give_way.h"

#include <array>
#include <limits>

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

/// Where the main camera draws the creature's figure, in screen pixels; empty while it is behind the camera.
Area drawnArea(const Camera& camera, const Object& creature) {
    Area area{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Ref<MeshRenderer> part : creature.getAllInChildren<MeshRenderer>()) {
        if (!part->isLive()) continue;
        const Bounds box = part->bounds();
        if (box.isEmpty()) continue;
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 point{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                             corner & 4 ? box.max.z : box.min.z};
            const Vec3 seen = camera.worldToScreenPoint(point);
            if (seen.z <= 0) return {};
            area = {glm::min(area.min, Vec2(seen)), glm::max(area.max, Vec2(seen))};
        }
    }
    return area;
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

bool overlapsAny(const std::vector<Area>& areas, const Area& shown) {
    return std::ranges::any_of(areas, [&](const Area& area) { return !area.within(shown).isEmpty(); });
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
    for (const char* name : Controls) add(name, ControlFadedAlpha, true);
}

void ReadingsGiveWay::afterFrame() {
    const Ref<Camera> camera = Camera::main();
    std::vector<Area> creatures;
    std::vector<Vec2> things;
    if (camera) {
        things = thingsNear(*camera, ThingsNear);
        for (const Ref<MonsterBase> creature : MonsterBase::MonsterList) {
            if (!creature || creature->isDead() || !creature->isHostile() || !creature->object().isActive()) continue;
            const Area area = drawnArea(*camera, creature->object());
            if (!area.isEmpty()) creatures.push_back(area);
        }
    }
    for (const Reading& reading : readings_) {
        if (!reading.object || !reading.fader) continue;
        const Area shown = Rect::of(*reading.object).screenArea();
        const float faded = overlapsAny(creatures, shown)                  ? reading.faded
                            : reading.isControl && hidesAny(shown, things) ? ControlOverAThingAlpha
                                                                           : 1.0f;
        const float alpha = reading.fader->alpha();
        if (alpha > faded) reading.fader->setAlpha(std::max(faded, alpha - Time::delta() * FadeOutSpeed));
        if (alpha < faded) reading.fader->setAlpha(std::min(faded, alpha + Time::delta() * FadeInSpeed));
    }
}

}  // namespace game
