/*
 * Keeps a mask texture for the map image and stamps a brush on it for each revealed cell. Setting
 * up stores the map's size, gets the brush and rebuilds the mask from the stored view; after that,
 * map view messages add single cells until the component is disabled. World units become pixels
 * through one scale, taken from the image's height, which must be set before a cell is stamped.
 */
#include "world/view/mini_map_mask_component.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "foundation/game_message.h"
#include "ui/framework/sprite_pool.h"

namespace game {

namespace {

constexpr float CellSize = MapViewData::GridSize;
constexpr float BrushCells = 2;

}  // namespace

void MiniMapMaskComponent::init(float /*cx*/, float /*cy*/, float w, float h) {
    mapWidth = w;
    mapHeight = h;
    brushTexture = SpritePool::GetSprite("images/mapmask.png");
    load();
}

void MiniMapMaskComponent::load() {
    const Vec2 size = object().get<Rect>()->size();
    // A map without height gives scale 0 instead of a division by zero.
    MiniMapScale = mapHeight > 0 ? size.y / mapHeight : 0;
    mask_ =
        std::make_shared<Texture>(std::max(1, floorToInt(size.x)), std::max(1, floorToInt(size.y)), Texture::Pixel{});
    object().get<Image>()->setPicture(mask_);

    const auto view = GameData::inst().mapView();
    if (!view) return;
    // A cell that lies only partly on the map is drawn too, as it was when the player revealed it.
    const int columns = ceilToInt(mapWidth / CellSize), rows = ceilToInt(mapHeight / CellSize);
    for (int ny = 0; ny < rows; ++ny) {
        for (int nx = 0; nx < columns; ++nx) {
            if (view->checkView(nx, ny)) draw(nx, ny);
        }
    }
}

void MiniMapMaskComponent::clear() {
    if (mask_) mask_->fill({});
}

void MiniMapMaskComponent::draw(int nx, int ny) {
    if (!mask_ || !brushTexture) return;
    // The half reaches the middle of the cell: cell 3 is centred 3.5 cells from the edge.
    const Vec2 center = (Vec2(nx, ny) + 0.5f) * CellSize * MiniMapScale;
    const Vec2 size(getBrushScale());
    mask_->stamp(*brushTexture, center - size / 2.0f, size);
}

float MiniMapMaskComponent::getBrushScale() const { return MiniMapScale * CellSize * BrushCells; }

void MiniMapMaskComponent::started() {
    GameMessage::inst().addEventListener(GameMessage::EventMapView, this,
                                         [this](int, const EventData& cell) { draw(cell[0], cell[1]); });
}

void MiniMapMaskComponent::disabled() { GameMessage::inst().removeAllEventWithListener(this); }

}  // namespace game
