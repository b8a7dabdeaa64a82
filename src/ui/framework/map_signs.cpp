#include "ui/framework/map_signs.h"

#include <cmath>

#include "core/config/game_config.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "foundation/resources/resources_manager.h"
#include "ui/framework/sprite_pool.h"
#include "ui/framework/ui_helper.h"

namespace game {

namespace {

constexpr std::string_view SavePrefix = "savepoint_", ExitPrefix = "exit_";
constexpr float NameGap = 30;  ///< from the middle of an exit's arrow to its name

/// The edge of the map that a point near it lies on: up, down, left or right on the picture.
Vec2 edgeOf(Vec2 fromCentre) {
    if (std::abs(fromCentre.x) >= std::abs(fromCentre.y)) return {fromCentre.x < 0 ? -1.0f : 1.0f, 0};
    return {0, fromCentre.y < 0 ? -1.0f : 1.0f};
}

void drawSavePoint(Object& picture, int id, Vec2 at) {
    const Ref<Rect> rect = Rect::create(format("{0}{1}", SavePrefix, id), picture);
    const Ref<Image> image = rect->object().add<Image>();
    image->setPicture(SpritePool::GetSprite("images/mapsign_save.png"));
    image->setNativeSize();
    image->blocks = false;
    rect->setAnchoredPosition(at);
}

void drawExit(Object& picture, const MapObjInfo& gate, Vec2 at, Vec2 edge) {
    const auto prefab = ResourcesManager::LoadRes<Template>("ui/MapExitSign.prefab");
    if (!prefab) return;
    const Ref<Object> sign = prefab->instantiate(picture);
    sign->setName(format("{0}{1}", ExitPrefix, gate.id));
    Rect::of(*sign).setAnchoredPosition(at);
    UIHelper::child<Rect>(*sign, "sign")
        .object()
        .setLocalEulerAngles({0, 0, -glm::degrees(std::atan2(edge.x, edge.y))});

    // The name lies inward of the arrow, so that it stays on the picture.
    Rect& name = UIHelper::child<Rect>(*sign, "txt_name");
    name.setPivot(Vec2(0.5f) + edge * 0.5f);
    name.setAnchoredPosition(-edge * NameGap);
    Text& text = *name.object().get<Text>();
    text.setAlign(edge.x > 0 ? Align::Right : edge.x < 0 ? Align::Left : Align::Center);
    const MapInfo* destination = GameConfig::GetMapInfo(gate.paramAt(1));
    text.setText(destination ? destination->name : "未知");
}

}  // namespace

void drawMapSigns(Object& picture, const MapInfo& map) {
    for (const Ref<Object>& child : picture.children()) {
        if (child->name().starts_with(SavePrefix) || child->name().starts_with(ExitPrefix)) destroy(child);
    }
    const float unitsPerMetre = map.height > 0 ? Rect::of(picture).height() / map.height : 0;
    for (const auto& [id, row] : GameConfig::m_mapObjInfoList) {
        if (row.mapsrc != map.id) continue;
        const Vec2 fromCentre(row.x - map.centerx, row.z - map.centery);
        if (row.type == OperationIconType::save) drawSavePoint(picture, id, fromCentre * unitsPerMetre);
        if (row.type == OperationIconType::mapGate)
            drawExit(picture, row, fromCentre * unitsPerMetre, edgeOf(fromCentre));
    }
}

}  // namespace game
