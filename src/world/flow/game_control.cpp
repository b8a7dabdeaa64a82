/*
 * Runs the game from its first map load to the return to the title. `frame` watches the platform's
 * login state, moves the clock on and feeds the spawner, while `restart`, `reload` and `startSave`
 * are routines that spread their work over several frames. `restarting_` is shared with the map
 * loading: once it is set, no map is reloaded and no music begins.
 */
#include "world/flow/game_control.h"

#include "core/state/game_data.h"
#include "foundation/audio/audio_manage.h"
#include "platform/manager/sdk_manager.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/ui_manager.h"
#include "world/flow/time_change.h"

namespace game {

ENGINE_COMPONENT(GameControl);

namespace {

constexpr float ClockDelaySeconds = 1, ExitTransitionSeconds = 1;
constexpr int DayMusicHour = 6, NightMusicHour = 20;
constexpr int CurrentSlot = -1;

}  // namespace

void GameControl::fields(Fields& f) { ENGINE_FIELDS(f, playerObject); }

// Asking for the instance makes this one known to `existing`.
void GameControl::created() { Instance(); }

void GameControl::started() {
    Scenes::keep(object());
    UIManager::inst().init();
    subscribe();
    reloadMap(false);
}

void GameControl::frame() {
    pollPlatform();
    m_updateSecTime += Time::delta();
    // The sum is not taken back here, so this is a delay at the start and not an interval: after
    // the first second both calls run every frame.
    if (m_updateSecTime >= ClockDelaySeconds) {
        onUpdateSec();
        GameData::inst().update();
    }
    if (!IsMapLoading) mMonMng.update();
}

void GameControl::disabled() { GameMessage::inst().removeAllEventWithListener(this); }

void GameControl::destroyed() { mMonMng.clear(); }

bool GameControl::tideEnable() const { return mMonMng.hasTide(); }

void GameControl::pollPlatform() {
    using enum SDKManager::SDKState;
    SDKManager::SDKState& state = SDKManager::Instance().state;
    if (state != logout && state != switchLogin) return;
    // Reading the state also resets it to `none`, so one change of login starts one restart. The
    // flag becomes true for a logout and false for a switch of login.
    GameData::logoffed = std::exchange(state, none) == logout;
    start(restart());
}

void GameControl::onUpdateSec() {
    showTimeOfDay();
    const int hour = GameData::inst().getGameTimeHour();
    // This runs far more often than the hour changes, so only the first call in a new hour goes
    // on. The music is then chosen anew at 6 and at 20.
    if (std::exchange(lastTimeHour, hour) == hour) return;
    if (hour == DayMusicHour || hour == NightMusicHour) playBGMusic();
}

void GameControl::showTimeOfDay() {
    if (mainLightTC) mainLightTC->change(GameData::inst().getGameTime());
}

void GameControl::playBGMusic() {
    if (restarting_) return;
    m_weather = GameData::inst().getWeather();
    if (m_weather != enumWeatherType::sunny) {
        AudioManage::Instance().playBGMusic(format("weathersound/weather{0}", m_weather));
    } else if (const MapInfo* map = GameConfig::GetMapInfo(m_curmap)) {
        const int hour = GameData::inst().getGameTimeHour();
        // Night wraps round midnight: 20 to 23 and 0 to 5 are night, 6 to 19 are day.
        const bool night = hour < DayMusicHour || hour >= NightMusicHour;
        AudioManage::Instance().playBGMusic(night ? map->soundnight : map->soundday);
    }
}

Routine GameControl::restart() {
    // A second request ends here, since the first one already leads to the title.
    if (std::exchange(restarting_, true)) co_return;
    entering_.stop();
    GameData::inst().cancelLoadAmmo();
    co_await nextFrame();

    leaveMap();
    AudioManage::Instance().stopBGMusic();
    // Without its transition the way back to the title must still be open.
    guarded([] { UIManager::inst().PushPanel(UIPanelType::SceneExitHole, true, {"start"}); });
    co_await waitSeconds(ExitTransitionSeconds);

    GameMessage::inst().dispatchEvent(GameMessage::EventMainSceneUnload);
    co_await nextFrame();
    co_await nextFrame();
    Scenes::load("start");
    // `started` keeps this object across scene loads, so it must be destroyed by hand.
    destroy(object());
}

Routine GameControl::reload() {
    GameData& game = GameData::inst();
    GameMessage::inst().dispatchEvent(GameMessage::EventUICancel);
    game.cancelLoadAmmo();
    co_await nextFrame();

    clearGame();
    mMonMng.clear();
    // The world is already cleared here, so when the record is missing or fails to load there is
    // nothing to go back to but the title.
    if (!game.recordExists(game.curRecordIndex) || !game.load(CurrentSlot)) {
        PanelMessage::showMessage("s_load_fail");
        co_await restart();
        co_return;
    }
    // Makes `setPlayer` initialize him from the loaded data, and `screenLoaded` drop what was to
    // be said of fallen pets.
    playerIsStale_ = true;
    AudioManage::Instance().setVolume(game.playerData.m_gamesetup_volume);
    GameMessage::inst().dispatchEvent(GameMessage::EventDataReload);
    // Forced, because the loaded game may be on the map that is already shown, whose contents were
    // just cleared.
    reloadMap(true);
}

Routine GameControl::startSave() {
    co_await nextFrame();
    mMonMng.save(false);
    const bool saved = GameData::inst().save(playerObject->position());
    co_await nextFrame();
    if (saved) GameMessage::inst().dispatchEvent(GameMessage::EventSaveGameOK);
}

}  // namespace game
