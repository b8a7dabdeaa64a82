/*
 * Slides a backdrop into place and then plays one named video, either from a loaded asset or from
 * a web address, depending on the Android level. Closing stops the playback and unloads the asset.
 */
#include "engine/media/video_player.h"
#include "engine/tween/tween.h"
#include "foundation/resources/resources_manager.h"
#include "foundation/tools.h"
#include "ui/framework/ui_manager.h"
#include "world/flow/update_panel.h"

namespace game {

namespace {

constexpr Vec2 SlideFrom{0, -600};
constexpr float SlideSeconds = 0.2f;
/// Older Android systems cannot play a clip out of a bundle.
constexpr int FirstLevelWithBundledVideo = 28;

/// Plays the video that its argument names, until the player closes it.
class PanelVideo final : public UIPanelBase {
public:
    void onEnter() override {
        UIPanelBase::onEnter();
        videoname = m_param.textAt(0);
        assetpath = "Assets/Res/video/" + videoname;
        player().clearTexture();

        const Ref<Rect> back = child<Rect>("img_back");
        back->setAnchoredPosition(SlideFrom);
        // A slide left from an earlier opening must not finish into this one.
        slide_.kill();
        slide_ = tween::moveAnchored(back, {}, SlideSeconds).onComplete([this] { onBGMoveCallBack(); });
    }

    void onExit() override {
        // Killed first, so that its completion cannot start the video on a closed panel. The
        // player then lets go of the clip before the asset is unloaded.
        slide_.kill();
        player().stop();
        player().clip = nullptr;
        ResourcesManager::Unload(assetpath);
        UIPanelBase::onExit();
    }

    void onButtonClick(Object& button) override {
        if (button.name() == "btn_close") close();
    }

private:
    VideoPlayer& player() const { return *object().getInChildren<VideoPlayer>(Inactive::Include); }

    void onBGMoveCallBack() {
        VideoPlayer& video = player();
        video.clip = nullptr;
        const int level = Tools::getSDKInt();
        Log::info(format("android sdk num {0}", level));
        // Level 27 streams from the address and 28 loads the asset; a level of 0 or less loads the
        // asset too.
        if (level > 0 && level < FirstLevelWithBundledVideo) {
            video.url = UpdatePanel::updateurl + "/video/" + videoname;
            Log::info(video.url);
        } else {
            video.clip = ResourcesManager::Load<VideoClip>(assetpath);
            // Without a clip there is nothing to play, so the panel closes.
            if (!video.clip) return close();
        }
        video.play();
    }

    std::string videoname, assetpath;
    Tween slide_;
};

GAME_PANEL(Video);

}  // namespace

}  // namespace game
