#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "core/state/npc_data.h"
#include "ui/framework/ui_panel_base.h"
#include "ui/panels/typewriter.h"

namespace game {

/// How long, in real seconds, words take to read: a second at least, and more for a long line.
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
    /// Starts the reader's clock as `words` start to type. He reads them as they come: they count as read once
    /// `readingTime` has passed since they started, and once they have been shown whole for a second at least.
    void startReading(std::string_view words);
    /// Once a frame: the clock waits while the words still type, however slowly the frames type them.
    void tickReading();
    /// Whether the words last started have been read.
    bool isRead() const;

    std::shared_ptr<NpcData> npc;
    bool btCmdClose = false;       ///< closes once the tap or the choice has run its course
    std::optional<Vec2> lastTap_;  ///< the screen point of the last tap that reached the talk since it opened
    Typewriter typewriter_;

private:
    double readAt_ = 0;  ///< real time from which they can have been read
};

}  // namespace game
