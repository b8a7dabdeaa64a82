#include "foundation/tools.h"
#include "ui/framework/ui_helper.h"
#include "ui/hud/panel_main.h"
#include "ui/hud/shorthands.h"
#include "ui/hud/status_icon.h"
#include "world/flow/time_change.h"

namespace game {

using namespace hud;

namespace {

constexpr Color White{}, Red{1, 0, 0}, Yellow{1, 0.92f, 0.02f}, Clear{1, 1, 1, 0};
/// Pure red is hard to read on the clock's dark plate.
constexpr Color DangerRed = Color::rgb(0xff5040);

constexpr int DuskWarningHour = 17;
constexpr int DuskWarningInterval = 30;
constexpr float LowVital = 0.2f;
constexpr float HeartbeatBelow = 10;
constexpr float FlashSeconds = 0.25f;
constexpr float StaminaFlashSeconds = 0.2f;
/// The flash of an empty stamina bar is faint, so that the lit track does not read as a full bar.
constexpr float StaminaFlashOpacity = 0.25f;

constexpr Color faint(Color color) { return {color.r, color.g, color.b, StaminaFlashOpacity}; }

float hungerShare() { return shareOf(state().playerData.hunger, state().attrib.HungerMax); }
float thirstShare() { return shareOf(state().playerData.thirsty, state().attrib.ThirstyMax); }
float healthShare() { return shareOf(state().playerData.hp, state().getMaxHP()); }

/// How far the value really moved, the new one less the old. A change carries the amount asked for, which the
/// bounds may cut short: a meal eaten when nearly full gives what was missing, not its whole worth.
int amountOf(const EventData& change) { return change.size() >= 3 ? safeSub(change[0], change[2]) : 0; }

/// A gain is always announced, a loss only on request, under the reading's name as the bag shows it. A gain that lifts
/// the reading out of its low range takes the warning of that range off the screen, where it would contradict it.
void showVital(Slider& bar, float share, const EventData& change, const char* nameKey, const char* lowMessage) {
    const std::string name = tr(nameKey);
    if (const int amount = amountOf(change); amount > 0) {
        const std::string gain = format("{0}+{1}", name, amount);
        if (share >= LowVital)
            PanelMessage::showMessage(gain, tr(lowMessage));
        else
            say(gain);
    } else if (amount < 0 && change.size() >= 4 && change[3] == 1) {
        say(format("{0}{1}", name, amount));
    }
    bar.setValue(share);
    if (share < LowVital) say(lowMessage);
}

void flash(Ref<Image> image, Color from, Color to) {
    if (!image) return;
    tween::kill(image);
    image->setColor(from);
    tween::color(image, to, FlashSeconds);
}

/// A clear sky shows the sun while it is up and the moon while it is down; any other weather has one picture.
std::string weatherPicture(const GameData& data) {
    const auto weather = data.getWeather();
    const bool moonlit = weather == enumWeatherType::sunny && !TimeChange::isSunUp(data.getGameTime());
    return format(moonlit ? "images/weather{0}_night.png" : "images/weather{0}.png", static_cast<int>(weather));
}

}  // namespace

void PanelMain::reloadDateAndWeatherInfo() {
    const GameData& data = state();
    m_tm->setText(data.hasClock ? Tools::getGameTimeStrHalfHour(data.getGameTime())
                                : GameConfig::getTimeTitle(data.getGameTimeHour()));
    m_tem->setText(format("{0}℃", toInt(data.getTemperture())));
    m_day->setText(data.getDate());
    m_weather->setPicture(SpritePool::GetSprite(weatherPicture(data)));
    m_mapName->setText(GameConfig::getMapName(data.playerData.map));
    // The hours of a sleep come by here with no minute's step after them, and no dangerous-hours message.
    colorClock();
    updateTide();
}

void PanelMain::onGameTime() {
    reloadDateAndWeatherInfo();
    if (state().getGameTime() % DuskWarningInterval == 0 && state().getGameTimeHour() == DuskWarningHour) say("S_1009");
}

void PanelMain::colorClock() { m_tm->setColor(state().isDagerousTime() ? DangerRed : White); }

void PanelMain::onDangerousTime() {
    colorClock();
    if (!state().isDagerousTime()) return say("s_dangerousTimeEnd");
    say("s_dangerousTimeBegin");
    AudioManage::playAudioEffect("nightstart");
}

void PanelMain::showVitals() {
    m_hungerSlider->setValue(hungerShare());
    m_thirstySlider->setValue(thirstShare());
    m_hpSlider->setValue(healthShare());
}

void PanelMain::onHungerChanged(const EventData& change) {
    showVital(*m_hungerSlider, hungerShare(), change, "s_actor_hunger", "s_hungry");
}

void PanelMain::onThirstyChanged(const EventData& change) {
    showVital(*m_thirstySlider, thirstShare(), change, "s_actor_thirsty", "S_thirsty");
}

void PanelMain::onHPChanged(const EventData& change) {
    if (amountOf(change) < 0) flash(m_imgBgBlood, White, Clear);
    showVital(*m_hpSlider, healthShare(), change, "s_actor_hp", "S_1005");
}

void PanelMain::updateStamina() {
    const float strength = state().playerData.strength;
    m_Slider_strength->setValue(shareOf(strength, GameConfig::StrengthMax));

    if (strength <= 0 && !mStrengthEffect.isRunning()) {
        mStrengthEffect = tween::sequence(m_strengthSliderBG)
                              .append(tween::color(m_strengthSliderBG, faint(Yellow), StaminaFlashSeconds))
                              .append(tween::color(m_strengthSliderBG, faint(White), StaminaFlashSeconds))
                              .loops(Tween::Forever);
    } else if (strength > 0 && mStrengthEffect.isRunning()) {
        mStrengthEffect.kill();
        m_strengthSliderBG->setColor(Clear);
    }

    const bool beating = mStrengthLowSound != AudioManage::NoChannel;
    if (strength < HeartbeatBelow && !beating) {
        mStrengthLowSound = AudioManage::playAudioEffect("heartbeat", true);
    } else if (strength >= HeartbeatBelow && beating) {
        AudioManage::stopAudioEffect(std::exchange(mStrengthLowSound, AudioManage::NoChannel));
    }
}

Ref<Object> PanelMain::findStatusIcon(int status) const {
    return m_statusicons->findDeep(StatusIcon::nameOf(static_cast<StatusType>(status)));
}

void PanelMain::loadStatusIcons() {
    for (int status = 1; status < PlayerData::StatusCount; ++status) {
        onStatusChanged(status, state().getStatus(static_cast<StatusType>(status)));
    }
}

void PanelMain::onStatusChanged(int status, int on) {
    const Ref<Object> icon = findStatusIcon(status);
    if (on == 1 && !icon) {
        StatusIcon::create(static_cast<StatusType>(status), m_statusicons);
        AudioManage::playAudioEffect("warning");
        say(format("s_status_{0}", status));
    } else if (on != 1 && icon) {
        icon->get<StatusIcon>()->destroy();
    }
}

void PanelMain::onStatusDecHP(int cause) {
    if (cause == DrainedByHunger) return flash(m_hungericon, Red, White);
    if (cause == DrainedByThirst) return flash(m_thirstyicon, Red, White);
    if (Ref<Object> icon = findStatusIcon(cause)) flash(icon->get<Image>(), Red, White);
}

}  // namespace game
