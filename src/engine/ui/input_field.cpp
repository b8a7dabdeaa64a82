/*
 * Edits one line of text at a caret and signals the changes. Edits decode the UTF-8 text, alter
 * the copy and end in `change`, which clamps the caret, stores the text and has `refresh` update
 * label and placeholder; so caret and limit count characters, not bytes. One file-wide reference
 * names the focused field, so two fields never hold the focus at once, and `draw` paints the caret
 * for that field alone.
 */
#include "engine/ui/input_field.h"

#include <algorithm>

#include "engine/runtime/frame_loop.h"
#include "engine/ui/painter.h"

namespace engine {

ENGINE_COMPONENT(InputField);

namespace {

constexpr float CaretWidth = 3;
Ref<InputField> focusedField;

}  // namespace

Ref<InputField> InputField::focused() { return focusedField; }

void InputField::fields(Fields& f) {
    Control::fields(f);
    ENGINE_FIELDS(f, text_, limit, label_, placeholder_);
}

void InputField::focus() {
    if (!isLive() || focusedField.get() == this) return;
    // The old field ends its edit first, so its `onEndEdit` runs before this field holds the
    // focus.
    if (focusedField) focusedField->unfocus();
    focusedField = this;
    caret_ = characterCount(text_);
    refresh();
}

void InputField::unfocus() {
    if (focusedField.get() != this) return;
    // Cleared before the signal, so a handler that calls `unfocus` again returns at once.
    focusedField = nullptr;
    onEndEdit(text());
}

void InputField::disabled() {
    // Drops the focus without sending `onEndEdit`.
    if (focusedField.get() == this) focusedField = nullptr;
}

void InputField::pointerClicked(const PointerEvent& event) {
    if (!isInteractable()) return;
    focus();
    if (!label_) return;
    const float x = label_->rect().toLocal(event.position).x;
    const int count = characterCount(text_);
    caret_ = 0;
    // Steps over a character when the click lies right of its middle. With edges at 10 and 20, a
    // click at 16 passes it (30 < 32), one at 14 does not.
    while (caret_ < count && label_->characterPosition(caret_).x + label_->characterPosition(caret_ + 1).x < 2 * x)
        ++caret_;
    refresh();
}

void InputField::setText(std::string_view text) {
    std::u32string characters = decodeUtf8(text);
    if (limit > 0 && std::ssize(characters) > limit) characters.resize(limit);
    change(characters, static_cast<int>(characters.size()));
}

void InputField::type(std::string_view text) {
    std::u32string characters = decodeUtf8(text_);
    int caret = caret_;
    for (char32_t typed : decodeUtf8(text)) {
        // Control characters such as line breaks are dropped, and the caret moves only past what
        // was inserted.
        if (typed >= ' ' && (limit <= 0 || std::ssize(characters) < limit)) characters.insert(caret++, 1, typed);
    }
    change(characters, caret);
}

void InputField::press(EditKey key) {
    std::u32string characters = decodeUtf8(text_);
    int caret = caret_;
    // Left and Right may step out of range here, since `change` clamps the caret.
    switch (key) {
        case EditKey::Backspace:
            if (caret > 0) characters.erase(--caret, 1);
            break;
        case EditKey::Delete: characters.erase(caret, 1); break;
        case EditKey::Left: --caret; break;
        case EditKey::Right: ++caret; break;
        case EditKey::Home: caret = 0; break;
        case EditKey::End: caret = static_cast<int>(characters.size()); break;
        // A focused field sends `onEndEdit` before `onSubmit`.
        case EditKey::Enter: unfocus(); return onSubmit(text());
    }
    change(characters, caret);
}

void InputField::change(std::u32string characters, int caret) {
    caret_ = std::clamp(caret, 0, static_cast<int>(characters.size()));
    const std::string before = std::exchange(text_, encodeUtf8(characters));
    refresh();
    // Moving the caret or setting an equal text signals nothing.
    if (text_ != before) onValueChanged(text());
}

void InputField::refresh() {
    lastEdit_ = Time::realNow();
    if (placeholder_) placeholder_->setActive(text_.empty());
    if (!label_) return;
    label_->setRich(false);
    label_->setText(text_);

    // A text longer than the field slides so that the caret stays in view.
    Rect& label = label_->rect();
    // With the caret at 250 and the label's right edge at 200, 53 units are hidden and the label
    // moves to -53. A negative value brings it back to 0.
    const float hidden = label_->characterPosition(caret_).x + CaretWidth - label.area().max.x;
    label.setAnchoredPosition({-std::max(hidden, 0.0f), label.anchoredPosition().y});
}

void InputField::draw(Painter& painter) {
    // Visible for the first 0.6 of each second since the last refresh, so it shows steadily during
    // typing.
    if (focusedField.get() != this || !label_ || std::fmod(Time::realNow() - lastEdit_, 1.0) > 0.6) return;
    const Vec2 middle = rect().toLocal(label_->rect().toScreen(label_->characterPosition(caret_)));
    const float reach = label_->fontSize() * 0.6f;
    painter.box({middle - Vec2(0, reach), middle + Vec2(CaretWidth, reach)}, label_->color());
}

}  // namespace engine
