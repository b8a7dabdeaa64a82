#include "ui/framework/ui_manager.h"

namespace game {

namespace {

/// A signpost. Its argument is the number of the text.
class PanelRoad final : public UIPanelBase {
    void onEnter() override {
        UIPanelBase::onEnter();
        setText("txt_content", tr(format("S_{0}", m_param.intAt(0))));
    }
};

}  // namespace

GAME_PANEL(Road);

}  // namespace game
