#pragma once

#include <string>
#include <vector>

#include "core/save/game_records.h"
#include "engine/ui/ui.h"
#include "foundation/pool/go_pool.h"
#include "ui/framework/ui_helper.h"

namespace game {

/// Sorts the user's slot list itself, and answers it.
const std::vector<GameRecord>& recordsNewestFirst();

/// A selectable row that shows a saved game.
class RecordRow : public Component, public IGOPollCacheObject {
public:
    const GameRecord& record() const { return record_; }
    bool isSelected() const { return mToggle->isOn(); }
    /// Unselected.
    void show(const GameRecord& record);

    void onRecovery() override { destroy(this); }

private:
    GameRecord record_;
    Ref<Toggle> mToggle;
};

/// The rows of a scroll view, of which at most one is selected.
class RecordList {
public:
    /// To the first scroll view on or below `holder`, which is emptied.
    void attach(Object& holder);
    void clear() { UIHelper::clearRows(*content_); }

    template <class Row>
    Row& add(const std::string& prefab, const GameRecord& record) {
        Row& row = *UIHelper::addRow(*content_, prefab).add<Row>();
        row.show(record);
        return row;
    }
    /// Empty when none is.
    Ref<RecordRow> selected() const;

private:
    Ref<Object> content_;
};

}  // namespace game
