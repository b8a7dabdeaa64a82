/*
 * Fills one line of a recipe, or hides it when the item id is 0 or less.
 */
#include "ui/panels/material_line.h"

#include "core/state/game_data.h"
#include "engine/ui/image.h"
#include "ui/framework/sprite_pool.h"
#include "ui/framework/ui_helper.h"

namespace game {

void showMaterial(Object& line, int def, int needed) {
    line.setActive(def > 0);
    if (def <= 0) return;
    // An id without a config row still shows its counts, with no name or picture.
    const ItemInfo* info = GameConfig::getItemInfo(def);
    const int held = GameData::inst().getItemCount(def);
    UIHelper::setText(line, "amount", format("{0} {1}/{2}", info ? info->name : "", held, needed));
    UIHelper::child<Image>(line, "icon").setPicture(info ? SpritePool::GetSprite(info->getIconPath()) : nullptr);
    // Shown at 2 of 3, hidden at 3 of 3.
    UIHelper::child(line, "short").setActive(held < needed);
}

}  // namespace game
