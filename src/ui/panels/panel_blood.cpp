#include "engine/tween/tween.h"
#include "ui/framework/ui_manager.h"

namespace game {

namespace {

constexpr float RiseSeconds = 1, HoldSeconds = 0.5f, FadeSeconds = 1.5f;

/// A red flash round the edge of the screen. It closes itself.
class PanelBlood final : public UIPanelBase {
public:
    void onEnter() override {
        UIPanelBase::onEnter();
        const Ref<Image> bg = child<Image>("bg");
        flash_.kill();
        flash_ = tween::sequence(this)
                     .append(tween::fade(bg, 1, RiseSeconds).ease(Ease::OutBounce))
                     .wait(HoldSeconds)
                     .append(tween::fade(bg, 0, FadeSeconds))
                     .onComplete([this] { close(); });
    }

private:
    Tween flash_;
};

GAME_PANEL(Blood);

}  // namespace

}  // namespace game
