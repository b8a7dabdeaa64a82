#pragma once

#include <memory>

#include "ui/framework/ui_panel_base.h"

namespace game {

struct MapInfo;
class SceneLoadRequest;

/// Covers the screen while a map's scene and its creatures' templates load. It does not close itself: the
/// callback clears the panels.
class PanelLoad final : public UIPanelBase {
public:
    using Callback = std::function<void(const std::string& sceneName)>;

    /// `map` is a row of the table. When it is null, or its scene cannot be loaded, the player is told so;
    /// once that is acknowledged `failed` is called instead of the callback, to go back to the title.
    static void loadSceneAsync(const MapInfo* map, Callback loadCompleteCallback, std::function<void()> failed);
    void loadScene(const MapInfo* map, Callback loadCompleteCallback, std::function<void()> failed);

    void onEnter() override;
    void onUpdate() override;

private:
    std::string sceneName() const;
    Routine preloadCreatures();
    void giveUp();

    const MapInfo* mMap = nullptr;
    Callback completeCallback;
    std::function<void()> failed_;
    std::shared_ptr<SceneLoadRequest> request_;
    Ref<Slider> m_slider;
};

}  // namespace game
