/*
 * Carries a conversation's shared state: which character speaks, whether the talk is due to close,
 * and when the current words count as read. Taps finish the typing before they move the talk on,
 * and scripts run by a choice can ask for the close through a message.
 */
#include "ui/panels/talk_panel.h"

#include <algorithm>

#include "core/config/rows.h"
#include "core/script/game_function.h"
#include "core/state/game_data.h"
#include "engine/base/text.h"
#include "engine/runtime/frame_loop.h"

namespace game {

namespace {

constexpr double LeastReading = 1, ReadingPerCharacter = 0.08;

}  // namespace

// Counts decoded characters, not bytes: 5 characters give 0.4 and so the minimum of 1 second, 50
// give 4 seconds.
double readingTime(std::string_view words) {
    return std::max(LeastReading, ReadingPerCharacter * static_cast<double>(decodeUtf8(words).size()));
}

void TalkPanel::beginTalk(int npcId) {
    // Finished before the routines stop; stopping the typing routine alone would leave the label
    // set, and `isTyping` true.
    typewriter_.finish();
    stopRoutines();
    btCmdClose = false;
    lastTap_.reset();
    npc = GameData::inst().getNpcData(npcId);
    listen({GameMessage::EventNpcTalkClose});
}

void TalkPanel::onExit() {
    typewriter_.finish();
    UIPanelBase::onExit();
}

void TalkPanel::onGameMessage(int id, const EventData&) {
    if (id == GameMessage::EventNpcTalkClose) btCmdClose = true;
}

void TalkPanel::startReading(std::string_view words) { readAt_ = Time::realNow() + readingTime(words); }

void TalkPanel::tickReading() {
    if (typewriter_.isTyping()) readAt_ = std::max(readAt_, Time::realNow() + LeastReading);
}

bool TalkPanel::isRead() const { return Time::realNow() >= readAt_; }

void TalkPanel::pointerClicked(const PointerEvent& tap) {
    lastTap_ = tap.position;
    if (!heedsTap()) return;
    if (typewriter_.isTyping()) return typewriter_.finish();
    if (npc && !Exiting) proceed();
}

void TalkPanel::choose(const TalkLine& line, std::size_t button) {
    if (button >= line.buttons.size()) return;
    const TalkButton& choice = line.buttons[button];
    GameFunction& scripts = GameFunction::inst();
    // A check result of 0 selects the actions, any other the elses.
    scripts.run(npc.get(), scripts.check(choice.conditions) == 0 ? choice.actions : choice.elses);
    if (btCmdClose) close();
}

void TalkPanel::advance() {
    if (npc->isLastLine())
        btCmdClose = true;
    else
        npc->setNextLine();
}

}  // namespace game
