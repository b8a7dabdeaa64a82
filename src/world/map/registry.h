#pragma once

#include <vector>

#include "foundation/prelude.h"

namespace game {

/// The first of a class's live components with that id, or empty.
template <class Live>
Ref<Live> findLive(const std::vector<Ref<Live>>& registry, int id) {
    for (const Ref<Live> live : registry) {
        if (live && std::invoke(&Live::id, *live) == id) return live;
    }
    return {};
}

}  // namespace game
