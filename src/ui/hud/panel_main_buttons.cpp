/*
 * Taps on the main panel's buttons are sorted here by the button's object name, and the first
 * match ends the search. Some taps open a panel, some change the game state or send a message, and
 * others go on to handlers such as onBtnPick and onBtnQuick. Building and rolling are handled
 * here, each with its own refusal. A name that matches nothing does nothing.
 */
#include "engine/render/environment.h"
#include "ui/framework/button_cd.h"
#include "ui/hud/panel_main.h"
#include "ui/hud/shorthands.h"
#include "world/view/camera_control_roll.h"

namespace game {

using namespace hud;

namespace {

/// The character panel's pages.
constexpr int TaskPage = 1, SkillPage = 2;
/// The map panel's second argument: the player's own place is shown.
constexpr int WithPlayer = 1;
constexpr float RollRest = 3;
constexpr float RestAfterRefusedRoll = 1;

void resetView() {
    if (Ref<CameraControlRoll> rig = CameraControlRoll::inst()) rig->Reset();
}

void switchFog() { RenderSettings::current().fog = !RenderSettings::current().fog; }

}  // namespace

void PanelMain::onButtonClick(Object& button) {
    if (state().isDead()) return;
    const std::string name = button.name();

    // The last character is the index, so there is room for one digit only: btn_opbtn2 gives 2. A
    // name that ends in something else gives a number that onBtnPick turns down by its bounds.
    if (name.starts_with("btn_opbtn")) return onBtnPick(name.back() - '0');
    if (name.starts_with("btn_quick")) return onBtnQuick(name.back() - '0');

    if (name == "btn_setup") return openPanel(UIPanelType::Pause);
    if (name == "btn_bag") return openPanel(UIPanelType::Actor);
    if (name == "btn_task") return openPanel(UIPanelType::Actor, {TaskPage});
    if (name == "btn_map") return openPanel(UIPanelType::Actor, {SkillPage});
    if (name == "btn_minimap") return openPanel(UIPanelType::Map, {state().playerData.map, WithPlayer});
    if (name == "btn_help") return openPanel(UIPanelType::Forum);
    if (name == "btn_build") return onBtnBuild();

    if (name == "btn_ammo") return onBtnAmmo();
    if (name == "btn_weaponswitch") return onBtnWeaponSwitch();
    if (name == "btn_roll") return onBtnRoll();
    if (name == "btn_grenade_p") return state().switchGrenade(true);
    if (name == "btn_grenade_n") return state().switchGrenade(false);

    if (name == "btn_motor_off") return onBtnMotorOff();
    if (name == "btn_motor_light") return bus().dispatchEvent(GameMessage::EventMotorbikeLight);
    if (name == "btn_motor_exchange") {
        // The groups slide over at once; the side is then stored, so that createMotorbikeControls
        // can lay them out the same way.
        exchangeMotorSides(true);
        return state().setMotorUIRight(!state().motorUIRight());
    }

    if (name == "btn_resetview") return resetView();
    if (name == "hpicon") return switchFog();
}

void PanelMain::onBtnBuild() {
    if (!state().mapCanBuild()) return say("s_mapcantbuild");
    openPanel(UIPanelType::Build);
}

void PanelMain::onBtnRoll() {
    if (isRiding()) return;
    const bool overloaded = player().lowSpeed < 1;
    if (overloaded) {
        say("s_rollfail_0");
    } else {
        player().roll();
    }
    // Started here too, so that it counts for this tap whichever listener of the button comes first.
    ButtonCD& rest = child<ButtonCD>("btn_roll");
    // A refused roll rests the button for 1 second, a real one for 3.
    rest.CD = overloaded ? RestAfterRefusedRoll : RollRest;
    rest.startCD(rest.CD);
}

// With no main player the answer is false, and player() is not asked.
bool PanelMain::isRiding() { return PlayerControl::mainPlayer && player().isRide(); }

}  // namespace game
