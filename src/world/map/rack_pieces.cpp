/*
 * Pairs the child pieces with the entries of the point's record by position; each look shows and
 * tints the pieces that have an entry and hides the rest.
 */
#include "world/map/rack_pieces.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "engine/render/mesh_renderer.h"
#include "world/map/operation_icon_control.h"

namespace game {

ENGINE_COMPONENT(RackPieces);

void RackPieces::fields(Fields& f) { ENGINE_FIELDS(f, kinds, colors); }

void RackPieces::look(OperationIconControl* point) {
    // No record yet: nothing was ever hung on it.
    const auto record = point ? GameData::inst().getOPIconData(point->id, false) : nullptr;
    // Lets a missing point or record take the same path as an empty rack, which hides every piece.
    static const ItemList None;
    const ItemList& hung = record ? record->items() : None;
    std::size_t place = 0;
    for (Object* piece : object().childrenView()) {
        const bool shown = place < hung.size();
        piece->setActive(shown);
        if (shown) {
            for (const Ref<MeshRenderer> part : piece->getAllInChildren<MeshRenderer>(Inactive::Include))
                part->setColor(colourOf(hung[place]->def));
        }
        ++place;
    }
}

Color RackPieces::colourOf(int itemdef) const {
    if (colors.empty()) return {};
    const auto kind = std::ranges::find(kinds, itemdef);
    // With 2 kinds and 3 colours, an unlisted row gets index 2, the third colour; with only 2
    // colours it falls back to the second.
    const auto index = static_cast<std::size_t>(kind - kinds.begin());
    return index < colors.size() ? colors[index] : colors.back();
}

}  // namespace game
