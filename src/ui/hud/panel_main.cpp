#include "ui/hud/panel_main.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/ui/pointer.h"
#include "platform/manager/sdk_manager.h"
#include "ui/framework/ui_event_listener.h"
#include "ui/framework/ui_helper.h"
#include "ui/hud/readings_give_way.h"
#include "ui/hud/shorthands.h"
#include "world/map/operation_icon_control.h"
#include "world/view/camera_control_roll.h"

namespace game {

using namespace hud;

GAME_PANEL(Main);

namespace {

constexpr int OperationButtonCount = 3;
constexpr float FadeSeconds = 0.8f;
/// Once the radio has done, its box no longer covers the swap and roll buttons, but a reader who tapped it to its end
/// at a tap a line, each up for a second at least, may tap once more; and a window that a blow shuts may have had a
/// finger on its way to it. For these whiles the controls come back to sight and take no tap, the sticks as well as
/// the buttons.
constexpr float AfterTheRadioSeconds = 1, AfterABlowSeconds = 0.5f;
constexpr float AttackDeadZone = 0.3f;
constexpr float AttackStartRadius = 0.8f;
/// What lies over the world itself rather than over a control: the camera strip under everything, the hurt flash,
/// the target marker and the new task's banner, under whose letters the signs of the world give way (`writing`).
constexpr std::array<std::string_view, 4> OverTheWorld = {"panelCameraSlider", "bg_blood", "img_aim",
                                                          "textNewTaskTitle"};

/// Whether a component of an object shows it, or makes it a control that a finger looks for.
bool marksControl(const Component& component) {
    if (!component.isLive()) return false;
    if (const auto* text = dynamic_cast<const Text*>(&component)) return text->alpha() > 0 && !text->text().empty();
    if (const auto* graphic = dynamic_cast<const Graphic*>(&component)) return graphic->alpha() > 0;
    const auto* handler = dynamic_cast<const PointerHandler*>(&component);
    return handler && handler->takesPress();
}

/// The screen areas of what is seen of `object` and below it, inside `clip`.
void collectControlAreas(const Object& object, Area clip, float margin, std::vector<Area>& areas) {
    if (!object.isActiveSelf() || std::ranges::count(OverTheWorld, std::string_view(object.name())) > 0) return;
    const Ref<CanvasGroup> group = object.get<CanvasGroup>();
    if (group && group->isLive() && group->alpha() <= 0) return;
    if (const Ref<Rect> rect = object.get<Rect>()) {
        const Area area = rect->screenArea().within(clip);
        if (!area.isEmpty() &&
            std::ranges::any_of(object.componentsView(), [](const auto& c) { return marksControl(*c); }))
            areas.push_back(area.grown(margin));
        // A map larger than its round window is seen only through it.
        if (const Ref<Mask> mask = object.get<Mask>(); mask && mask->isLive()) clip = area;
    }
    for (const Object* child : object.childrenView()) collectControlAreas(*child, clip, margin, areas);
}

}  // namespace

void PanelMain::onEnter() {
    UIPanelBase::onEnter();
    HideOther = true;
    findChildren();
    createSticks();
    createCameraStrip();
    createMotorbikeControls();
    if (!object().get<ReadingsGiveWay>()) object().add<ReadingsGiveWay>();
    (isRiding() ? m_motorbikecontrol : m_mainControl)->setOn(true);
    m_mainControl->onValueChanged.add(this, [this](bool on) { onMainControlValueChange(on); });
    m_flashlightswitch->onValueChanged.add(this, [this](bool on) { onFlashLightSwitchValChanged(on); });
    subscribe();
    showEverything();
}

void PanelMain::findChildren() {
    m_mainControl = child<Toggle>("mainControl");
    m_motorbikecontrol = child<Toggle>("motorbikecontrol");

    m_tm = child<Text>("text_tm");
    m_day = child<Text>("text_day");
    m_tem = child<Text>("text_tem");
    m_mapName = child<Text>("text_map");
    m_weather = child<Image>("img_weather");
    m_minimap = child<Image>("img_map");
    m_playerPoint = child<Image>("map_ok");
    if (const Ref<Object> button = findChild("btn_resetview")) m_compass = button->findDeep("icon");
    m_minimapTurn = findChild("turn");
    m_northRing = findChild("ring");
    if (m_northRing) m_north = m_northRing->findDeep("north");

    m_hungericon = child<Image>("img_hungericon");
    m_thirstyicon = child<Image>("img_thirstyicon");
    m_hungerSlider = child<Slider>("Slider_hunger");
    m_thirstySlider = child<Slider>("Slider_thirsty");
    m_hpSlider = child<Slider>("Slider_hp");
    m_Slider_strength = child<Slider>("Slider_strength");
    m_strengthSliderBG = m_Slider_strength->fillRect()->object().parent()->get<Image>();
    m_imgBgBlood = child<Image>("bg_blood");
    m_statusicons = child("statusicons");

    m_quickbar = child("quickbar");
    m_btnAttack = child("attack");
    m_ammopanel = child("ammo");
    m_ammonumber = child<Text>("ammonumber");
    m_btnGrenadeCancel = findChild("btn_grenade_cancel");
    m_aim = child("img_aim");
    m_flashlightswitch = child<Toggle>("flashlightswitch");

    m_btnTask = child("btn_task");
    m_textNewTaskTitle = child<Text>("textNewTaskTitle");
    writing = m_textNewTaskTitle;
    m_newTextPos = m_textNewTaskTitle->rect().anchoredPosition();
    m_tideMsg = child<Text>("txt_tideMsg");
    m_mapmsg = child<Text>("txt_mapmsg");

    m_btnOpBtns.clear();
    for (int i = 0; i < OperationButtonCount; ++i) {
        if (Ref<Object> button = findChild(format("btn_opbtn{0}", i))) m_btnOpBtns.push_back(button);
    }
}

void PanelMain::createSticks() {
    moveJoy = child("joybg").getOrAdd<JoyStick>();
    moveJoy->isMain = true;

    attackJoy = child("attackjoy").getOrAdd<JoyStick>();
    attackJoy->safeRange = AttackDeadZone;
    attackJoy->StartRadius = AttackStartRadius;
    attackJoy->PointerDownCallback = [this](const PointerEvent&) { castRod(); };

    grenadeJoy = child("joy_grenade").getOrAdd<JoyStick>();
    grenadeJoy->BGAutoHide = true;
    grenadeJoy->PointerDownCallback = [this](const PointerEvent&) { onGrenadePointerDown(); };
    grenadeJoy->OnDragCallback = [this](const PointerEvent&) { onGrenadeDrag(); };
    grenadeJoy->PointerUpCallback = [this](const PointerEvent& event) { onGrenadePointerUp(event); };
}

void PanelMain::createCameraStrip() {
    const Ref<Object> strip = findChild("panelCameraSlider");
    if (!strip || strip->get<UIEventListener>()) return;
    const Ref<UIEventListener> listener = strip->add<UIEventListener>();
    listener->onPointerDown.add(this, [this](const PointerEvent&) { mPanelCameraSliderDowned = true; });
    listener->onPointerUp.add(this, [this](const PointerEvent&) { mPanelCameraSliderDowned = false; });
    listener->onDrag.add(this, [this](const PointerEvent& event) {
        const Ref<CameraControlRoll> rig = CameraControlRoll::inst();
        if (mPanelCameraSliderDowned && rig) rig->slider(event.delta.x);
    });
}

void PanelMain::showEverything() {
    if (Ref<Object> help = findChild("btn_help")) help->setActive(SDKManager::Instance().enableHelp);
    colorClock();
    reloadDateAndWeatherInfo();
    m_ammonumber->setText("0/0");
    showWeapon();
    onHungerChanged({});
    onThirstyChanged({});
    onHPChanged({});
    refreshQuickSlots(0);
    onEventMapMsgUpdate();
    updateTide();  // the screen of a map just entered shows it from its first frame, not a second later
    loadStatusIcons();
    loadLightState();
    onGenateSelected();
    onLoadAmmoOk();
    showSavedTask();
    onOperationIconEnter();
    loadMinimap();
}

void PanelMain::publishControlAreas() {
    controlAreas.clear();
    const Ref<Canvas> canvas = object().getInParents<Canvas>();
    if (!canvas) return;
    const Area screen{{0, 0}, canvas->size() * canvas->scaleFactor()};
    collectControlAreas(object(), screen, ControlMargin * canvas->scaleFactor(), controlAreas);
}

void PanelMain::onUpdate() {
    giveWayToTheRadio();
    holdFireWhileSearching();
    publishControlAreas();
    updateTargetPos();
    if (GrenadeBtnTM > 0) GrenadeBtnTM -= Time::delta();
    updateStamina();
    updateMiniMap();
    updateRide();
    if (!state().isRide()) settleButtons();
    dimEmptiedBoxes();
}

void PanelMain::onExit() {
    for (Ref<JoyStick>* stick : {&moveJoy, &attackJoy}) {
        // The next map's screen may have put up its own already.
        if (*stick && (*stick)->object().isInside(object())) destroy(std::exchange(*stick, {}));
    }
    OperationIconControl::clear();
    controlAreas.clear();
    if (writing && writing->object().isInside(object())) writing = {};
    if (mStrengthLowSound != AudioManage::NoChannel) {
        AudioManage::stopAudioEffect(std::exchange(mStrengthLowSound, AudioManage::NoChannel));
    }
    UIPanelBase::onExit();
}

void PanelMain::hide() {
    if (isHided) return;
    UIPanelBase::hide();
    fadeTo(false, FadeSeconds);
}

void PanelMain::show() {
    if (!isHided) return;
    UIPanelBase::show();
    fadeTo(true, FadeSeconds);
}

void PanelMain::fadeTo(bool shown, float seconds) {
    const Ref<CanvasGroup> group = object().get<CanvasGroup>();
    group->blocks = shown;  // what cannot be seen cannot be tapped
    // Held by the radio, it looks out of use by going darker, not see-through: faded, the date in the readings was
    // lost among the bright flowers behind it.
    group->shade = shown && heldByTheRadio_ ? UIHelper::DimmedAlpha : 1;
    fading_.kill();
    fading_ = tween::fade(group, shown ? 1 : 0, seconds);
}

void PanelMain::giveWayToTheRadio() {
    const Ref<UIPanelBase> radio = panels().findOpen(UIPanelType::Guide);
    const auto* taker = dynamic_cast<const PointerHandler*>(radio.get());
    const bool held = taker && !radio->Exiting && taker->takesPress();
    if (held != heldByTheRadio_) {
        heldByTheRadio_ = held;
        if (!held) liveAgainAt_ = Time::realNow() + AfterTheRadioSeconds;
        if (!isHided) fadeTo(true, held ? FadeSeconds : AfterTheRadioSeconds);
    }
    const double shut = panels().lastShutUnbidden() + AfterABlowSeconds;
    object().get<CanvasGroup>()->interactable = !held && Time::realNow() >= std::max(liveAgainAt_, shut);
}

void PanelMain::holdFireWhileSearching() {
    if (!attackJoy || !attackJoy->object().isInside(object())) return;
    attackJoy->object().getOrAdd<CanvasGroup>()->interactable = !panels().isOpen(UIPanelType::PickProgress);
}

void PanelMain::open(UIPanelType type, ExitCallback callback, PanelArgs args) {
    const Ref<UIPanelBase> panel = panels().PushPanel(type, std::move(args));
    if (!panel) return;
    panel->m_exitCallback = [self = Ref(this), callback](int result) {
        if (self) std::invoke(callback, *self, result);
    };
}

}  // namespace game
