#include <algorithm>
#include <optional>
#include <ranges>
#include <utility>

#include "core/config/rows.h"
#include "core/script/game_function.h"
#include "core/state/game_data.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect.h"
#include "ui/framework/ui_helper.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/talk_panel.h"

namespace game {

namespace {

constexpr int GuideNpc = 0;
constexpr int FramesPerCharacter = 2;
/// In canvas units: the height of a message's line at the top of the screen.
constexpr float BelowAMessage = 80;
/// In canvas units: the narrowest room beside a window in which the box stands, its distance from the window and the
/// screen's edge there, its tallest height there, and the margin of its words on either hand.
constexpr float NarrowestStrip = 400, StripGap = 24, BesideHeight = 440, BesideMargin = 40;

/// The voice on the radio, from the line of its argument on. The clock stands still meanwhile.
class PanelGuide final : public TalkPanel {
public:
    PanelGuide() : TalkPanel(FramesPerCharacter) {}

    void onEnter() override {
        UIPanelBase::onEnter();
        beginTalk(GuideNpc);
        npc->jumpLine(m_param.intAt(0));
        label().setText("");
        takeTapsOnTheBox();
        placeTheBox();
        loadGuide();
    }

private:
    struct Place {
        Vec2 anchor, pivot, at;
    };
    struct Look {
        Place place;
        Vec2 size;
        Vec2 wordsAt, wordsSize;  ///< of the words within the box
    };

    /// The shade is seen, but whether the radio holds a tap beside its box is `takesPress`'s to say, at each press.
    void takeTapsOnTheBox() {
        if (const Ref<Image> shade = object().get<Image>()) shade->blocks = false;
        const Ref<PointerTrigger> box = child("sheet").getOrAdd<PointerTrigger>();
        box->clear();
        box->onClick.add(this, [this](const PointerEvent& tap) {
            const bool beside = std::exchange(besideTheBox_, false);
            pointerClicked(tap);
            besideTheBox_ = beside;
        });
    }

    /// A tap on the box while the line types shows it whole. Any other tap moves the radio on only once the line has
    /// been shown whole for a reader's time, and until then "tap to go on" stays faint: a tap that lands just as the
    /// last words come, or the taps of a fight that the radio broke into, throw away no line unread.
    bool heedsTap() const override { return isRead() || (!besideTheBox_ && typewriter_.isTyping()); }

    void onUpdate() override {
        placeTheBox();
        tickReading();
        if (const Ref<Object> more = findChild("more")) UIHelper::dim(*more, !isRead());
    }

    /// Over the main screen the radio holds every tap, since the world stands still while it speaks. Over a panel such
    /// as the bag, a tap beside its box is meant for that panel, and reaches it; only a tap on the box moves it on.
    /// What lies over the world, such as the iris that opens a map, is no such panel, and once the bag has closed
    /// the radio holds every tap again.
    bool takesPress() const override { return !UIManager::inst().showsAWindowBeside(*this); }

    /// Over the main screen the box lies at the bottom, clear of the readings at the top. Over a window it lies at the
    /// top, below the line of a message, since a window keeps its buttons at the bottom: the item box its 销毁 and 拆解
    /// where "tap to go on" is tapped, and a tap that comes as the radio goes then lands on the window's title instead.
    /// Beside a window that leaves room on a side, such as an item's over the bag, it stands narrowed in that room: at
    /// the top it hid the item's name and picture.
    void placeTheBox() {
        Rect& box = Rect::of(child("sheet"));
        Rect& words = Rect::of(label().object());
        if (!template_)
            template_ = Look{{box.anchorMin(), box.pivot(), box.anchoredPosition()},
                             box.size(),
                             words.anchoredPosition(),
                             words.sizeDelta()};
        const Look& full = *template_;
        const Place top{{0.5f, 1}, {0.5f, 1}, {0, -BelowAMessage}};
        const bool overAWindow = !takesPress();
        const std::optional<Look> beside = overAWindow ? besideTheWindow() : std::nullopt;
        const Look& look = beside ? *beside : full;
        const Place& place = beside ? beside->place : overAWindow ? top : full.place;
        if (box.anchorMin() != place.anchor || box.pivot() != place.pivot || box.anchoredPosition() != place.at) {
            box.setAnchors(place.anchor, place.anchor);
            box.setPivot(place.pivot);
            box.setAnchoredPosition(place.at);
        }
        if (box.size() != look.size) box.setSize(look.size);
        if (words.anchoredPosition() != look.wordsAt || words.sizeDelta() != look.wordsSize) {
            words.setAnchoredPosition(look.wordsAt);
            words.setSizeDelta(look.wordsSize);
        }
        for (const char* part : {"radio", "speaker"}) {
            if (const Ref<Object> shown = findChild(part)) shown->setActive(!beside);
        }
    }

    /// The place and size of the box in the wider room beside the topmost window, without its radio and name; none
    /// when that room is too narrow.
    std::optional<Look> besideTheWindow() const {
        Ref<Object> frame;
        for (const Ref<UIPanelBase>& open : UIManager::inst().showingPanels() | std::views::reverse) {
            if (!open || open.get() == this || open->Exiting || UIManager::liesOverTheWorld(open->PanelType)) continue;
            frame = open->object().findDeep("frame");
            break;
        }
        if (!frame || !frame->get<Rect>()) return std::nullopt;
        const Rect& panel = Rect::of(object());
        const Area screen = Rect::of(*frame).screenArea();
        const Area window{panel.toLocal(screen.min), panel.toLocal(screen.max)}, all = panel.area();
        const float left = window.min.x - all.min.x, right = all.max.x - window.max.x;
        const float room = std::max(left, right) - 2 * StripGap;
        if (room < NarrowestStrip) return std::nullopt;
        const float side = right >= left ? 1.0f : 0.0f, height = std::min(window.size().y, BesideHeight);
        const Look& full = *template_;
        return Look{{{side, 0.5f}, {side, 0.5f}, {(1 - 2 * side) * StripGap, window.center().y - all.center().y}},
                    {room, height},
                    {0, full.wordsAt.y},
                    {-2 * BesideMargin, full.wordsSize.y}};
    }

    Text& label() const { return *object().getInChildren<Text>(); }

    void read(const std::string& words) {
        startReading(words);
        typewriter_.type(*this, label(), words);
    }

    void proceed() override { btCmdClose ? close() : loadGuide(); }

    void loadGuide() {
        const TalkLine* line = npc->getCurrentTalkLine();
        if (!line) return close();
        GameFunction::inst().run(npc.get(), line->acts);
        if (Exiting) return;
        if (trim(line->say).empty())
            choose(*line, 0);
        else
            read(line->say);
        if (!btCmdClose) advance();
    }

    bool besideTheBox_ = true;      ///< a tap reaches the box's trigger, or else the panel beside it
    std::optional<Look> template_;  ///< where the template puts the box and its words
};

GAME_PANEL(Guide);

}  // namespace

}  // namespace game
