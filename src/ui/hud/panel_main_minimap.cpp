#include <cmath>

#include "engine/render/camera.h"
#include "foundation/object_helper.h"
#include "ui/framework/map_signs.h"
#include "ui/hud/panel_main.h"
#include "ui/hud/shorthands.h"
#include "world/flow/game_control.h"
#include "world/view/camera_control_roll.h"

namespace game {

using namespace hud;

namespace {

std::string markName(int id) { return format("mark_{0}", id); }

/// The mean colour of a picture's top and bottom rows.
Color edgeColor(const Texture& picture) {
    Vec3 sum(0);
    for (const auto row : {picture.pixels().first(picture.width()), picture.pixels().last(picture.width())}) {
        for (const Texture::Pixel pixel : row) sum += Vec3(pixel.r, pixel.g, pixel.b);
    }
    const Vec3 mean = sum / (2 * 255.0f * static_cast<float>(picture.width()));
    return {mean.x, mean.y, mean.z};
}

}  // namespace

void PanelMain::loadMinimap() {
    const MapInfo* map = GameConfig::GetMapInfo(state().playerData.map);
    const auto picture = map ? SpritePool::GetSprite(format("minimap/minimap{0}.png", map->id)) : nullptr;
    m_minimap->object().setActive(picture != nullptr);
    m_playerPoint->object().setActive(picture != nullptr);
    setShown("map_no", !picture);
    if (map) setShown("btn_build", map->build > 0);
    if (!picture) return;

    mapOffset = {map->centerx, map->centery};
    maph = map->height;
    m_minimap->setPicture(picture);
    m_minimap->setNativeSize();
    // Near a border the window reaches past the picture, where the land seems to go on.
    child<Image>("btn_minimap").setColor(edgeColor(*picture));
    ObjectHelper::DestroyAllChildrens(m_minimap->object());
    drawMapSigns(m_minimap->object(), *map);
    m_motorbikeIds = motorbikeIds();
    m_motorbikesShown = motorbikeStands(m_motorbikeIds);
    for (const auto& mark : state().getMapMarks()) addMapMark(*mark);
    updateMiniMap();
}

void PanelMain::addMapMark(const MapMarkData& mark) {
    const Ref<Image> image = Rect::create(markName(mark.id), m_minimap->object())->object().add<Image>();
    image->setPicture(SpritePool::GetSprite(format("images/mapsign_{0}.png", mark.icon)));
    image->setNativeSize();
    image->rect().setAnchoredPosition(mark.pos());
}

void PanelMain::onEventMapMarkAdd(int id) {
    if (const auto mark = state().getMapMarkData(id)) addMapMark(*mark);
}

void PanelMain::removeMapMark(int id) { destroy(ObjectHelper::FindEx(m_minimap->object(), markName(id))); }

void PanelMain::updateMiniMap() {
    if (!m_minimap->object().isActiveSelf() || GameControl::IsMapLoading) return;
    const Object& body = player().object();
    const float unitsPerMetre = shareOf(m_minimap->rect().height(), maph);
    m_minimap->rect().setAnchoredPosition(unitsPerMetre * (mapOffset - Vec2(body.position().x, body.position().z)));
    // Getting on and off moves the bike on the map, so its sign follows what the state says, once that changes.
    const MapInfo* map = GameConfig::GetMapInfo(state().playerData.map);
    if (std::vector<MotorbikeStand> stands = motorbikeStands(m_motorbikeIds); map && stands != m_motorbikesShown) {
        placeMotorbikeSigns(m_minimap->object(), *map, stands);
        m_motorbikesShown = std::move(stands);
    }
    keepExitNamesOn(m_minimap->object());
    m_playerPoint->object().setLocalEulerAngles({0, 0, -body.eulerAngles().y});
}

// The map panel is drawn north up while the view starts turned and turns by drags, so the compass is what tells the
// player where north went on the screen. Where the ground is seen aslant, a turn of the view does not turn north on the
// screen by as much.
void PanelMain::pointCompass() {
    const Ref<Camera> camera = Camera::main();
    if (!m_compass || !camera || !PlayerControl::mainPlayer) return;
    const Vec3 feet = player().object().position();
    const Vec3 north = camera->worldToScreenPoint(feet + Forward) - camera->worldToScreenPoint(feet);
    m_compass->setLocalEulerAngles({0, 0, glm::degrees(std::atan2(-north.x, north.y))});
}

void PanelMain::turnMiniMap() {
    const Ref<CameraControlRoll> rig = CameraControlRoll::inst();
    if (!m_minimapTurn || !rig) return;
    const float turn = rig->object().eulerAngles().y;
    m_minimapTurn->setLocalEulerAngles({0, 0, turn});
    for (Object* sign : m_minimap->object().childrenView()) {
        // An exit's arrow keeps pointing at its edge.
        if (!sign->name().starts_with("exit_")) sign->setLocalEulerAngles({0, 0, -turn});
    }
    if (m_northRing && m_north) {
        m_northRing->setLocalEulerAngles({0, 0, turn});
        m_north->setLocalEulerAngles({0, 0, -turn});
    }
    showWholeExitNames(turn);
}

// A name is shown whole or not at all: one that the round window cuts, that runs under the map's name or the north
// mark, or that the turned map lays over another of its signs, waits until the player walks it clear of them.
void PanelMain::showWholeExitNames(float turn) {
    const Ref<Object> names = exitNames(m_minimap->object());
    const Ref<Object> minimap = findChild("btn_minimap");
    const Ref<Object> view = minimap ? minimap->findDeep("view") : nullptr;
    if (!names || !view) return;
    const Area window = Rect::of(*view).screenArea();
    const float radius = window.size().y / 2;
    // Touching the round north mark, a name read as written over it: it keeps a gap that the eye sees, at any size.
    const float gap = radius * 0.06f;
    std::vector<Area> badges;
    for (const char* badge : {"name", "north"}) {
        if (const Ref<Object> found = minimap->findDeep(badge))
            badges.push_back(Rect::of(*found).screenArea().grown(gap));
    }
    // His own arrow is what the minimap is for: no name lies over it.
    if (m_playerPoint) badges.push_back(Rect::of(m_playerPoint->object()).screenArea());
    std::vector<std::pair<std::string_view, Area>> signs;
    for (Object* sign : m_minimap->object().childrenView()) {
        const Ref<Object> drawn = sign->name().starts_with("exit_") ? sign->find("sign") : Ref<Object>(sign);
        if (drawn && sign->isActiveSelf()) signs.emplace_back(sign->name(), Rect::of(*drawn).screenArea());
    }
    for (Object* holder : names->childrenView()) {
        const Ref<Object> name = holder->findDeep("txt_name");
        if (!name) continue;
        name->setLocalEulerAngles({0, 0, -turn});
        name->setActive(true);
        const Area area = Rect::of(*name).screenArea();
        bool whole = true;
        for (const Vec2& corner : {area.min, area.max, Vec2(area.min.x, area.max.y), Vec2(area.max.x, area.min.y)}) {
            whole = whole && glm::distance(corner, window.center()) <= radius;
        }
        for (const Area& badge : badges) whole = whole && area.within(badge).isEmpty();
        const std::string own = "exit_" + holder->name().substr(std::string_view("exitname_").size());
        for (const auto& [sign, at] : signs) whole = whole && (sign == own || area.within(at).isEmpty());
        name->setActive(whole);
    }
}

}  // namespace game
