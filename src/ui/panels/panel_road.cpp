#include "ui/framework/ui_manager.h"

namespace game {

namespace {

/// A signpost, or another thing that tells of itself in words, such as the outpost's radio. Its arguments are the
/// number of the text and, when it is no signpost, that of its title.
class PanelRoad final : public UIPanelBase {
    void onEnter() override {
        UIPanelBase::onEnter();
        const int* title = m_param.find<int>(1);
        setText("window_title", tr(title && *title > 0 ? format("S_{0}", *title) : "s_signpost_title"));
        setText("txt_content", tr(format("S_{0}", m_param.intAt(0))));
    }
};

}  // namespace

GAME_PANEL(Road);

}  // namespace game
