#pragma once

#include <string>

#include "engine/ui/text.h"
#include "foundation/prelude.h"

namespace game {

/// Shows a text one character after another, as a member of a panel.
class Typewriter {
public:
    explicit Typewriter(int framesPerCharacter) : framesPerCharacter_(framesPerCharacter) {}
    Typewriter(const Typewriter&) = delete;

    /// Finishes the text before it. `owner` runs the routine.
    void type(Component& owner, Text& label, std::string text);
    bool isTyping() const { return bool(label_); }
    /// Shows the whole text at once.
    void finish();

private:
    Routine run();

    int framesPerCharacter_;
    Ref<Text> label_;
    std::string text_;
    RunningRoutine running_;
};

}  // namespace game
