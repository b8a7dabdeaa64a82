#pragma once

#include <memory>
#include <string_view>

#include "core/state/npc_data.h"
#include "ui/framework/ui_panel_base.h"
#include "ui/panels/typewriter.h"

namespace game {

/// How long, in real seconds, words shown whole take to read: a second at least, and more for a long line.
double readingTime(std::string_view words);

/// What the dialogue and the guide share: a character's lines, typed out and moved on by taps anywhere.
class TalkPanel : public UIPanelBase, public PointerHandler {
public:
    void onExit() override;
    void onGameMessage(int id, const EventData& data) override;
    /// Finishes the typing, or else proceeds, unless `heedsTap` turns the tap away.
    void pointerClicked(const PointerEvent&) final;

protected:
    explicit TalkPanel(int framesPerCharacter) : typewriter_(framesPerCharacter) {}

    /// In the enter step.
    void beginTalk(int npcId);
    virtual void proceed() = 0;
    /// Whether a tap may act on the talk now: one that it turns away does nothing.
    virtual bool heedsTap() const { return true; }
    /// Runs the actions or the elses of a button, counted from 0, if the line has it; then closes if a script asked to.
    void choose(const TalkLine& line, std::size_t button);
    /// On to the next line; after the last one the panel is due to close.
    void advance();

    std::shared_ptr<NpcData> npc;
    bool btCmdClose = false;  ///< closes once the tap or the choice has run its course
    Typewriter typewriter_;
};

}  // namespace game
