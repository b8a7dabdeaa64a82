#include "core/config/enums.h"
#include "core/state/game_data.h"
#include "engine/runtime/input.h"
#include "ui/framework/ui_manager.h"

namespace game {

namespace {

/// Explains the `StatusType` that is its argument, until the next touch or key.
class PanelStateTips final : public UIPanelBase {
    void onEnter() override {
        UIPanelBase::onEnter();
        const StatusType status = m_param.at<StatusType>(0);
        setText("txt_title", GameData::statusName(status));
        setText("txt_context", tr(format("s_statusinfo_{0}", static_cast<int>(status))));
        justOpened_ = true;
    }

    void onUpdate() override {
        // A quick tap comes down and goes up within the frame that opens the popup.
        if (!std::exchange(justOpened_, false) && Input::anyPress()) close();
    }

    bool justOpened_ = false;
};

}  // namespace

GAME_PANEL(StateTips);

}  // namespace game
