#include <algorithm>
#include <limits>

#include "core/config/rows.h"
#include "core/script/game_function.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "foundation/audio/audio_manage.h"
#include "foundation/pool/go_pool.h"
#include "ui/framework/sprite_pool.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/talk_panel.h"

namespace game {

namespace {

constexpr int FramesPerCharacter = 1;
constexpr int KeptEntries = 30;
constexpr std::string_view PlayerMarker = "p:";
/// A question's answers keep their room under it as its words start to type, but show only once the words are whole,
/// and take a tap only once they have been shown whole for a reader's time, so that the taps that moved the talk on
/// answer nothing unread, however slowly the frames type. Until then they are drawn faint and let taps through to the
/// talk.
constexpr float UnreadAlpha = 0.4f;
/// Canvas units between a finger's last tap and the answers that rise clear of it.
constexpr float FingerRoom = 48;

bool isPlayers(std::string_view say) {
    return say.size() > PlayerMarker.size() && toLower(say.substr(0, PlayerMarker.size())) == PlayerMarker;
}

/// One of the variants, without the player's marker and with its escapes replaced.
std::string wordsOf(std::string_view say) {
    const std::vector<std::string> variants = split(trim(say), '\n');
    std::string_view words = variants[variants.size() > 1 ? Random::range(0, static_cast<int>(variants.size())) : 0];
    if (isPlayers(say) && isPlayers(words)) words.remove_prefix(PlayerMarker.size());
    return replaceAll(replaceAll(trim(words), "\\t", "\t"), "\\", "\n");
}

/// A conversation with the character of its argument, as a growing list of lines and choices.
class PanelNPCTalk final : public TalkPanel {
public:
    PanelNPCTalk() : TalkPanel(FramesPerCharacter) {}

    void onEnter() override {
        UIPanelBase::onEnter();
        beginTalk(m_param.intAt(0));
        m_msglv = child("msg_lv");
        UIHelper::clearRows(*m_msglv);
        m_curSelect = {};
        given_ = {};
        if (!npc || !npc->info()) return close();
        setText("window_title", npc->info()->name);
        listen({GameMessage::EventNpcTalkPushLine});
        pushLine();
    }

    /// Keeps the newest words and the answers under them in view while they type, and otherwise leaves the list to
    /// the player's finger.
    void onUpdate() override {
        if (std::exchange(growing_, typewriter_.isTyping())) m_msglv->getInParents<ScrollView>()->scrollToBottom();
        setShown("txt_more", !growing_ && !m_curSelect);
        if (!m_curSelect || answersOffered_) return;
        tickReading();
        if (growing_) return;
        // They come where they stay: a finger that aims at faint answers must find them there once they light up.
        if (!answersShown_) riseClearOfTheLastTap();
        showAnswers(isRead() ? Answers::offered : Answers::faint);
    }

    void onGameMessage(int id, const EventData& data) override {
        if (id != GameMessage::EventNpcTalkPushLine) return TalkPanel::onGameMessage(id, data);
        pushLine();
        btCmdGo = true;
    }

    void onButtonClick(Object& button) override {
        if (button.name() == "btn_return") close();
    }

    /// What the talk gives or takes stays in it, between the words that did it and those that follow.
    void keepCount(const std::string& line, const std::string& replaced) override {
        if (Exiting || !m_msglv) return;
        const bool grows = given_ && !replaced.empty() && m_msglv->child(m_msglv->childCount() - 1) == given_ &&
                           UIHelper::child<Text>(*given_, "text_msg").text() == replaced;
        if (!grows) {
            dropOldest();
            given_ = UIHelper::addRow(*m_msglv, "ui/panelNPCTalk-LineGiven.prefab");
        }
        UIHelper::setText(*given_, "text_msg", line);
        updateLayout();
        m_msglv->getInParents<ScrollView>()->scrollToBottom();
    }

private:
    void proceed() override {
        const TalkLine* line = npc->getCurrentTalkLine();
        if (m_curSelect || !line) return;
        btCmdGo = false;
        GameFunction::inst().run(npc.get(), line->acts);
        if (npc->CurrentTalkLine == line->id) advance();
        if (btCmdClose) return close();
        if (!btCmdGo && !Exiting) pushLine();
    }

    void pushLine() {
        const TalkLine* line = npc->getCurrentTalkLine();
        if (!line) return;
        typewriter_.finish();
        removeChoices();
        if (trim(line->say).empty()) {
            start(chooseUnasked());
            return;
        }
        dropOldest();
        const std::string words = addSpeech(line->say);
        addChoices(words);
        growing_ = true;
    }

    void dropOldest() {
        if (m_msglv->childCount() > KeptEntries) GOPool::inst().Destroy(m_msglv->child(0));
    }

