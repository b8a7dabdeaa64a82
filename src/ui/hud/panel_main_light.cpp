/*
 * The lamp's switch, power gauge and battery count are kept in step with the game state here. A
 * tap goes through onFlashLightSwitchValChanged into the state, while onLightIsOn and
 * setLightState bring reported changes to the panel. While the switch is on, a routine that it
 * runs drains the gauge, and a new reading replaces that routine.
 */
#include "ui/hud/panel_main.h"
#include "ui/hud/shorthands.h"

namespace game {

using namespace hud;

namespace {

constexpr float SwitchRest = 0.5f;
constexpr float RestAfterRunningOut = 3;

/// A unit of power lasts a second, and the game reports only new batteries, so the gauge runs down by itself.
Routine lightAnim(Ref<Image> gauge, float sec) {
    co_await nextFrame();
    // The rate comes from what the gauge shows now, so it empties as the time ends: half full with
    // 50 seconds left, it loses 0.01 a second.
    const float perSecond = shareOf(gauge->fillAmount(), sec);
    for (float left = sec; left > 0;) {
        const float seconds = GameData::inst().playSeconds();
        left -= seconds;
        gauge->setFillAmount(gauge->fillAmount() - perSecond * seconds);
        co_await nextFrame();
    }
}

}  // namespace

void PanelMain::loadLightState() {
    const ItemPtr lamp = state().getEquipmentItemWithIndex(EnumEquipmentPos::lighting);
    m_flashlightswitch->object().setActive(lamp != nullptr);
    if (!lamp) return;
    // A change goes through the switch's handler, as if the player had switched it: it clicks, and rests.
    m_flashlightswitch->setOn(state().getLightOn());
    player().setFlashlightSwitch(state().getLightOn());
    if (const ItemInfo* row = lamp->info()) {
        setLightState(lamp->np0, row->p0(), state().getItemCount(GameConfig::BatteryItemDef));
    }
}

void PanelMain::setLightState(int power, int full, int batteries) {
    // The old countdown must end first, or two routines would drain the gauge together.
    m_flashlightswitch->stopRoutines();
    Image& gauge = child<Image>("img_power");
    gauge.setFillAmount(shareOf(power, full));
    showBatteryCount(batteries);
    if (m_flashlightswitch->isOn()) m_flashlightswitch->start(lightAnim(gauge, power));
}

void PanelMain::showBatteryCount() { showBatteryCount(state().getItemCount(GameConfig::BatteryItemDef)); }

void PanelMain::showBatteryCount(int batteries) { setText("txt_battery", std::to_string(batteries)); }

void PanelMain::onFlashLightSwitchValChanged(bool on) {
    // Only switching on can come too soon, but each change restarts the rest. Off at 10.0 blocks
    // until 10.5; a try at 10.3 is undone and moves the end to 10.8.
    const bool tooSoon = on && lightSwitchTime > Time::now();
    lightSwitchTime = Time::now() + SwitchRest;
    if (tooSoon) return m_flashlightswitch->setOnSilently(false);
    AudioManage::playAudioEffect("light");
    state().setLightOn(on);
}

void PanelMain::onLightIsOn(bool on, bool powerlow) {
    m_flashlightswitch->setOn(on);
    player().setFlashlightSwitch(on);
    if (on) return loadLightState();
    m_flashlightswitch->stopRoutines();
    // This stays after setOn, whose handler would otherwise overwrite the 3 seconds with its own
    // half second.
    if (powerlow) lightSwitchTime = Time::now() + RestAfterRunningOut;
}

void PanelMain::onMainControlValueChange(bool on) {
    if (on) return loadLightState();
    m_flashlightswitch->stopRoutines();
}

}  // namespace game
