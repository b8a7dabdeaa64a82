#pragma once

#include <memory>

#include "engine/render/texture.h"
#include "foundation/prelude.h"

namespace game {

/// On the map panel's mask image: gives it a picture that is opaque where the player has been.
class MiniMapMaskComponent final : public Component {
public:
    /// The map's centre and size in the world. Loads the mask.
    void init(float cx, float cy, float w, float h);
    /// A new picture of the image's size, with every revealed cell of the current map.
    void load();
    void clear();
    /// Reveals one cell.
    void draw(int nx, int ny);
    /// The edge of the brush in pixels: two cells.
    float getBrushScale() const;

    void started() override;
    void disabled() override;

private:
    float mapWidth = 0, mapHeight = 0;
    float MiniMapScale = 0;  ///< pixels for a world unit
    std::shared_ptr<Texture> brushTexture, mask_;
};

}  // namespace game
