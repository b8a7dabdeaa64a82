#include "core/config/item_info.h"
#include "core/state/game_data.h"
#include "engine/tween/tween.h"
#include "foundation/audio/audio_manage.h"
#include "ui/framework/sprite_pool.h"
#include "ui/framework/ui_helper.h"
#include "ui/framework/ui_manager.h"
#include "world/map/operation_icon_control.h"
#include "world/player/player_control.h"

namespace game {

namespace {

/// The parameters of a fishing spot.
enum SpotParam : int { DropGroup, LeastWait, MostWait, BiteChance };
constexpr int ChanceScale = 1000;
constexpr float CatchSeconds = 5;
constexpr float ReelSeconds = 1.5f;

/// One cast at the spot in reach: a wait, one roll for a bite, and a few seconds in which to pull.
class PanelFishing final : public UIPanelBase {
public:
    PanelFishing() { HideOther = true; }

    void onEnter() override {
        UIPanelBase::onEnter();
        const Ref<OperationIconControl> spot = OperationIconControl::FirstIcon();
        if (!spot) return close();
        showBait();
        m_dropid = spot->paramAt(DropGroup);
        biteChance_ = spot->paramAt(BiteChance);
        leastWait_ = spot->paramAt(LeastWait);
        mostWait_ = spot->paramAt(MostWait);
        m_time = 0;
        m_timeFish = drawWait();
        m_Catch = m_exit = false;
        setText("txt_hint", tr("s_fishing_wait"));
    }

    void onUpdate() override {
        if (m_exit) return;
        m_time += Time::delta();
        if (m_time < m_timeFish) return;
        if (!m_Catch) return rollForBite();
        if (m_time > m_timeFish + CatchSeconds) start(endCast(true, "s_fishing_lost"));
    }

    void onButtonClick(Object& button) override {
        // The bait goes with every cast, a pull before the bite too.
        if (button.name() == "btn_exit" && !m_exit)
            start(endCast(!m_Catch, m_Catch ? "s_fishing_reel" : "s_fishing_reel_early"));
        if (button.name() == "btn_left") GameData::inst().prevBait();
        if (button.name() == "btn_right") GameData::inst().nextBait();
        showBait();
    }

    void onExit() override {
        shake_.complete();
        UIPanelBase::onExit();
    }

private:
    void showBait() {
        GameData& data = GameData::inst();
        const ItemPtr bait = data.getItemData(data.getBait());
        const ItemInfo* info = bait && bait->count > 0 ? bait->info() : nullptr;
        child<Image>("btn_bait").setPicture(info ? SpritePool::GetSprite(info->getIconPath()) : nullptr);
        setText("txt_num", info ? std::to_string(bait->count) : "");
        setText("txt_name", info ? info->name : "");
    }

    float drawWait() const { return static_cast<float>(Random::range(leastWait_, mostWait_)); }

    /// A roll that finds no fish leaves the line out for another wait: a cast that ended there was a bait lost to a
    /// fish that never showed, with nothing the player could have answered.
    void rollForBite() {
        m_Catch = Random::range(0, ChanceScale) < biteChance_;
        if (!m_Catch) {
            m_timeFish = m_time + drawWait();
            return;
        }
        setText("txt_hint", tr("s_fishing_bite"));
        // The hook shakes, not the button: a button shaken in scale shrinks at times to a sliver that the thumb misses.
        shake_ = tween::shakeScale(UIHelper::child(child("btn_exit"), "icon"), CatchSeconds);
        AudioManage::playHumEffect("fishing1");
    }

    /// A pull reels the line in; a bite left unanswered says that the fish went, not that he reels.
    Routine endCast(bool failed, const char* hint) {
        m_exit = true;
        setText("txt_hint", tr(hint));
        if (PlayerControl::mainPlayer) PlayerControl::mainPlayer->fishingexit();
        co_await waitSeconds(ReelSeconds);
        GameData::inst().fishingEnd(failed, m_dropid);
        close();
    }

    int m_dropid = 0, biteChance_ = 0, leastWait_ = 0, mostWait_ = 0;
    float m_time = 0;      ///< since the cast
    float m_timeFish = 0;  ///< when the next roll is made
    bool m_Catch = false;  ///< a fish bites
    bool m_exit = false;   ///< the line is being reeled in
    Tween shake_;
};

GAME_PANEL(Fishing);

}  // namespace

}  // namespace game
