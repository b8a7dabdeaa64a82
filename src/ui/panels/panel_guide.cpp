#include "core/config/rows.h"
#include "core/script/game_function.h"
#include "core/state/game_data.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/talk_panel.h"

namespace game {

namespace {

constexpr int GuideNpc = 0;
constexpr int FramesPerCharacter = 2;

/// The voice on the radio, from the line of its argument on. The clock stands still meanwhile.
class PanelGuide final : public TalkPanel {
public:
    PanelGuide() : TalkPanel(FramesPerCharacter) {}

    void onEnter() override {
        UIPanelBase::onEnter();
        beginTalk(GuideNpc);
        npc->jumpLine(m_param.intAt(0));
        label().setText("");
        loadGuide();
    }

private:
    Text& label() const { return *object().getInChildren<Text>(); }

    void proceed() override { btCmdClose ? close() : loadGuide(); }

    void loadGuide() {
        const TalkLine* line = npc->getCurrentTalkLine();
        if (!line) return close();
        GameFunction::inst().run(npc.get(), line->acts);
        if (Exiting) return;
        if (trim(line->say).empty())
            choose(*line, 0);
        else
            typewriter_.type(*this, label(), line->say);
        if (!btCmdClose) advance();
    }
};

GAME_PANEL(Guide);

}  // namespace

}  // namespace game