    /// Returns the words shown.
    std::string addSpeech(const std::string& say) {
        const bool own = isPlayers(say);
        Object& row =
            UIHelper::addRow(*m_msglv, own ? "ui/panelNPCTalk-LineSelf.prefab" : "ui/panelNPCTalk-LineOther.prefab");
        UIHelper::child<Image>(row, "headimg")
            .setPicture(SpritePool::GetSprite(own ? "images/player.png" : npc->info()->getHeadImg()));
        if (!own) UIHelper::setText(row, "text_name", npc->info()->name);
        std::string words = wordsOf(say);
        typewriter_.type(*this, UIHelper::child<Text>(row, "text_msg"), words);
        AudioManage::playAudioEffect("talk");
        return words;
    }

    /// The current line's answers, under its words as soon as they start to type, offered once they can be read. A line
    /// being answered is the current one until an answer moves the talk on.
    void addChoices(std::string_view words) {
        const TalkLine* current = npc->getCurrentTalkLine();
        if (!current || current->buttons.empty()) return;
        const TalkLine& line = *current;
        m_curSelect = UIHelper::addRow(*m_msglv, "ui/panelNPCTalk-select.prefab");
        UIHelper::child(*m_curSelect, "room_below").setActive(false);
        startReading(words);
        showAnswers(Answers::unseen);
        const auto buttons = m_curSelect->getAllInChildren<Button>(Inactive::Include);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            Object& button = buttons[i]->object();
            button.parent()->setActive(i < line.buttons.size());
            if (i >= line.buttons.size()) continue;
            UIHelper::setText(button, "label", line.buttons[i].title);
            onTap(button, [this, i] { answer(i); });
        }
    }

    enum class Answers { unseen, faint, offered };

    void showAnswers(Answers shown) {
        answersShown_ = shown != Answers::unseen;
        answersOffered_ = shown == Answers::offered;
        Ref<CanvasGroup> group = m_curSelect->get<CanvasGroup>();
        if (!group) group = m_curSelect->add<CanvasGroup>();
        group->setAlpha(shown == Answers::offered ? 1 : shown == Answers::faint ? UnreadAlpha : 0);
        group->blocks = answersOffered_;
    }

    /// The taps that moved the talk on may have landed where its answers come, or a finger's width from them, and a
    /// tapper who goes on tapping there would answer unread. So as they first show, answers near the last tap rise
    /// clear above it, as far as their question stays in view.
    void riseClearOfTheLastTap() {
        if (!lastTap_) return;
        updateLayout();
        const float scale = object().getInParents<Canvas>()->scaleFactor();
        float lowest = std::numeric_limits<float>::max();
        bool under = false;
        for (const Ref<Button> button : m_curSelect->getAllInChildren<Button>()) {
            const Area area = Rect::of(button->object()).screenArea();
            lowest = std::min(lowest, area.min.y);
            under = under || area.grown(FingerRoom * scale).contains(*lastTap_);
        }
        const int entries = m_msglv->childCount();
        if (!under || entries < 2) return;
        const Area view = Rect::of(*m_msglv->parent()).screenArea();
        const Area question = Rect::of(*m_msglv->child(entries - 2)).screenArea();
        const float lift = std::min(lastTap_->y + FingerRoom * scale - lowest, view.max.y - question.max.y);
        if (lift <= 0) return;
        // The list shows its bottom once it is taller than its view: room under the answers lifts them once it is.
        const float shortBy = std::max(0.0f, view.size().y - Rect::of(*m_msglv).screenArea().size().y);
        Object& room = UIHelper::child(*m_curSelect, "room_below");
        room.setActive(true);
        Rect::of(room).setSize({Rect::of(room).size().x, (lift + shortBy) / scale});
        updateLayout();
        m_msglv->getInParents<ScrollView>()->scrollToBottom();
    }

    void removeChoices() {
        if (m_curSelect) GOPool::inst().Destroy(std::exchange(m_curSelect, {}));
    }

    /// A line without words is a branch: its first button decides.
    Routine chooseUnasked() {
        co_await nextFrame();
        onSelectBtn(0);
    }

    /// The answer that the player tapped stays in the talk as his own words, so that what follows replies to it.
    void answer(std::size_t button) {
        const TalkLine* line = npc->getCurrentTalkLine();
        if (line && button < line->buttons.size() && !trim(line->buttons[button].title).empty()) {
            removeChoices();
            dropOldest();
            addSpeech(std::string(PlayerMarker) + line->buttons[button].title);
        }
        onSelectBtn(button);
    }

    void onSelectBtn(std::size_t button) {
        removeChoices();
        if (const TalkLine* line = npc->getCurrentTalkLine()) choose(*line, button);
    }

    Ref<Object> m_msglv, m_curSelect;
    Ref<Object> given_;    ///< the line of what the talk gave last
    bool btCmdGo = false;  ///< a script has shown a line during this tap
    bool growing_ = false;
    bool answersShown_ = false;    ///< the answers are drawn, faint or not
    bool answersOffered_ = false;  ///< the answers shown take taps
};

GAME_PANEL(NPCTalk);

}  // namespace

}  // namespace game
