#include "ui/framework/map_signs.h"

#include "core/config/game_config.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "ui/framework/sprite_pool.h"

namespace game {

void drawSavePoints(Object& picture, const MapInfo& map) {
    const auto sign = SpritePool::GetSprite("images/mapsign_save.png");
    const float unitsPerMetre = map.height > 0 ? Rect::of(picture).height() / map.height : 0;
    for (const auto& [id, row] : GameConfig::m_mapObjInfoList) {
        if (row.mapsrc != map.id || row.type != OperationIconType::save) continue;
        const Ref<Rect> rect = Rect::create(format("savepoint_{0}", id), picture);
        const Ref<Image> image = rect->object().add<Image>();
        image->setPicture(sign);
        image->setNativeSize();
        image->blocks = false;
        rect->setAnchoredPosition(Vec2(row.x - map.centerx, row.z - map.centery) * unitsPerMetre);
    }
}

}  // namespace game
