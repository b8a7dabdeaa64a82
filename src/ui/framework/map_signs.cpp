#include "ui/framework/map_signs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/config/game_config.h"
#include "core/state/game_data.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "foundation/resources/resources_manager.h"
#include "ui/framework/sprite_pool.h"
#include "ui/framework/ui_helper.h"

namespace game {

namespace {

constexpr std::string_view SavePrefix = "savepoint_", WaterPrefix = "waterpoint_", ExitPrefix = "exit_",
                           NamePrefix = "exitname_", NamesLayer = "exit_names", BikePrefix = "motorbike_";
constexpr float NameGap = 30;  ///< from the middle of an exit's arrow to its name

/// The edge of the map that a point near it lies on: up, down, left or right on the picture.
Vec2 edgeOf(Vec2 fromCentre) {
    if (std::abs(fromCentre.x) >= std::abs(fromCentre.y)) return {fromCentre.x < 0 ? -1.0f : 1.0f, 0};
    return {0, fromCentre.y < 0 ? -1.0f : 1.0f};
}

Rect& drawSign(Object& picture, const std::string& name, const char* icon) {
    const Ref<Rect> rect = Rect::create(name, picture);
    const Ref<Image> image = rect->object().add<Image>();
    image->setPicture(SpritePool::GetSprite(icon));
    image->setNativeSize();
    image->blocks = false;
    return *rect;
}

void drawSavePoint(Object& picture, int id, Vec2 at) {
    drawSign(picture, format("{0}{1}", SavePrefix, id), "images/mapsign_save.png").setAnchoredPosition(at);
}

float unitsPerMetreOf(Object& picture, const MapInfo& map) {
    return map.height > 0 ? Rect::of(picture).height() / map.height : 0;
}

float reachOf(const MapObjInfo& row) { return std::max(row.csx, row.csz); }

/// The wells and water butts of a map, each with the places that are one water with it: a shore is drawn from along
/// its length, in stretches whose reaches meet, and a chain of them is one lake or river. Each group in table order.
std::vector<std::vector<const MapObjInfo*>> watersOf(const MapInfo& map) {
    std::vector<std::vector<const MapObjInfo*>> waters;
    for (const auto& [id, row] : GameConfig::m_mapObjInfoList) {
        if (row.mapsrc != map.id || !isWaterSource(row.type)) continue;
        const auto meets = [&](const MapObjInfo* other) {
            return glm::distance(Vec2(row.x, row.z), Vec2(other->x, other->z)) < (reachOf(row) + reachOf(*other)) / 2;
        };
        std::vector<const MapObjInfo*> joined{&row};
        for (auto water = waters.begin(); water != waters.end();) {
            if (std::ranges::any_of(*water, meets)) {
                joined.insert(joined.end(), water->begin(), water->end());
                water = waters.erase(water);
            } else {
                ++water;
            }
        }
        std::ranges::sort(joined, {}, &MapObjInfo::id);
        waters.push_back(std::move(joined));
    }
    return waters;
}

/// One sign for each water, in the middle of its places.
void drawWaters(Object& picture, const MapInfo& map, float unitsPerMetre) {
    for (const std::vector<const MapObjInfo*>& water : watersOf(map)) {
        Vec2 middle(0);
        for (const MapObjInfo* place : water) middle += Vec2(place->x, place->z) / static_cast<float>(water.size());
        const Vec2 fromCentre = middle - Vec2(map.centerx, map.centery);
        drawSign(picture, format("{0}{1}", WaterPrefix, water.front()->id), "images/mapsign_water.png")
            .setAnchoredPosition(fromCentre * unitsPerMetre);
    }
}

/// Where an exit's name lies from its arrow: on the arrow's line, inward for an exit on the left or right edge, and to
/// one side for one on the top or bottom edge, so that nothing else on the map lies between the arrow and its name and
/// the name does not read as that of a sign inward of it. That side is the outward one, unless the name would run off
/// the picture there.
Vec2 nameSide(float pictureWidth, Vec2 at, Vec2 edge, float nameWidth) {
    if (edge.x != 0) return -edge;
    const float side = at.x < 0 ? -1.0f : 1.0f, room = pictureWidth / 2;
    return {std::abs(at.x + side * (NameGap + nameWidth)) <= room ? side : -side, 0};
}

void drawExit(Object& picture, Object& names, const MapObjInfo& gate, Vec2 at, Vec2 edge) {
    const auto prefab = ResourcesManager::LoadRes<Template>("ui/MapExitSign.prefab");
    if (!prefab) return;
    const Ref<Object> sign = prefab->instantiate(picture);
    sign->setName(format("{0}{1}", ExitPrefix, gate.id));
    Rect::of(*sign).setAnchoredPosition(at);
    UIHelper::child<Rect>(*sign, "sign")
        .object()
        .setLocalEulerAngles({0, 0, -glm::degrees(std::atan2(edge.x, edge.y))});

    const Ref<Rect> holder = Rect::create(format("{0}{1}", NamePrefix, gate.id), names, Vec2(0));
    holder->setAnchoredPosition(at);
    Rect& name = UIHelper::child<Rect>(*sign, "txt_name");
    name.object().setParent(holder->object(), Keep::LocalPose);
    Text& text = *name.object().get<Text>();
    const MapInfo* destination = GameConfig::GetMapInfo(gate.paramAt(1));
    text.setText(destination ? destination->name : "未知");
    // As wide as its letters, so that what the name covers, and whether the minimap's window holds it, is measured
    // on what is drawn.
    name.setSize({std::min(name.width(), text.contentSize().x), name.height()});
    const Vec2 side = nameSide(Rect::of(picture).width(), at, edge, name.width());
    name.setPivot(Vec2(0.5f) - side * 0.5f);
    name.setAnchoredPosition(side * NameGap);
    text.setAlign(side.x < 0 ? Align::Right : Align::Left);
}

}  // namespace

Ref<Object> exitNames(const Object& picture) {
    const Ref<Object> parent = picture.parent();
    return parent ? parent->find(NamesLayer) : nullptr;
}

void keepExitNamesOn(Object& picture) {
    const Ref<Object> names = exitNames(picture);
    if (!names) return;
    const Rect& from = Rect::of(picture);
    Rect& to = Rect::of(*names);
    to.setPivot(from.pivot());
    to.set(from.anchorMin(), from.anchorMax(), from.anchoredPosition(), from.sizeDelta());
    names->setLocalEulerAngles(picture.localEulerAngles());
    names->setLocalScale(picture.localScale());
    names->setSiblingIndex(static_cast<int>(names->parent()->childrenView().size()) - 1);
    names->setActive(picture.isActiveSelf());
}

std::vector<int> motorbikeIds() {
    std::vector<int> ids;
    for (const auto& [id, row] : GameConfig::m_mapObjInfoList) {
        if (row.type == OperationIconType::motorbike) ids.push_back(id);
    }
    return ids;
}

std::vector<MotorbikeStand> motorbikeStands(std::span<const int> ids) {
    std::vector<MotorbikeStand> stands;
    for (const int id : ids) {
        const MapObjInfo* row = GameConfig::getMapObjInfo(id);
        if (!row) continue;
        // A bike that was never ridden has no record and stands where its row places it; a ridden one is on no map.
        const auto record = GameData::inst().getOPIconData(id, false);
        stands.push_back(record ? MotorbikeStand{id, record->map, record->position()}
                                : MotorbikeStand{id, row->mapsrc, Vec3(row->x, row->y, row->z)});
    }
    return stands;
}

void placeMotorbikeSigns(Object& picture, const MapInfo& map, std::span<const MotorbikeStand> stands) {
    const float unitsPerMetre = unitsPerMetreOf(picture, map);
    for (const MotorbikeStand& bike : stands) {
        const std::string name = format("{0}{1}", BikePrefix, bike.id);
        Ref<Object> sign = picture.find(name);
        if (bike.map != map.id) {
            if (sign) sign->setActive(false);
            continue;
        }
        if (!sign) sign = drawSign(picture, name, "images/mapsign_motorbike.png").object();
        sign->setActive(true);
        Rect::of(*sign).setAnchoredPosition(Vec2(bike.at.x - map.centerx, bike.at.z - map.centery) * unitsPerMetre);
    }
}

void drawMapSigns(Object& picture, const MapInfo& map) {
    for (const Ref<Object>& child : picture.children()) {
        const std::string_view name = child->name();
        if (name.starts_with(SavePrefix) || name.starts_with(WaterPrefix) || name.starts_with(ExitPrefix) ||
            name.starts_with(BikePrefix))
            destroy(child);
    }
    Ref<Object> names = exitNames(picture);
    if (names) {
        for (const Ref<Object>& child : names->children()) destroy(child);
    } else {
        names = Rect::create(std::string(NamesLayer), picture.parent())->object();
    }
    keepExitNamesOn(picture);
    const float unitsPerMetre = unitsPerMetreOf(picture, map);
    // Under the fires and the ways off, which a well or a butt may stand beside.
    drawWaters(picture, map, unitsPerMetre);
    for (const auto& [id, row] : GameConfig::m_mapObjInfoList) {
        if (row.mapsrc != map.id) continue;
        const Vec2 fromCentre(row.x - map.centerx, row.z - map.centery);
        if (row.type == OperationIconType::save) drawSavePoint(picture, id, fromCentre * unitsPerMetre);
        if (row.type == OperationIconType::mapGate)
            drawExit(picture, *names, row, fromCentre * unitsPerMetre, edgeOf(fromCentre));
    }
    placeMotorbikeSigns(picture, map, motorbikeStands(motorbikeIds()));
}

}  // namespace game
