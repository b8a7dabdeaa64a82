/*
 * The riding controls are looked up, swapped between the screen's two sides, and given up for the
 * walking ones when a ride ends. createMotorbikeControls has to run first, since the other methods
 * use the references it fills. During a ride updateRide feeds the fuel gauge and repeats a warning
 * while the tank is all but empty. Answers from the motorbike's own panel come back through
 * onMotobikeCallBack.
 */
#include "ui/framework/button_ex.h"
#include "ui/hud/panel_main.h"
#include "ui/hud/shorthands.h"
#include "ui/panels/panel_motorbike.h"
#include "world/map/operation_icon_control.h"

namespace game {

using namespace hud;

namespace {

constexpr float ExchangeSeconds = 0.6f;
constexpr float EmptyTank = 0.01f;
constexpr float FuelWarningInterval = 3;
constexpr float FuelShakeSeconds = 1.2f;

/// Each group lies in the middle of a holder that keeps to its edge of the screen, whatever the screen's size.
void moveInto(Ref<Object> group, Ref<Object> holder, bool animated) {
    // The place on the screen is noted before the new parent takes the group along; put back
    // there, the group can slide to the holder's middle instead of jumping.
    const Vec3 from = group->position();
    group->setParent(holder, Keep::LocalPose);
    if (!animated) return;
    group->setPosition(from);
    tween::moveAnchored(group->get<Rect>(), Vec2(0), ExchangeSeconds);
}

}  // namespace

void PanelMain::createMotorbikeControls() {
    m_motor_up = child<ButtonEx>("btn_motor_up");
    m_motor_down = child<ButtonEx>("btn_motor_down");
    m_motor_left = child<ButtonEx>("btn_motor_left");
    m_motor_right = child<ButtonEx>("btn_motor_right");
    m_slider_motor_oil = child<Slider>("slider_motor_oil");
    m_motor_l = child("m_motor_l");
    m_motor_r = child("m_motor_r");
    if (state().motorUIRight()) exchangeMotorSides(false);
}

void PanelMain::exchangeMotorSides(bool animated) {
    // A second tap within 0.6 seconds finds the groups still sliding. Those slides are finished
    // first, so that none pulls against the new one.
    tween::complete(m_motor_l);
    tween::complete(m_motor_r);
    // Kept now, because after the first move the left group's parent is already the other holder.
    const Ref<Object> vacated = m_motor_l->parent();
    moveInto(m_motor_l, m_motor_r->parent(), animated);
    moveInto(m_motor_r, vacated, animated);
}

void PanelMain::showWalkingControls() {
    m_mainControl->setOn(true);
    onOperationIconEnter();
}

void PanelMain::onBtnMotorOff() {
    // Zero means there is no side to get off on, and the ride goes on; any other value is sent
    // along with the message.
    const int side = player().checkRideGetOff();
    if (side == 0) return say("s_getoff_block");
    bus().dispatchEvent(GameMessage::EventMotorbikeGetoff, side);
    showWalkingControls();
}

void PanelMain::updateRide() {
    // A ride can end, or fail to begin, without the button.
    if (m_motorbikecontrol->isOn() && !isRiding() && !state().isRide()) showWalkingControls();
    if (!state().isRide()) return;

    m_slider_motor_oil->setValue(state().rideOil());
    if (state().rideOil() >= EmptyTank) return;
    // This counts down only while the tank is below 0.01, so the warning comes about every 3
    // seconds rather than each frame.
    m_oilLow -= Time::delta();
    if (m_oilLow > 0) return;
    m_oilLow = FuelWarningInterval;
    tween::shakeScale(m_slider_motor_oil->object(), FuelShakeSeconds);
    say("s_motorbikelow");
}

void PanelMain::onMotobikeCallBack(int choice) {
    // The first point in reach is asked for again, as it may have changed while the panel was
    // open.
    const Ref<OperationIconControl> bike = OperationIconControl::FirstIcon();
    if (!bike || bike->type != OperationIconType::motorbike) return;
    if (choice == PanelMotorbike::OpenTrunk) {
        panels().PushPanel(UIPanelType::Storage);
    } else if (choice == PanelMotorbike::Refuel) {
        const int poured = state().rideFullOil(bike->id);
        // Above zero is fuel poured; zero and negative results each have their own refusal.
        say(poured > 0 ? "s_filloil_ok" : poured == 0 ? "s_filloil_fail_0" : "s_filloil_fail_1");
    }
}

}  // namespace game
