#pragma once

#include <string>
#include <vector>

#include "core/config/enums.h"
#include "engine/tween/tween.h"
#include "foundation/audio/audio_manage.h"
#include "ui/framework/map_signs.h"
#include "ui/framework/ui_panel_base.h"
#include "world/player/player_input.h"

namespace game {

class OperationIconControl;
class RoleBase;
struct ItemInfo;
struct MapMarkData;

/// The main screen, made anew for each map. It owns the controls that the player's character reads, shows the
/// state of the game, and starts every action. It keeps working while other panels cover or hide it.
class PanelMain final : public UIPanelBase, public PlayerInput {
public:
    /// The task whose title the task button shows.
    int mCurTask = 0;

    PanelMain() { LockPlayer = false; }

    /// The time until the tide under way ends, or until the next begins, in words: in hours within a day of it,
    /// else in the days of the calendar, so that the count falls as the date turns.
    static std::string tideCountdown();
    /// The entries of the enter list that `buttons` operation buttons show, in the list's order, except that boxes
    /// searched empty come after everything else: the first button goes to what can still be used. A box emptied
    /// while it showed a number keeps its place among the rest as long as it stays in reach. Every well's water
    /// is alike, so of several wells in reach, such as two stretches of one shore where they meet, only the first has
    /// a button; each rain barrel holds water of its own and keeps its button.
    static std::vector<std::size_t> entriesOnButtons(std::size_t buttons);
    /// What operation button `button` offers, or empty where it is hidden.
    static Ref<OperationIconControl> offeredOn(std::size_t button);

    void onEnter() override;
    void onUpdate() override;
    void onUpdateSec() override { updateTide(); }
    /// After the tweens, so that the compass and the minimap turn with the view in the frame that draws it.
    void afterFrame() override {
        pointCompass();
        turnMiniMap();
    }
    void onExit() override;
    void hide() override;
    void show() override;
    void onButtonClick(Object& button) override;
    void onGameMessage(int id, const EventData& data) override;

private:
    using ExitCallback = void (PanelMain::*)(int result);

    // ---- Life and controls: panel_main.cpp. Messages: panel_main_messages.cpp.

    void findChildren();
    void createSticks();
    void createCameraStrip();
    void showEverything();
    /// Tells the world where the controls are on the screen now (`controlAreas`).
    void publishControlAreas();
    void fadeTo(bool shown, float seconds);
    /// While the radio speaks over this screen, it holds every tap there: the screen's controls look off meanwhile,
    /// and come back to take taps a moment after it has done, or after a blow has shut a window over them.
    void giveWayToTheRadio();
    /// While the bar of a timed action runs, the attack stick takes no press: the loot window that a search opens lies
    /// over it, and a finger on its way to 全部拾取 a moment too soon must spend no round.
    void holdFireWhileSearching();
    void subscribe();
    /// Opens a panel whose result goes to `callback`, unless this one is gone by then.
    void open(UIPanelType type, ExitCallback callback, PanelArgs args = {});

    Tween fading_;
    bool heldByTheRadio_ = false;
    double liveAgainAt_ = 0;  ///< real time at which the buttons take taps again after the radio
    bool mPanelCameraSliderDowned = false;

    // ---- Clock, vitals and conditions: panel_main_survival.cpp

    void reloadDateAndWeatherInfo();
    void onGameTime();
    void colorClock();
    void onDangerousTime();
    void showVitals();
    void onHungerChanged(const EventData& change);
    void onThirstyChanged(const EventData& change);
    void onHPChanged(const EventData& change);
    void updateStamina();
    void loadStatusIcons();
    void onStatusChanged(int status, int on);
    void onStatusDecHP(int cause);
    Ref<Object> findStatusIcon(int status) const;

    Ref<Text> m_tm, m_day, m_tem, m_mapName;
    Ref<Image> m_weather, m_hungericon, m_thirstyicon, m_strengthSliderBG, m_imgBgBlood;
    Ref<Slider> m_hungerSlider, m_thirstySlider, m_hpSlider, m_Slider_strength;
    Ref<Object> m_statusicons;
    Tween mStrengthEffect;
    int mStrengthLowSound = AudioManage::NoChannel;

    // ---- The quick bar and news of the bag: panel_main_items.cpp

    void onQuickChange(int index);
    /// The slots that hold that bag serial; all of them for 0.
    void refreshQuickSlots(int serial);
    void onBtnQuick(int index);
    void onItemDataAdd(int serial, int count, bool announce);
    void onItemDataChange(int serial, int change, bool announce);
    void onItemDataRemoved(int serial, int change, int def, bool announce);
    void onItemBad(int def);
    void onEventWeightChange();
    static Routine remind(std::string message, int times, float interval);

    Ref<Object> m_quickbar;
    RunningRoutine _showWeightMsgC;

    // ---- Weapon, ammunition, grenades and the target: panel_main_weapons.cpp

    void onUseItemChanged(int slot);
    void showWeapon();
    void onBtnWeaponSwitch();
    /// False, leaving the text alone, without a weapon.
    bool showAmmo();
    void onAmmoChange();
    void onLoadAmmoOk();
    void onBtnAmmo();
    /// False when the bag holds nothing for that gun.
    bool startReload(const ItemInfo& gun);
    Routine tryLoadAmmo(float tm);
    Routine delayAutoAmmo();
    void onGenateSelected();
    void onGrenadePointerDown();
    void onGrenadeDrag();
    void onGrenadePointerUp(const PointerEvent& event);
    void updateTargetPos();

