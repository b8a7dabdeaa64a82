/*
 * Lets the player slide a building piece over an invisible level plane, turn it and confirm its
 * place. Each aim casts a ray at the plane, moves the piece to the point hit and checks whether it
 * may stand there. The crosshair's picture follows that verdict. The panel shares the piece
 * through MovingBuilding::inst, which may vanish at any time and is therefore tested before use.
 */
#include "core/config/game_config.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/crosshair_panel.h"
#include "world/building/moving_building.h"
#include "world/player/player_control.h"

namespace game {

namespace {

constexpr Vec3 HelpPlaneSize{15, 0.1f, 15};
/// Past the farthest corner of the help plane that the far view shows, as the removal panel reaches.
constexpr float RayLength = 30;
constexpr float TurnDegrees = 90;

/// Steers `MovingBuilding::inst` over a level square round the player. Reports 1 to put it down where it is.
class PanelPut final : public CrosshairPanel {
public:
    void onEnter() override {
        CrosshairPanel::onEnter();
        makeHelpPlane();
        start(findPiece());
    }

    // Only picks up the verdict the piece already holds; the full check runs after a move or turn.
    void onUpdate() override { checkCanDown(false); }

    void onButtonClick(Object& button) override {
        if (button.name() != "btn_turn") return CrosshairPanel::onButtonClick(button);
        if (!MovingBuilding::inst) return;
        Object& piece = MovingBuilding::inst->object();
        piece.setEulerAngles(piece.eulerAngles() + Up * TurnDegrees);
        // A turned piece covers other ground, so the former verdict no longer holds.
        checkCanDown(true);
    }

    void onExit() override {
        destroy(mHelpLayer);
        CrosshairPanel::onExit();
    }

private:
    void makeHelpPlane() {
        destroy(mHelpLayer);
        mHelpLayer = Object::create("building_layer");
        mHelpLayer->setLayer(GameConfig::Layer_help);
        mHelpLayer->setPosition(PlayerControl::mainPlayer->object().position());
        // Lowered by half its thickness, 0.05, so that its top lies level with the player's
        // position. It reaches 7.5 to each side.
        mHelpLayer->add<BoxCollider>(HelpPlaneSize)->setCenter({0, -HelpPlaneSize.y / 2, 0});
    }

    /// The piece measures itself during its first frames.
    Routine findPiece() {
        co_await nextFrame();
        // Starts the crosshair on the piece, so that the first aim does not make it jump.
        if (const Ref<Camera> camera = Camera::main(); camera && MovingBuilding::inst)
            moveCrosshair(Vec2(camera->worldToScreenPoint(MovingBuilding::inst->object().position())));
        co_await nextFrame();
        co_await nextFrame();
        checkCanDown(true);
    }

    bool aim(const Ray& ray) override {
        if (!MovingBuilding::inst) {
            close();
            return false;
        }
        const auto hit =
            Physics::raycast(ray.origin, ray.direction, reach(RayLength), Layers::bit(GameConfig::Layer_help));
        // A ray that misses the plane leaves the piece where it was.
        if (hit) MovingBuilding::inst->object().setPosition(hit->point);
        checkCanDown(true);
        return hit.has_value();
    }

    void confirm() override {
        // Checked afresh, because the surroundings may have changed since the last aim.
        if (!MovingBuilding::inst || !MovingBuilding::inst->checkDown()) return PanelMessage::showMessage("s_put_fail");
        m_return = 1;
        close();
    }

    void checkCanDown(bool recheck) {
        const Ref<MovingBuilding> piece = MovingBuilding::inst;
        if (!piece) return;
        if (recheck) piece->checkDown();
        // Stores the new verdict and compares it with the old one, so the picture is set only on a
        // change.
        if (std::exchange(checkDown, piece->canDown) == piece->canDown) return;
        setPicture("img_center", checkDown ? "images/ui_build_down.png" : "images/ui_build_contdown.png");
    }

    Ref<Object> mHelpLayer;
    bool checkDown = true;  ///< what the crosshair shows
};

GAME_PANEL(Put);

}  // namespace

}  // namespace game
