/*
 * Orders the saved games, fills a row with one of them and finds the row that is switched on. A
 * list has to be attached to its scroll view before rows are added or looked up, since both work
 * on content_.
 */
#include "ui/setup/record_row.h"

#include "core/config/game_config.h"

namespace game {

const std::vector<GameRecord>& recordsNewestFirst() {
    std::ranges::stable_sort(GameRecords::inst().records, std::greater(), &GameRecord::saveTime);
    return GameRecords::inst().records;
}

void RecordRow::show(const GameRecord& record) {
    // A copy, so the row keeps its data when the shared list is sorted again or loses a record.
    record_ = record;
    mToggle = object().getInChildren<Toggle>();
    mToggle->setOnSilently(false);
    UIHelper::setText(
        object(), "txt_title",
        tr("s_recordtitle", record.createTime, record.days, record.saveTime, GameConfig::getMapName(record.saveMap)));
}

void RecordList::attach(Object& holder) {
    content_ = holder.getInChildren<ScrollView>()->content();
    clear();
}

Ref<RecordRow> RecordList::selected() const {
    for (Ref<RecordRow> row : content_->getAllInChildren<RecordRow>()) {
        if (row->isSelected()) return row;
    }
    return {};
}

}  // namespace game
