#pragma once

#include "engine/ui/image.h"
#include "foundation/prelude.h"

namespace game {

/// The character panel's page with the picture of the current area, its save points and the player's place on it.
class PanelActor_map final : public Component {
public:
    void enabled() override { loadmap(); }

private:
    void loadmap();
    void placeMarker(Object& picture, Vec2 position);

    Ref<Image> m_playerimg;
};

}  // namespace game
