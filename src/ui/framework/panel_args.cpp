/*
 * Throws for a failed read, telling an index out of range from a value of another type.
 */
#include "ui/framework/panel_args.h"

#include <stdexcept>

namespace game {

void PanelArgs::refuse(int index) const {
    const bool there = index >= 0 && index < size();
    throw std::invalid_argument("panel argument " + std::to_string(index) +
                                (there ? " is of another kind" : " is missing"));
}

}  // namespace game
