#pragma once

#include <string>

#include "foundation/prelude.h"

namespace game {

/// The list of toast lines.
class PanelMessage final : public Component {
public:
    static inline Ref<PanelMessage> inst;

    /// Shows a text, or a key's text, for a few seconds. Nothing happens before `UIManager::init`.
    static void showMessage(const std::string& text);
    /// The same, held for `seconds` before it fades: for what a player who looks up only now and then must not miss.
    static void showLasting(const std::string& text, float seconds);
    /// The same, taking the line `replaced` off if it is still on show: for a count that grew within a frame.
    static void showMessage(const std::string& text, const std::string& replaced);
    /// A line of counts, as the first form with an empty `replaced` and as the second otherwise; the panel on top may
    /// keep it too (`UIPanelBase::keepCount`).
    static void showCount(const std::string& line, const std::string& replaced);
    /// Takes a line off while it is on show, for words that are no longer true.
    static void withdraw(const std::string& text);
    /// Takes every line off at once, for a change of scene that leaves what was said behind.
    static void clearMessages();

    /// An object without a layout of its own gets a column below the top of the screen.
    void created() override;
};

}  // namespace game
