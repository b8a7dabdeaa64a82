#include "ui/framework/map_signs.h"

#include "core/config/game_config.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "ui/framework/sprite_pool.h"

namespace game {

namespace {

constexpr std::string_view SignPrefix = "savepoint_";

}  // namespace

void drawSavePoints(Object& picture, const MapInfo& map) {
    for (const Ref<Object>& child : picture.children()) {
        if (child->name().starts_with(SignPrefix)) destroy(child);
    }
    const auto sign = SpritePool::GetSprite("images/mapsign_save.png");
    const float unitsPerMetre = map.height > 0 ? Rect::of(picture).height() / map.height : 0;
    for (const auto& [id, row] : GameConfig::m_mapObjInfoList) {
        if (row.mapsrc != map.id || row.type != OperationIconType::save) continue;
        const Ref<Rect> rect = Rect::create(format("{0}{1}", SignPrefix, id), picture);
        const Ref<Image> image = rect->object().add<Image>();
        image->setPicture(sign);
        image->setNativeSize();
        image->blocks = false;
        rect->setAnchoredPosition(Vec2(row.x - map.centerx, row.z - map.centery) * unitsPerMetre);
    }
}

}  // namespace game
