/*
 * Numbers layer names by their place in one growing list and combines them into masks.
 */
#include "engine/runtime/layers.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

int Layers::number(std::string_view name) {
    static std::vector<std::string> names{"Default"};
    const int index = static_cast<int>(std::ranges::find(names, name) - names.begin());
    if (index == std::ssize(names)) {
        if (index == 32) throw std::length_error("no number is left for the layer " + std::string(name));
        names.emplace_back(name);
    }
    return index;
}

LayerMask Layers::mask(std::initializer_list<std::string_view> names) {
    LayerMask layers = 0;
    // An unknown name gets its number here: the first two new names take 1 and 2 and give the mask
    // 6.
    for (std::string_view name : names) layers |= bit(number(name));
    return layers;
}

}  // namespace engine
