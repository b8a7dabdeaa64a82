/*
 * Shows a map's picture with its signs, the player's pointer, an optional mask and the player's
 * marks, next to a small world view with a pin. PanelMap clears what an earlier opening left, then
 * loadmap fits the picture first, because the pointer, mask and marks are placed by its fitted
 * size. Adding a mark goes through PanelMapMark, whose result returns by callback and is stored in
 * GameData before its icon is drawn. Icons are named by mark id, which is how removal finds them
 * again.
 */
#include <algorithm>

#include "core/config/game_config.h"
#include "core/state/game_data.h"
#include "foundation/object_helper.h"
#include "foundation/resources/resources_manager.h"
#include "ui/framework/map_signs.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/sprite_pool.h"
#include "ui/framework/ui_manager.h"
#include "world/player/player_control.h"
#include "world/view/mini_map_mask_component.h"

namespace game {

namespace {

constexpr int WorldMapId = 1000;

std::string markName(int id) { return format("mark_{0}", id); }

/// Shows a map's picture as large as the image's parent allows. Answers the scale, or 0 when there is no picture.
float showFitted(Image& image, int mapId) {
    image.setPicture(SpritePool::GetSprite(format("minimap/minimap{0}.png", mapId)));
    if (!image.picture()) return 0;
    const Vec2 room = Rect::of(*image.object().parent()).size() / image.pictureSize();
    const float scale = std::min(room.x, room.y);
    image.rect().setSize(image.pictureSize() * scale);
    return scale;
}

/// On an image whose pivot is its bottom left corner: the valley, with a pin on the map that the player is on.
class PanelMap_wmap final : public Component {
public:
    void enabled() override {
        Image& world = *object().get<Image>();
        const float scale = showFitted(world, WorldMapId);
        // With the pivot in the bottom left corner, moving back by half the size centres the
        // picture on its anchor.
        world.rect().setAnchoredPosition(-world.rect().size() / 2.0f);

        Image& pin = UIHelper::child<Image>(object(), "img_location");
        const MapInfo* map = GameConfig::GetMapInfo(GameData::inst().playerData.map);
        // A map with 0 in either coordinate gets no pin.
        pin.object().setActive(map && map->wx != 0 && map->wy != 0);
        if (!pin.object().isActiveSelf()) return;
        pin.rect().setSize(pin.pictureSize() * scale);
        // wx and wy are measured on the unscaled picture from its bottom left corner: at a scale
        // of 0.6, a wx of 500 lands at 300.
        pin.object().setLocalPosition({scale * map->wx, scale * map->wy, 0});
    }
};

/// The map of its first argument; with a second argument of 1 the player is shown on it. Marks belong to the map
/// that the player is on, so any other is shown without them. The clock stands still meanwhile.
class PanelMap final : public UIPanelBase {
public:
    void onEnter() override {
        UIPanelBase::onEnter();
        takeDown();
        m_mapid = m_param.intAt(0);
        m_showPoint = m_param.intAt(1) == 1;
        loadmap();
        m_wmap = child("img_world").add<PanelMap_wmap>();
    }

    void onButtonClick(Object& button) override {
        if (button.name() == "btn_markadd") return chooseMarkIcon(button);
        if (button.name() == "btn_markremove") return onBtnMarkRemove();
        if (button.name() == "btn_return") return close();
    }

    void onExit() override {
        UIPanelBase::onExit();
        takeDown();
    }

private:
    Image& image() const { return child<Image>("img_map"); }

    void takeDown() {
        // Stopped before the icons are destroyed, so that loadMarks cannot go on adding new ones
        // to the emptied picture.
        stopRoutines();
        ObjectHelper::DestroyAllChildrens(image().object());
        if (const Ref<Object> names = exitNames(image().object())) destroy(names);
        selectedMarkId = 0;
        image().setPicture(nullptr);
        for (const char* part : {"img_map", "img_mask", "playerimg", "marking"}) setShown(part, false);
        destroy(mask);
        destroy(m_wmap);
    }

    void loadmap() {
        const MapInfo* map = GameConfig::GetMapInfo(m_mapid);
        setText("window_title", map ? map->name : tr("s_map_title"));
        // The title is set even for a map without a picture, but nothing else is drawn then.
        if (showFitted(image(), m_mapid) == 0) return;
        setShown("img_map", true);
        if (map) drawMapSigns(image().object(), *map);
        // Pointer, mask and marks all use the player's position or his current map, so another map
        // ends here with its signs only.
        if (m_mapid != GameData::inst().playerData.map) return;
        if (map && m_showPoint) {
            showPointer(*map);
            if (GameConfig::mapViewBlack) showMask(*map);
        }
        setShown("marking", true);
        start(loadMarks());
    }

