/*
 * Turns a building part's point parameters into text joined by underscores and back, and lists its
 * stored fields.
 */
#include "world/map/operation_icon_set.h"

#include <algorithm>
#include <stdexcept>

namespace game {

ENGINE_COMPONENT(OperationIconSet);

std::string OperationIconSet::paramstr() const {
    std::string text;
    for (int value : param) text += (text.empty() ? "" : "_") + std::to_string(value);
    return text;
}

void OperationIconSet::setParamstr(const std::string& text) {
    // Works on a copy, so text that throws halfway leaves `param` untouched; "7_2" over 1, 1, 1, 1
    // gives 7, 2, 1, 1.
    std::vector<int> values = param;
    values.resize(ParamCount);
    int count = 0;
    for (const auto& piece : split(text, '_')) {
        const auto value = parseInt(piece);
        if (!value || count == ParamCount) throw std::invalid_argument("bad parameters: " + text);
        values[count++] = *value;
    }
    param = std::move(values);
}

void OperationIconSet::fields(Fields& f) { ENGINE_FIELDS(f, id, OIType, canPickUp, canMove, param); }

}  // namespace game
