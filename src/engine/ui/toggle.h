#pragma once

#include <vector>

#include "engine/ui/button.h"

namespace engine {

class ToggleGroup;

/// A check box, a tab or a selectable row.
class Toggle : public Control {
public:
    bool isOn() const { return isOn_; }
    /// Reports a change. The toggle of its group that goes off reports first.
    void setOn(bool on) { change(on, true); }
    void setOnSilently(bool on) { change(on, false); }

    /// The group it was given, or else the one on its parent object.
    Ref<ToggleGroup> group() const;
    void setGroup(Ref<ToggleGroup> group);

    Signal<bool> onValueChanged;

    void fields(Fields& fields) override;
    void enabled() override;
    void pointerClicked(const PointerEvent&) override;

private:
    void change(bool on, bool report);
    void showState();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<Object> mark_;                ///< its own sign of being on
    std::vector<Ref<Object>> shows_;  ///< active exactly while it is on
    std::vector<Ref<Object>> hides_;  ///< active exactly while it is off
};

/// Keeps at most one of its toggles on.
class ToggleGroup final : public Component {
public:
    /// Whether a tap on the toggle that is on switches it off. Code always may.
    bool allowNone = false;

    std::vector<Ref<Toggle>> toggles() const;
    /// The active toggle that is on, or empty.
    Ref<Toggle> selected() const;

    void fields(Fields& f) override { ENGINE_FIELDS(f, allowNone); }

private:
    friend class Toggle;
    void join(Ref<Toggle> toggle);

    std::vector<Ref<Toggle>> joined_;
};

}  // namespace engine
