/*
 * Decides whether the player can still get on, and proves it by trying. expectAWayOn loops over
 * the state of the screen: a start button ends it at once, a panel in the way goes to tryToClose,
 * and a free player goes to tryToWalk. The attempts change the game themselves, so a load is
 * dropped or a motorbike left on one round and the walk succeeds on a later one. What still stands
 * in the way at the end goes into the exception.
 */
#include "engine/runtime/application.h"
#include "soak/monkey.h"
#include "ui/framework/ui_manager.h"
#include "world/flow/game_control.h"
#include "world/player/player_control.h"

namespace test {

using namespace game;

namespace {

// Together they allow at least 150 * 20 = 3000 frames before the player counts as stuck; the
// attempts add their own.
constexpr int MostAttempts = 150, FramesPerAttempt = 20;
constexpr float LeastWalk = 0.15f;

/// These show beside the game and go by themselves.
constexpr std::array Overlays{UIPanelType::Main, UIPanelType::Blood, UIPanelType::MotorControl, UIPanelType::MapGate,
                              UIPanelType::LoadAmmo};
// Tried in this order, so a plain return or close comes before a click on the surroundings.
constexpr std::array WaysOut{"btn_return", "btn_close", "btn_cancel", "btn_exit", "PanelClickClose"};

}  // namespace

bool Monkey::isOnAMap() const {
    return !GameControl::IsMapLoading && PlayerControl::mainPlayer && Scenes::activeName().starts_with("map");
}

// The last match wins, so this relies on showingPanels listing the upper panels later.
Ref<Object> Monkey::panelInTheWay() const {
    Ref<Object> topmost;
    for (const Ref<UIPanelBase>& panel : UIManager::inst().showingPanels()) {
        if (panel && std::ranges::find(Overlays, panel->PanelType) == Overlays.end()) topmost = panel->object();
    }
    return topmost;
}

bool Monkey::isPlaying() const { return isOnAMap() && !panelInTheWay() && !GameData::inst().isDead(); }

void Monkey::expectAWayOn() {
    note("looks for a way on");
    letGo();
    std::string obstacle;
    for (int attempt = 0; attempt < MostAttempts; ++attempt) {
        if (canTap("btn_newgame") || canTap("btn_entergame")) return;
        if (const Ref<Object> panel = panelInTheWay()) {
            obstacle = panel->name() + " does not close";
            tryToClose(*panel);
        } else {
            // Without a panel, not playing means that no map is ready or that he is dead.
            obstacle = isPlaying() ? tryToWalk() : "there is neither a panel nor a living player";
            if (obstacle.empty()) return;
            note("finds that " + obstacle);
        }
        run(FramesPerAttempt);
    }
    game_.screenshot("stuck");
    throw std::runtime_error(format("frame {0}: no way on in {1}: {2}", frames_, Scenes::activeName(), obstacle));
}

void Monkey::tryToClose(Object& panel) {
    for (const char* name : WaysOut) {
        if (const Ref<Object> button = panel.findDeep(name); button && tap(button)) return;
    }
    std::vector<Ref<Object>> panels;
    for (const Ref<UIPanelBase>& open : UIManager::inst().showingPanels()) {
        // Only the main screen is left out here, so the other overlays may be tapped too.
        if (open && open->PanelType != UIPanelType::Main) panels.push_back(open->object());
    }
    if (const std::optional<Spot> spot = chooseControl(panels); spot && tap(spot->control)) return;
    // Some close at any touch.
    const Vec2 middle = Application::screenSize() / 2.0f;
    begin({middle, middle});
}

std::string Monkey::tryToWalk() {
    GameData& game = GameData::inst();
    if (game.mPause || game.m_sleepHour > 0) return "the clock stands still";
    if (UIManager::isLockPlayer) return "the player is locked";
    if (!canTap("btn_setup")) return "the main screen takes no taps";

    // Too heavy a load roots the player to the spot, and he can drop it.
    shedLoad();
    const Vec3 from = game_.position();
    if (game.isRide()) {
        // Even after a successful tap he drives on for 40 frames half of the time, in case he
        // cannot get off where he is. The answer is a reason either way; the next attempt finds
        // out whether he is on foot.
        if (!tap("btn_motor_off") || dice_.oneIn(2)) {
            Input::setAxes({dice_.between(-1, 1), dice_.between(-1, 1)});
            run(keyFrames_ = 40);
        }
        return "the player does not get off the motorbike";
    }
    pushStick(anyDirection(), 25);
    // Two frames more than the stick is held, so the finger is up again before the distance is
    // taken.
    run(27);
    if (!isOnAMap()) return "the map has gone";
    // Height does not count, so falling on the spot is no walk.
    if (glm::length(flat(game_.position() - from)) > LeastWalk) return "";
    return format("the player does not walk at {0}, {1}, {2} in state {3} at {4} of his speed", from.x, from.y, from.z,
                  game_.player().AnimState(), game_.player().lowSpeed);
}

}  // namespace test
