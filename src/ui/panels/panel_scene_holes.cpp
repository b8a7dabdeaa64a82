#include "engine/render/material.h"
#include "ui/framework/ui_manager.h"
#include "world/flow/game_control.h"
#include "world/map/map_grid_manage.h"

namespace game {

namespace {

constexpr float ZoomSeconds = 1;
/// A map that never places its player still opens after that many seconds.
constexpr float LongestWaitForThePlayer = 3;

/// Covers the screen but for a round hole in its middle.
class IrisPanel : public UIPanelBase {
protected:
    /// Whether it takes the taps on what it covers and shows.
    void setBlocks(bool blocks) { object().getInChildren<Image>()->blocks = blocks; }
    void setRadius(float radius) { material().setFloat("_maxval", radius); }

    /// The radius runs between two shares of the one that uncovers the whole screen.
    Routine holdZoom(float from, float to) {
        material().setVector("_center", Vec4(0));
        co_await nextFrame();
        const float uncovering = glm::length(Rect::of(object()).size()) / 2;
        for (float elapsed = 0; elapsed < ZoomSeconds;) {
            elapsed += Time::delta();
            setRadius(uncovering * mix(from, to, elapsed / ZoomSeconds));
            co_await nextFrame();
        }
        co_await nextFrame();
    }

private:
    Material& material() const { return *object().getInChildren<Image>()->material; }
};

/// Opens on a map that has just been built, and then closes itself.
class PanelSceneEnterHole final : public IrisPanel {
    void onOpen() override {
        setRadius(1);
        setBlocks(true);
        start(reveal());
    }

    Routine reveal() {
        // Shut until the things round the player stand on the map, so that none comes in while he looks.
        for (float waited = 0; !MapGridManage::inst().hasPlayer() && waited < LongestWaitForThePlayer;) {
            co_await nextFrame();
            waited += Time::delta();
        }
        start(letTapsThroughOnceLive());
        co_await holdZoom(0, 1);
        close();
    }

    // What shows through the hole works from the moment the map does, such as a use button of a thing beside him.
    Routine letTapsThroughOnceLive() {
        while (GameControl::IsMapLoading) co_await nextFrame();
        setBlocks(false);
    }
};

/// Shuts, and stays shut until the next scene takes it away.
class PanelSceneExitHole final : public IrisPanel {
    void onOpen() override { setRadius(0); }

    void onEnter() override {
        UIPanelBase::onEnter();
        start(holdZoom(1, 0));
    }
};

}  // namespace

GAME_PANEL(SceneEnterHole);
GAME_PANEL(SceneExitHole);

}  // namespace game
