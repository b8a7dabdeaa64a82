/*
 * Runs small interface components from the engine's calls for start, enable, frame and layout. The
 * slider's trailing bar and the tab's colours react to onValueChanged listeners that started()
 * adds, so each needs its Slider or Toggle on the same object. The text component searches its
 * laid-out lines for one that wrapped onto a mark, inserts a line break and searches again until
 * no break is found.
 */
#include "ui/framework/widgets.h"

#include "ui/framework/ui_event_listener.h"

namespace game {

ENGINE_COMPONENT(RotationAnimIcon);
ENGINE_COMPONENT(SliderTransition);
ENGINE_COMPONENT(TextEx);
ENGINE_COMPONENT(ImageFull);
ENGINE_COMPONENT(toggle_textcolor);
ENGINE_COMPONENT(UIAlign);
ENGINE_COMPONENT(UIEventListener);

namespace {

bool isMark(char32_t character) {
    constexpr std::u32string_view Marks = U"！？，。《》）：“”‘’、；+-,.";
    return Marks.find(character) != Marks.npos;
}

/// The length of the mark or colour tag that ends a line; 0 for neither.
std::size_t trailerLength(std::u32string_view line) {
    constexpr std::u32string_view Closing = U"</color>", Opening = U"<color=#";
    // 8 characters for the opening and 7 for the digits with their bracket: a tag of 15.
    constexpr std::size_t OpeningLength = Opening.size() + std::u32string_view(U"rrggbb>").size();
    if (line.ends_with(Closing)) return Closing.size();
    if (line.size() >= OpeningLength && line.ends_with(U'>') &&
        line.substr(line.size() - OpeningLength).starts_with(Opening))
        return OpeningLength;
    return !line.empty() && isMark(line.back()) ? 1 : 0;
}

/// Where to break so that the first line that wrapped onto a mark no longer begins with it.
std::optional<std::size_t> findBreak(std::u32string_view text, std::span<const TextLine> lines) {
    // Starts at 1, since the first line has none before it to take a character from.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::size_t previous = lines[i - 1].firstCharacter, first = lines[i].firstCharacter;
        // A line after a written line break did not wrap, so a mark at its start stays.
        if (first >= text.size() || !isMark(text[first]) || text[first - 1] == U'\n') continue;
        std::u32string_view kept = text.substr(previous, first - previous);
        while (const std::size_t length = trailerLength(kept)) kept.remove_suffix(length);
        // With "abc" wrapped before "，d", previous is 0 and kept is "abc", so the result is 2 and
        // "c，d" becomes the next line. At least one character must stay behind, or the break would
        // only push the whole line down.
        if (kept.size() > 1 && kept.back() != U'>') return previous + kept.size() - 1;
    }
    return {};
}

}  // namespace

void RotationAnimIcon::StartLoadingAnimation() {
    // Without this, a second call would leave two routines turning the icon at once.
    stopRoutines();
    start(turn());
}

Routine RotationAnimIcon::turn() {
    for (;;) {
        co_await waitSeconds(rotateInterval);
        object().setLocalEulerAngles(object().localEulerAngles() - Vec3(0, 0, rotateAnglePerStep));
    }
}

void SliderTransition::started() {
    const Rect& fill = Rect::of(*fill_rect_trans);
    fill_rect_trans->setSiblingIndex(fill_rect_trans->parent()->childCount());
    Rect::of(*tween_rect_trans).setAnchors(fill.anchorMin(), fill.anchorMax());
    last_max_x = fill.anchorMax().x;
    object().get<Slider>()->onValueChanged.add(this, [this](float) {
        start_x = last_max_x;
        end_x = Rect::of(*fill_rect_trans).anchorMax().x;
        tm_t = 0;
        tween_flag = true;
    });
}

// At the default speed of 5 a transition takes 0.2 seconds; the listener sets tm_t back to 0 at
// each change.
void SliderTransition::frame() {
    if (!tween_flag) return;
    tm_t += tween_speed * Time::delta();
    if (tm_t >= 1) {
        tween_flag = false;
        last_max_x = end_x;
    }
    Rect::of(*tween_rect_trans).setAnchorMax({mix(start_x, end_x, tm_t), Rect::of(*fill_rect_trans).anchorMax().y});
}

void TextEx::arrange() {
    std::u32string characters = decodeUtf8(text());
    while (const std::optional<std::size_t> place = findBreak(characters, lines())) {
        characters.insert(*place, 1, U'\n');
        setText(encodeUtf8(characters));
    }
    Text::arrange();
}

void ImageFull::started() {
    const Ref<Canvas> canvas = object().getInParents<Canvas>();
    const Vec2 picture = object().get<Image>()->pictureSize();
    if (!canvas || picture.x <= 0 || picture.y <= 0) return;
    const Vec2 ratio = canvas->size() / picture;
    object().get<Image>()->setNativeSize();
    // The larger ratio covers both sides: a 1000x1000 picture on a 1920x1080 canvas gets 1.92, not
    // 1.08, and overhangs in height.
    object().setLocalScale(Vec3(std::max(ratio.x, ratio.y)));
}

void toggle_textcolor::started() {
    const Ref<Toggle> toggle = object().get<Toggle>();
    if (const Ref<Object> parent = object().parent()) toggle->setGroup(parent->get<ToggleGroup>());
    toggle->onValueChanged.add(this, [this](bool on) { showState(on); });
}

void toggle_textcolor::showState(bool on) {
    if (const Ref<Text> label = object().getInChildren<Text>())
        label->setColor(on ? TextColorSelected : TextColorNormal);
    const Ref<Image> face = object().get<Image>();
    if (face && (SpriteSelected || SpriteNormal)) face->setPicture(on ? SpriteSelected : SpriteNormal);
}

// Drops every listener of the toggle, not only the one added in started().
void toggle_textcolor::onRecovery() { object().get<Toggle>()->onValueChanged.clear(); }

}  // namespace game
