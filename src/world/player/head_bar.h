#pragma once

#include <string>

#include "engine/base/area.h"
#include "foundation/pool/go_pool.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

class RoleBase;

enum class HeadBarType : int { NONE, MON, PLAYER, pets };

/// An instance of an interface template under `parent`, or else in the canvas's layer for what floats over the
/// world. Empty when the template or that layer is missing.
Ref<Object> createOverlay(const std::string& prefabpath, Ref<Object> parent = {});
/// Puts such an object where the main camera shows a point of the world.
void placeOverlay(Object& overlay, Vec3 worldPoint);

/// A health bar on the screen.
class HeadBar : public Component, public IGOPollCacheObject {
public:
    void setHp(int curhp, int maxhp);
    void setTitle(const std::string& n);
    /// Keeps the bar that many metres above an object of the world.
    void follow(Ref<Object> target, float height);

    /// Where it is drawn on the screen: its health and the letters of its name.
    Area drawnArea() const;

    void created() override;
    void afterFrame() override;
    void onRecovery() override { destroy(this); }

private:
    /// Above every bar already placed in this frame that it would lie across, and clear while it would lie under a
    /// control of the main screen.
    void keepClear();

    Ref<Slider> slider_;
    Ref<Text> title_;
    Ref<Object> target_;
    float height_ = 0;
};

/// The bar of a creature, pet or building. Roles use it through `TimedHeadBar`.
class RoleHeadBar final : public HeadBar {
public:
    static Ref<RoleHeadBar> create(HeadBarType t, Ref<Object> parent = {});
};

/// The player's bar.
class HumHeadBar final : public HeadBar {
public:
    static Ref<HumHeadBar> create(Ref<Object> parent = {});
    /// For good: its object does not go back to the pool.
    void destroy() { engine::destroy(object()); }
};

/// A member for any role: shows the role's name and health over it for a while.
///
///     void OnHurt(int, Ref<RoleBase>) override { m_headBar.show(*this); }
///     void onUpdate() override { m_headBar.update(*this); }
///     void OnDeath() override { m_headBar.hide(); }   // and in `onRecovery` and `destroyed`
class TimedHeadBar {
public:
    /// `height` is in metres above the role's position.
    TimedHeadBar(HeadBarType type, float height, float seconds = 3) : type_(type), height_(height), seconds_(seconds) {}

    /// Makes the bar unless it is there, brings it up to date and starts its time anew.
    void show(const RoleBase& role);
    /// Once a frame: keeps up with the role's health, and hides the bar when its time is up.
    void update(const RoleBase& role);
    void hide();

    /// Empty while it is hidden.
    Ref<HeadBar> bar() const { return bar_; }

private:
    HeadBarType type_;
    float height_, seconds_;
    float timeLeft_ = 0;
    Ref<HeadBar> bar_;
};

/// The word that floats over a creature which blocked a hit, and fades.
class MonMiss final : public Component, public IGOPollCacheObject {
public:
    /// `pos` is in the world.
    static Ref<MonMiss> create(Vec3 pos);
    void close();

    void started() override;
    void afterFrame() override;
    void onRecovery() override { destroy(this); }

private:
    Vec3 pos;
};

}  // namespace game
