/*
 * Sets up a character's record from its table row, announces changes of visibility and steps
 * through the talk lines by number.
 */
#include "core/state/npc_data.h"

#include "core/state/rule_helpers.h"

namespace game {

void NpcData::init(int id) {
    mId = id;
    // Without a row `mShow` keeps its value, which is true for a new record.
    if (const NpcInfo* row = info()) {
        mShow = row->hide == 0;
    } else {
        Log::error(format("err npc {0}", id));
    }
}

const NpcInfo* NpcData::info() const { return GameConfig::getNpcInfo(mId); }

void NpcData::setShow(bool show) {
    if (show == mShow) return;
    mShow = show;
    rules::announce(show ? GameMessage::EventShowNpc : GameMessage::EventRemoveNpc, mId);
}

const TalkLine* NpcData::getCurrentTalkLine() const {
    const NpcInfo* row = info();
    return row ? row->getTalkLine(CurrentTalkLine) : nullptr;
}

bool NpcData::isLastLine() const {
    const NpcInfo* row = info();
    // Looks one line ahead; a missing row also counts as the end.
    return !row || !row->getTalkLine(safeAdd(CurrentTalkLine, 1));
}

// Not bounded here: past the end, `getCurrentTalkLine` returns null.
void NpcData::setNextLine() { CurrentTalkLine = safeAdd(CurrentTalkLine, 1); }

void NpcData::fields(Fields& f) { ENGINE_FIELDS(f, mId, mShow, CurrentTalkLine); }

}  // namespace game
