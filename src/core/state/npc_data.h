#pragma once

#include "engine/base/fields.h"

namespace game {

struct NpcInfo;
struct TalkLine;

/// Whether a character is shown, and where its dialogue has got to.
struct NpcData {
    int mId = 0;  ///< row of the character table
    bool mShow = true;
    int CurrentTalkLine = 1;

    /// Takes the id, and is hidden when the row says so. A missing row is logged.
    void init(int id);
    /// The row, or null.
    const NpcInfo* info() const;

    bool isShow() const { return mShow; }
    /// A change raises `EventShowNpc` or `EventRemoveNpc`.
    void setShow(bool show);

    /// Null when there is no line of that number.
    const TalkLine* getCurrentTalkLine() const;
    bool isLastLine() const;
    void setNextLine();
    void jumpLine(int line) { CurrentTalkLine = line; }

    void fields(engine::Fields& f);
};

}  // namespace game
