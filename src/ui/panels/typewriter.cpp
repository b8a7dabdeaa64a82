#include "ui/panels/typewriter.h"

namespace game {

namespace {

/// Where the character at `from` ends. A style tag is taken whole, or half of it would be seen.
std::size_t endOfCharacter(std::u32string_view text, std::size_t from) {
    const std::size_t tagEnd = text[from] == U'<' ? text.find(U'>', from) : text.npos;
    return (tagEnd == text.npos ? from : tagEnd) + 1;
}

}  // namespace

void Typewriter::type(Component& owner, Text& label, std::string text) {
    finish();
    label_ = label;
    text_ = std::move(text);
    // Laid out whole from the first character, so that a word does not jump to the next line as it is typed.
    label.setText(text_);
    label.showFirst(0);
    running_ = owner.start(run());
}

void Typewriter::finish() {
    running_.stop();
    if (const Ref<Text> label = std::exchange(label_, {})) label->setText(text_);
}

Routine Typewriter::run() {
    const std::u32string characters = decodeUtf8(text_);
    for (std::size_t shown = 0; shown < characters.size();) {
        for (int frame = 1; frame < framesPerCharacter_; ++frame) co_await nextFrame();
        shown = endOfCharacter(characters, shown);
        label_->showFirst(int(shown));
        co_await nextFrame();
    }
    label_ = {};
}

}  // namespace game