    /// From the middle of the picture.
    Vec2 playerOn(const MapInfo& map) const {
        const Vec3 at = PlayerControl::mainPlayer->object().position();
        // Displayed units for each world unit: a map height of 200 shown 600 high gives 3, so a
        // player 10 to the right of the centre stands 30 from the middle. A height of 0 puts him
        // in the middle.
        const float scale = map.height > 0 ? image().rect().height() / map.height : 0;
        return Vec2(at.x - map.centerx, at.z - map.centery) * scale;
    }

    void showPointer(const MapInfo& map) {
        Rect& pointer = child<Rect>("playerimg");
        // playerOn counts from the middle of the picture, so the picture's own offset is added to
        // get the pointer's place.
        pointer.setAnchoredPosition(playerOn(map) + image().rect().anchoredPosition());
        // Turning right raises the player's y angle but lowers a picture's z angle, hence the
        // sign: 90 becomes -90.
        pointer.object().setLocalEulerAngles({0, 0, -PlayerControl::mainPlayer->object().eulerAngles().y});
        pointer.object().setActive(true);
    }

    void showMask(const MapInfo& map) {
        Rect& fog = child<Rect>("img_mask");
        fog.object().setActive(true);
        fog.setSizeDelta(image().rect().sizeDelta());
        mask = fog.object().add<MiniMapMaskComponent>();
        mask->init(map.centerx, map.centery, map.width, map.height);
    }

    Routine loadMarks() {
        const auto marks = GameData::inst().getMapMarks();
        for (const auto& mark : marks) {
            // One icon is made each frame, which spreads the cost of a long list; 10 marks take 10
            // frames.
            co_await nextFrame();
            addMapMark(*mark);
        }
    }

    void addMapMark(const MapMarkData& mark) {
        const auto prefab = ResourcesManager::LoadRes<Template>("ui/MapMarkIcon.prefab");
        if (!prefab) return;
        const Ref<Object> icon = prefab->instantiate(image().object());
        icon->setName(markName(mark.id));
        UIHelper::child<Image>(*icon, "sign")
            .setPicture(SpritePool::GetSprite(format("images/mapsign_{0}.png", mark.icon)));
        Rect::of(*icon).setAnchoredPosition(mark.pos());
        // The id is captured by value because the mark is only a reference. Only switching on is
        // recorded, so selectedMarkId keeps the last icon switched on.
        icon->get<Toggle>()->onValueChanged.add(this, [this, id = mark.id](bool on) {
            if (on) selectedMarkId = id;
        });
    }

    void chooseMarkIcon(Object& button) {
        const Vec2 at = image().rect().toLocal(Vec2(button.position()));
        const Ref<UIPanelBase> chooser = UIManager::inst().PushPanel(UIPanelType::MapMark, {at.x, at.y});
        // The chooser answers later, when this panel may be gone, so the callback tests its
        // reference before using it.
        chooser->m_exitCallback = [self = Ref<PanelMap>(this)](int icon) {
            if (self) self->onPanelMapMarkResult(icon);
        };
    }

    // The new mark goes where the player stands, not where the button is. An icon of 0 or less
    // means that none was chosen. An id of 0 or less from GameData is a failure code that picks
    // the message, so -1 asks for "s_mapmarkfail_-1".
    void onPanelMapMarkResult(int icon) {
        const MapInfo* map = GameConfig::GetMapInfo(m_mapid);
        if (icon <= 0 || !map) return;
        const int id = GameData::inst().addMapMark(playerOn(*map), icon);
        if (id > 0) return addMapMark(*GameData::inst().getMapMarkData(id));
        PanelMessage::showMessage(GameConfig::getStr(format("s_mapmarkfail_{0}", id), "s_mapmarkfail"));
    }

    void onBtnMarkRemove() {
        if (selectedMarkId <= 0) return;
        GameData::inst().removeMapMark(selectedMarkId);
        destroy(image().object().find(markName(selectedMarkId)));
        // Without this reset a second press would try to remove the same mark again.
        selectedMarkId = 0;
    }

    int m_mapid = 0;
    bool m_showPoint = false;
    int selectedMarkId = 0;
    Ref<MiniMapMaskComponent> mask;
    Ref<PanelMap_wmap> m_wmap;
};

/// Reports the icon chosen for a new mark, from 1. Its arguments place it, measured from the middle of the map.
class PanelMapMark final : public UIPanelBase {
public:
    void onEnter() override {
        UIPanelBase::onEnter();
        if (m_param.size() >= 2) child<Rect>("bg").setAnchoredPosition({m_param.floatAt(0), m_param.floatAt(1)});
    }

    void onButtonClick(Object& button) override {
        constexpr std::string_view Prefix = "btn_icon_";
        if (!button.name().starts_with(Prefix)) return;
        if (const auto number = parseInt(button.name().substr(Prefix.size()))) {
            // Button numbers may start at 0, which the opener takes as no choice, so one is added:
            // "btn_icon_4" reports 5. A name without a readable number leaves the panel open.
            m_return = safeAdd(*number, 1);
            close();
        }
    }
};

GAME_PANEL(Map);
GAME_PANEL(MapMark);

}  // namespace

}  // namespace game
