#include "ui/framework/panel_confirm.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/ui_manager.h"
#include "ui/setup/record_row.h"

namespace game {

class PanelRecordSelect_item final : public RecordRow {
public:
    /// The slot's files stay on the disk.
    void onBtnDelClick() {
        PanelConfirm::ask("s_recorddelete", this, [this] {
            GameRecords::inst().del(record().index);
            GOPool::inst().Destroy(object());
            GameRecords::inst().save();
        });
    }
};

/// Lists the saved games, newest first. The result is the chosen slot's number, or 0 or less for none.
class PanelRecordSelect final : public UIPanelBase {
    static constexpr int NoneChosen = -1;

    void onEnter() override {
        rows_.attach(object());
        UIPanelBase::onEnter();
        loadrecords();
    }

    void loadrecords() {
        for (const GameRecord& record : recordsNewestFirst()) {
            Ref row = &rows_.add<PanelRecordSelect_item>("ui/PanelRecordSelect-item.prefab", record);
            onTap(UIHelper::child(row->object(), "btn_del"), [row] { row->onBtnDelClick(); });
        }
    }

    /// Until a row is chosen there is nothing to load; the button still answers a tap, with what to do first.
    void onUpdate() override { UIHelper::dim(child("btn_ok"), !rows_.selected()); }

    void onButtonClick(Object& button) override {
        m_return = NoneChosen;
        if (button.name() == "btn_cancel") return close();
        if (button.name() != "btn_ok") return;
        const Ref<RecordRow> row = rows_.selected();
        if (!row) return PanelMessage::showMessage("s_gamerecordnotselect");
        m_return = row->record().index;
        close();
    }

    RecordList rows_;
};
GAME_PANEL(RecordSelect);

}  // namespace game
