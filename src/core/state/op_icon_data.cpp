/*
 * Sets up the record of a usable object, answers for its items and numbers new ones.
 */
#include "core/state/op_icon_data.h"

#include "core/config/game_config.h"

namespace game {

OPIconData::OPIconData(int objid, int upsec, std::optional<ItemList> items)
    : id(objid), lastSec(upsec), m_items(std::move(items)) {
    // Only an object with a row can be a motorbike, so the row can be dereferenced below.
    if (!isMotorbike()) return;
    const MapObjInfo& row = *info();
    map = row.mapsrc;
    _position = {row.x, row.y, row.z};
    _rotation = {row.rx, row.ry, row.rz};
}

const MapObjInfo* OPIconData::info() const { return GameConfig::getMapObjInfo(id); }

bool OPIconData::isMotorbike() const {
    const MapObjInfo* row = info();
    return row && row->type == OperationIconType::motorbike;
}

const ItemList& OPIconData::items() const {
    static const ItemList none;
    // One shared empty list lets a reference be returned when there is none.
    return m_items ? *m_items : none;
}

int OPIconData::getNewSN() {
    // `maxsn` is not saved, so 0 means the stacks must be scanned: serials 3 and 7 give 8, then 9
    // without another scan.
    if (maxsn == 0) {
        for (const ItemPtr& stack : items()) maxsn = std::max(maxsn, stack->id);
    }
    return maxsn = safeAdd(maxsn, 1);
}

void OPIconData::clear() {
    if (m_items) m_items->clear();
}

void OPIconData::fields(Fields& f) {
    ENGINE_FIELDS(f, id, lastSec, m_items, map, _position, _rotation, state, m_param);
}

}  // namespace game
