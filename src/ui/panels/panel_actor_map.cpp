/*
 * Fits the current area's picture to the page, has its signs drawn and marks the player's place.
 * This happens at each enabling: loadmap asks coverageOf which part of the world the picture
 * shows, then passes the scaled position to placeMarker. Without a picture or valid coverage, the
 * image is hidden and loading stops.
 */
#include "ui/panels/panel_actor_map.h"

#include <optional>

#include "core/state/game_data.h"
#include "foundation/resources/resources_manager.h"
#include "ui/framework/map_signs.h"
#include "ui/framework/sprite_pool.h"
#include "ui/framework/ui_helper.h"
#include "world/player/player_control.h"

namespace game {

namespace {

/// The part of the world that a map's picture shows.
struct Coverage {
    Vec2 center;
    float height;
};

// Reads centre x, centre z and height: "100,50,200" covers 200 world units from bottom to top
// round (100, 50). A missing file counts as empty text and yields nothing, as does a height of
// zero or less, by which loadmap would divide.
std::optional<Coverage> coverageOf(int map) {
    const auto file = ResourcesManager::LoadRes<TextAsset>(format("minimap/minimap{0}.txt", map));
    const std::vector<std::string> cells = split(file ? file->bytes : "", ',');
    if (cells.size() < 3) return {};
    const std::optional<float> x = parseFloat(cells[0]), z = parseFloat(cells[1]), height = parseFloat(cells[2]);
    if (!x || !z || !height || *height <= 0) return {};
    return Coverage{{*x, *z}, *height};
}

}  // namespace

void PanelActor_map::loadmap() {
    const int map = GameData::inst().playerData.map;
    UIHelper::setText(object(), "txt_mapname", tr(GameConfig::getMapName(map)));
    Image& image = UIHelper::child<Image>(object(), "img_map");
    image.setPicture(SpritePool::GetSprite(format("minimap/minimap{0}.png", map)));
    const std::optional<Coverage> coverage = coverageOf(map);
    const bool usable = coverage && image.picture();
    image.object().setActive(usable);
    if (!usable) return Log::error(format("小地图配置错误 {0}", map));

    // The smaller ratio keeps the whole picture on the page undistorted: 400 by 400 on a page of
    // 800 by 600 gives 2 and 1.5, so 600 by 600.
    const Vec2 fit = Rect::of(object()).size() / image.pictureSize();
    const Vec2 size = image.pictureSize() * std::min(fit.x, fit.y);
    image.rect().setSize(size);
    if (const MapInfo* info = GameConfig::GetMapInfo(map)) drawMapSigns(image.object(), *info);

    if (!PlayerControl::mainPlayer) return;
    const Vec3 player = PlayerControl::mainPlayer->object().position();
    // A picture 600 units tall that covers 200 world units has scale 3, so a player 10 along x
    // from the centre is marked at x 30.
    placeMarker(image.object(), (Vec2(player.x, player.z) - coverage->center) * size.y / coverage->height);
}

void PanelActor_map::placeMarker(Object& picture, Vec2 position) {
    if (!m_playerimg) {
        m_playerimg = Rect::create("playerimg", picture)->object().add<Image>();
        m_playerimg->setPicture(SpritePool::GetSprite("images/point.png"));
        m_playerimg->setNativeSize();
        // The middle of the image's lower edge is what stands on the player's position.
        m_playerimg->rect().setPivot({0.5f, 0});
    }
    m_playerimg->rect().setAnchoredPosition(position);
    m_playerimg->object().setSiblingIndex(picture.childCount());  // over the signs
}

}  // namespace game
