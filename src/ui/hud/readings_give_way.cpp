#include "ui/hud/readings_give_way.h"

#include <array>
#include <limits>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/frame_loop.h"
#include "engine/ui/ui.h"
#include "foundation/object_helper.h"
#include "world/creatures/monster_base.h"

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

}  // namespace

void ReadingsGiveWay::started() {
    static constexpr std::array Readings{"clock", "txt_tideMsg", "txt_mapmsg"};
    // The settings and help buttons stand beside the clock, in the band at the top where creatures come in.
    static constexpr std::array Controls{"joybg",      "quickbar",  "stamina",    "flashlightswitch",
                                         "attackjoy",  "ammo",      "btn_roll",   "btn_weaponswitch",
                                         "grenade",    "btn_bag",   "btn_opbtn0", "btn_opbtn1",
                                         "btn_opbtn2", "btn_setup", "btn_help"};
    const auto add = [this](const char* name, float faded) {
        const Ref<Object> piece = ObjectHelper::FindEx(object(), name);
        if (!piece) return false;
        Ref<CanvasGroup> fader = piece->get<CanvasGroup>();
        if (!fader) fader = piece->add<CanvasGroup>();
        readings_.push_back({piece, fader, faded});
        return true;
    };
    for (const char* name : Readings) {
        if (add(name, FadedAlpha)) readings_.back().fader->blocks = false;
    }
    for (const char* name : Controls) add(name, ControlFadedAlpha);
}

void ReadingsGiveWay::afterFrame() {
    const Ref<Camera> camera = Camera::main();
    std::vector<Area> creatures;
    if (camera) {
        for (const Ref<MonsterBase> creature : MonsterBase::MonsterList) {
            if (!creature || creature->isDead() || !creature->isHostile() || !creature->object().isActive()) continue;
            const Area area = drawnArea(*camera, creature->object());
            if (!area.isEmpty()) creatures.push_back(area);
        }
    }
    for (const Reading& reading : readings_) {
        if (!reading.object || !reading.fader) continue;
        const Area shown = Rect::of(*reading.object).screenArea();
        bool over = false;
        for (const Area& creature : creatures) over = over || !creature.within(shown).isEmpty();
        const float alpha = reading.fader->alpha();
        const float step = Time::delta() * (over ? FadeOutSpeed : FadeInSpeed);
        reading.fader->setAlpha(over ? std::max(reading.faded, alpha - step) : std::min(1.0f, alpha + step));
    }
}

}  // namespace game