    Ref<Object> m_ammopanel, m_btnAttack, m_btnGrenadeCancel, m_aim;
    Ref<Text> m_ammonumber;
    int preweaponitem = 0, curweaponitem = 0;  ///< item definitions; 0 is bare hands
    RunningRoutine badWeaponAlert_, reloadStart_;
    float GrenadeBtnTM = 0;       ///< seconds until the grenade stick takes another press
    bool GrenderBtnDown = false;  ///< a throw is being aimed
    Ref<RoleBase> mLockTarget;

    // ---- The lamp's switch: panel_main_light.cpp

    void loadLightState();
    void setLightState(int power, int full, int batteries);
    /// The batteries in the bag, beside the light switch: they change with the bag, not only with the light.
    void showBatteryCount();
    void showBatteryCount(int batteries);
    void onFlashLightSwitchValChanged(bool on);
    void onLightIsOn(bool on, bool powerlow);
    void onMainControlValueChange(bool on);

    Ref<Toggle> m_flashlightswitch;
    float lightSwitchTime = 0;  ///< the lamp cannot be switched on before this time

    // ---- Task, tide and days on the map: panel_main_tasks.cpp

    /// In place of a task's id.
    static constexpr int LatestTask = -1;

    void onSetTask(int id, bool isnew);
    void onDelTask(int id);
    void showTaskTitle(std::string title);
    void showSavedTask();
    void announceTask(std::string title);
    void onDataReload();
    void updateTide();
    void onEventMapMsgUpdate();

    Ref<Object> m_btnTask;
    Ref<Text> m_textNewTaskTitle, m_tideMsg, m_mapmsg;
    Vec2 m_newTextPos;  ///< the banner's anchored position before it flies

    // ---- Minimap and compass: panel_main_minimap.cpp

    void loadMinimap();
    void addMapMark(const MapMarkData& mark);
    void onEventMapMarkAdd(int id);
    void removeMapMark(int id);
    void updateMiniMap();
    /// Turns the compass's picture so that its north lies where world north runs on the screen through the player.
    void pointCompass();
    /// Turns the minimap with the view, so that where the view looks is up on it, as on the screen; its signs and
    /// names stay upright, and the north mark goes round the rim to where the map's north lies.
    void turnMiniMap();
    void showWholeExitNames(float turn);

    Ref<Image> m_minimap, m_playerPoint;
    Ref<Object> m_compass;  ///< the picture on the button that turns the view back
    Ref<Object> m_minimapTurn, m_northRing, m_north;
    Vec2 mapOffset;  ///< world x and z of the picture's centre
    float maph = 0;  ///< metres from the picture's bottom to its top
    /// The bikes of the tables, and where the minimap shows them.
    std::vector<int> m_motorbikeIds;
    std::vector<MotorbikeStand> m_motorbikesShown;

    // ---- Riding: panel_main_motorbike.cpp

    void createMotorbikeControls();
    void showWalkingControls();
    void onBtnMotorOff();
    void exchangeMotorSides(bool animated);
    void updateRide();
    void onMotobikeCallBack(int choice);

    Ref<Toggle> m_mainControl, m_motorbikecontrol;
    Ref<Object> m_motor_l, m_motor_r;
    Ref<Slider> m_slider_motor_oil;
    float m_oilLow = 0;  ///< seconds to the next warning of an empty tank

    // ---- Other buttons: panel_main_buttons.cpp

    void onBtnBuild();
    void onBtnRoll();
    /// From mounting to the end of getting off.
    static bool isRiding();

    // ---- Using what is in reach: panel_main_operations.cpp. A callback acts on whatever is first in reach by then.

    void onOperationIconEnter();
    void offerGateToRider();
    /// Keeps the buttons of boxes in reach dimmed while they are searched empty, as they are emptied or refill, and
    /// gives their places to the rest once they are, unless such a box was emptied under its number.
    void dimEmptiedBoxes();
    /// A box searched empty, unless it was emptied under its number: it goes after what can still be used.
    static bool givesUpItsPlace(const Ref<OperationIconControl>& point);
    void showGateName();
    void onBtnPick(int index);
    void onOpBtn();
    /// The attack button with a rod in hand: fishes at a spot in reach, and otherwise says where to go.
    void castRod();
    void timedSearch(float seconds, ExitCallback callback);
    void searchBox(const OperationIconControl& box);
    void useFarm(const OperationIconControl& plot);
    void onPanelTentReturn(int choice);
    void onTentPutawayProgressReturn(int result);
    void onPickProgressReture(int result);
    void onBoxPickProgressReture(int result);
    void onPanelFarmResult(int choice);
    void onWellOpCallBack(int choice);
    void onFillBottleProgress(int result);
    void onWellDrinkProgress(int result);

    /// Deals the points to be shown onto the buttons: while he stands, each keeps the button it showed on.
    void dealButtons(bool afresh);
    /// Shows what is in reach on the buttons, dealt afresh in order or keeping their places while he stands.
    void showButtons(bool afresh);
    /// Once he has stepped on, buttons that kept their places while he stood take the order of the list again.
    void settleButtons();

    std::vector<Ref<Object>> m_btnOpBtns;
    /// The point on each operation button, and where he stood when they were dealt.
    static inline std::vector<Ref<OperationIconControl>> onButtons_;
    /// What showed a number and could still be used at the last look, and the boxes emptied under their numbers.
    static inline std::vector<Ref<OperationIconControl>> numberedLive_, emptiedInPlace_;
    Vec3 dealtAt_{};
};

}  // namespace game
