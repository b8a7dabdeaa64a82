#include "core/state/game_data.h"
#include "ui/framework/ui_manager.h"

namespace game {

namespace {

/// What is left of a condition, however little of its accumulator, shows as at least this many units of its bar:
/// a framed condition lasts until zero, and an empty bar beside its frame would say it had gone.
constexpr float LeastShownUnits = 8;

/// How far each condition has come, and where it takes effect. A snapshot.
class PanelActorDetail final : public UIPanelBase {
public:
    void onOpen() override {
        Object& list = child("states");
        UIHelper::clearRows(list);
        for (int number = 1; number < PlayerData::StatusCount; ++number) {
            const auto status = static_cast<StatusType>(number);
            if (status == StatusType::weaponDamage || status == StatusType::clothDamage) continue;
            fill(UIHelper::addRow(list, "ui/StateItem.prefab"), status);
        }
    }

    void onButtonClick(Object& button) override {
        if (button.name() != "btn_return") return;
        m_return = 1;
        close();
    }

private:
    static void fill(Object& row, StatusType status) {
        UIHelper::setText(row, "text_title", GameData::statusName(status));
        UIHelper::child(row, "in_effect").setActive(GameData::inst().getStatus(status));
        float threshold = 0;
        Slider& level = *row.getInChildren<Slider>();
        const float share = GameData::inst().getStatusNormalize(status, threshold);
        const float width = level.rect().sizeDelta().x;
        level.setValue(share > 0 && width > 0 ? std::max(share, LeastShownUnits / width) : share);
        const float mark = width * clamp01(threshold);
        Rect::of(UIHelper::child(row, "img_line")).setAnchoredPosition({mark, 0});
    }
};

}  // namespace

GAME_PANEL(ActorDetail);

}  // namespace game
