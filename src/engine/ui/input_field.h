#pragma once

#include <string>

#include "engine/runtime/input.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace engine {

/// One line of text that the player types. A tap gives it the focus; a press elsewhere, or Enter, takes it.
class InputField : public Control {
public:
    /// The field that typing goes to, or empty.
    static Ref<InputField> focused();

    std::string text() const { return text_; }
    void setText(std::string_view text);
    void focus();
    void unfocus();

    /// In characters; 0 for none.
    int limit = 0;

    Signal<const std::string&> onValueChanged;
    /// Enter was pressed.
    Signal<const std::string&> onSubmit;
    /// The focus went, by Enter or by a press elsewhere.
    Signal<const std::string&> onEndEdit;

    void type(std::string_view text);
    void press(EditKey key);

    void fields(Fields& fields) override;
    void enabled() override { refresh(); }
    void disabled() override;
    void draw(Painter& painter) override;
    void pointerClicked(const PointerEvent& event) override;

private:
    void change(std::u32string characters, int caret);
    void refresh();

    std::string text_;
    int caret_ = 0;
    double lastEdit_ = 0;
    Ref<Text> label_;
    Ref<Object> placeholder_;  ///< shown while the text is empty
};

}  // namespace engine
