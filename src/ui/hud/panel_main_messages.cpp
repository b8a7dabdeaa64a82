/*
 * Game messages reach the main panel here. The panel signs up for them in subscribe, and
 * onGameMessage then sends each one by its id to the handler that redraws the part concerned,
 * unpacking the numbers that came with it. Skill points and death are dealt with in this file
 * itself. The ids in the two methods match one for one, so a new message needs an entry in both:
 * the switch has no default and would drop an id without a case.
 */
#include "ui/framework/ui_helper.h"
#include "ui/hud/panel_main.h"
#include "ui/hud/shorthands.h"

namespace game {

using namespace hud;

namespace {

/// A point comes unseen otherwise: the 技能 button carries no count, and the page that spends it is two taps away.
void onSkillPoint(int points) {
    AudioManage::playAudioEffect("killpoint");
    say(tr("s_skillpoint_gained", points));
}

// What the dead player was doing is ended before the death panel is pushed: the reload, the
// progress bar, then the panels that a blow would close. The loop walks a copy of the list,
// because popping a panel while walking the live list could upset the walk.
void onPlayerDeath() {
    state().cancelLoadAmmo();
    panels().popPanelWithType(UIPanelType::PickProgress);
    // A death that no blow brought, of hunger or poison, would leave them under the death panel.
    for (const Ref<UIPanelBase>& open : std::vector(panels().showingPanels()))
        if (UIManager::closesAtABlow(open->PanelType)) panels().popPanelWithType(open->PanelType);
    panels().PushPanel(UIPanelType::Death);
}

}  // namespace

void PanelMain::subscribe() {
    using M = GameMessage;
    listen({M::EventGameTime, M::EventWeatherChanged, M::EventDangerousTime, M::EventDataReload});
    listen({M::EventPlayerHungerChanged, M::EventPlayerThirstyChanged, M::EventPlayerHPChanged, M::EventPlayerDeath});
    listen({M::EventStatusChanged, M::EventStatusDecHP, M::EventSkillPoint, M::EventFishingEnd});
    listen({M::EventItemDataAdd, M::EventItemDataChange, M::EventItemDataRemoved, M::EventItemBad});
    listen({M::EventQuickChange, M::EventBagWeightChange, M::EventUseItemChanged, M::EventWeaponRot});
    listen({M::EventLoadAmmo, M::EventAmmoChange, M::EventAmmoEmpty, M::EventGenateSelect});
    listen({M::EventLightPowerChange, M::EventLightIsOn, M::EventOperationIconEnter, M::EventMotorbikeGeton});
    listen({M::EventAddTask, M::EventTaskChange, M::EventDelTask, M::EventGuide});
    listen({M::EventMapMsg, M::EventMapMarkAdd, M::EventMapMarkRemove});
    // Heard, as the player is, but the screen has nothing to show for them.
    listen({M::EventIsRunChange, M::EventPickShowItem});
    // A death while the map was loading was shown on a panel that has gone with the old map.
    if (state().isDead()) onPlayerDeath();
}

// The numbers in data are told apart by position alone, so their order must match what the sender
// puts in. Flags travel as numbers too, and only 1 counts as true.
void PanelMain::onGameMessage(int id, const EventData& data) {
    using M = GameMessage;
    switch (id) {
        case M::EventGameTime: return onGameTime();
        case M::EventWeatherChanged: return reloadDateAndWeatherInfo();
        case M::EventDangerousTime: return onDangerousTime();
        case M::EventDataReload: return onDataReload();

        case M::EventPlayerHungerChanged: return onHungerChanged(data);
        case M::EventPlayerThirstyChanged: return onThirstyChanged(data);
        case M::EventPlayerHPChanged: return onHPChanged(data);
        case M::EventPlayerDeath: return onPlayerDeath();
        case M::EventStatusChanged: return onStatusChanged(data[0], data[1]);
        case M::EventStatusDecHP: return onStatusDecHP(data[0]);
        case M::EventSkillPoint: return onSkillPoint(data[0]);
        case M::EventFishingEnd: return say(data[0] == 1 ? "S_1020" : "S_1021");

        // Batteries are items as well, so after an addition, change or removal the count is read
        // afresh from the state, whichever item it was. That spares a test for the battery's
        // definition here.
        case M::EventItemDataAdd: onItemDataAdd(data[0], data[1], data[2] == 1); return showBatteryCount();
        case M::EventItemDataChange: onItemDataChange(data[0], data[1], data[2] == 1); return showBatteryCount();
        case M::EventItemDataRemoved:
            // A removal also carries the item's definition, in data[2]. Its handler names the item
            // by that, where the other two look the stack up by its serial.
            onItemDataRemoved(data[0], data[1], data[2], data[3] == 1);
            return showBatteryCount();
        case M::EventItemBad: return onItemBad(data[0]);
        case M::EventQuickChange: return onQuickChange(data[0]);
        case M::EventBagWeightChange: return onEventWeightChange();

        case M::EventUseItemChanged: return onUseItemChanged(data[0]);
        case M::EventWeaponRot: return say("s_weapon_damage");
        case M::EventLoadAmmo: return onLoadAmmoOk();
        case M::EventAmmoChange: return onAmmoChange();
        // The routine runs on by itself after this returns. What start gives back is dropped,
        // since a void method cannot return it; the guide's PushPanel below is written apart for
        // the same reason.
        case M::EventAmmoEmpty: start(delayAutoAmmo()); return;
        case M::EventGenateSelect: return onGenateSelected();
        // The message brings the power left, the full power and the battery count, so the gauge
        // starts again from these figures without looking at the lamp.
        case M::EventLightPowerChange: return setLightState(data[0], data[1], data[2]);
        case M::EventLightIsOn: return onLightIsOn(data[0] == 1, data[1] == 1);

        // Getting on also changes what the operation buttons may offer, as a rider gets only a
        // gate, so this runs on into their refresh.
        case M::EventMotorbikeGeton: m_motorbikecontrol->setOn(true); [[fallthrough]];
        case M::EventOperationIconEnter: return onOperationIconEnter();

        // One handler serves both messages; the flag tells a new task from a change to a known
        // one.
        case M::EventAddTask: return onSetTask(data[0], true);
        case M::EventTaskChange: return onSetTask(data[0], false);
        case M::EventDelTask: return onDelTask(data[0]);
        case M::EventGuide: panels().PushPanel(UIPanelType::Guide, true, {data[0]}); return;

        case M::EventMapMsg: return onEventMapMsgUpdate();
        case M::EventMapMarkAdd: return onEventMapMarkAdd(data[0]);
        case M::EventMapMarkRemove: return removeMapMark(data[0]);

        case M::EventIsRunChange:
        case M::EventPickShowItem: return;
    }
}

}  // namespace game
