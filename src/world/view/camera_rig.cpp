/*
 * Keeps the shock offset and the weather particles for the rigs derived from it. Messages start a
 * shake or a kick, a coroutine that rewrites mShockPos frame by frame and zeroes it at the end;
 * the derived rig adds it when placing itself. Weather changes and reloads lead to one method that
 * swaps the pooled particles. A derived started() has to call this one, or none of these listeners
 * exist.
 */
#include "world/view/camera_rig.h"

#include "core/state/game_data.h"
#include "engine/render/particle_system.h"
#include "foundation/game_message.h"
#include "foundation/pool/go_pool.h"

namespace game {

namespace {

constexpr float LightRate = 240, HeavyRate = 400;

struct Precipitation {
    enumWeatherType weather;
    const char* prefab;
    float rate;
};
constexpr Precipitation Precipitations[] = {
    {enumWeatherType::lightrain, "weather/rain.prefab", LightRate},
    {enumWeatherType::heavyrain, "weather/rain.prefab", HeavyRate},
    {enumWeatherType::lightsnow, "weather/snow.prefab", LightRate},
    {enumWeatherType::heavysnow, "weather/snow.prefab", HeavyRate},
};

}  // namespace

void CameraRig::fields(Fields& f) { ENGINE_FIELDS(f, playerTarget); }

void CameraRig::started() {
    GameMessage& bus = GameMessage::inst();
    bus.addEventListener(GameMessage::EventSceneShock, this,
                         [this](int, const EventData& data) { startShock(shake(data.floatAt(0), data[1])); });
    bus.addEventListener(GameMessage::EventSceneShock1, this,
                         [this](int, const EventData& data) { startShock(kick(data.vectorAt(0), data.floatAt(1))); });
    // A reloaded save brings its own weather.
    for (int id : {GameMessage::EventWeatherChanged, GameMessage::EventDataReload}) {
        bus.addEventListener(id, this, [this](int, const EventData&) { onWeatherUpdated(); });
    }
    onWeatherUpdated();
}

void CameraRig::disabled() { GameMessage::inst().removeAllEventWithListener(this); }

void CameraRig::onWeatherUpdated() {
    const enumWeatherType weather = GameData::inst().getWeather();
    // Starting from sunny, a rig that begins in sunny weather makes nothing, and a repeated
    // message leaves the falling particles alone.
    if (std::exchange(m_weather, weather) == weather) return;
    if (m_weatherobject) GOPool::inst().Destroy(std::exchange(m_weatherobject, {}));

    const auto falling = std::ranges::find(Precipitations, weather, &Precipitation::weather);
    // Weather without a row, such as sunny, ends here with the old particles already handed back.
    if (falling == std::end(Precipitations)) return;
    m_weatherobject = GOPool::inst().GetGameObjectWithPrefabName(falling->prefab, object());
    if (!m_weatherobject) return;
    m_weatherobject->setLocalPosition({});
    m_weatherobject->setLocalRotation({});
    // Light and heavy share a prefab, so the rate alone tells them apart.
    if (const auto particles = m_weatherobject->getInChildren<ParticleSystem>()) particles->rate = falling->rate;
}

void CameraRig::startShock(Routine shock) {
    // Two shocks at once would overwrite each other's mShockPos.
    shock_.stop();
    shock_ = start(std::move(shock));
}

Routine CameraRig::shake(float size, int framecount) {
    for (int i = 0; i < framecount; ++i) {
        mShockPos = {Random::range(0.0f, size), Random::range(0.0f, size), Random::range(0.0f, size)};
        co_await nextFrame();
    }
    mShockPos = {};
}

Routine CameraRig::kick(Vec3 dir, float dis) {
    co_await nextFrame();
    // `dis` is both strength and time left: 0.3 starts just under dir * 0.3 and fades out in about
    // 0.3 seconds.
    while ((dis -= Time::delta()) > 0) {
        mShockPos = dir * dis;
        co_await nextFrame();
    }
    mShockPos = {};
}

}  // namespace game
