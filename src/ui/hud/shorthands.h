#pragma once

// What every source of the main screen reaches for.

#include "core/state/game_data.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/sprite_pool.h"
#include "ui/framework/ui_manager.h"
#include "world/player/player_control.h"

namespace game::hud {

inline GameData& state() { return GameData::inst(); }
/// Throws when there is none.
inline PlayerControl& player() { return *PlayerControl::mainPlayer; }
inline UIManager& panels() { return UIManager::inst(); }
inline GameMessage& bus() { return GameMessage::inst(); }
/// A text, or a key of the string table.
inline void say(const std::string& message) { PanelMessage::showMessage(message); }

inline void openPanel(UIPanelType type, PanelArgs args = {}, bool onTop = false) {
    panels().PushPanel(type, onTop, std::move(args));
}

/// 0 when there is no whole.
inline float shareOf(float part, float whole) { return whole > 0 ? part / whole : 0; }

/// The row of a stack that may be missing.
inline const ItemInfo* rowOf(const ItemPtr& stack) { return stack ? stack->info() : nullptr; }

}  // namespace game::hud
