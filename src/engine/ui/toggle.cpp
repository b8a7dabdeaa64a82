/*
 * Keeps each toggle's state, the objects that show it and its rivals in step. Setting, clicking,
 * and joining a group while on lead to change(), which switches the rivals off before it shows and
 * reports its own change. A group collects members from those that joined and from its child
 * objects, then keeps those whose own group() answer is this group.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

namespace engine {

ENGINE_COMPONENT(Toggle);
ENGINE_COMPONENT(ToggleGroup);

void Toggle::fields(Fields& f) {
    Control::fields(f);
    ENGINE_FIELDS(f, isOn_, group_, mark_, shows_, hides_);
}

Ref<ToggleGroup> Toggle::group() const {
    const Ref<Object> parent = object().parent();
    return group_ || !parent ? group_ : parent->get<ToggleGroup>();
}

void Toggle::setGroup(Ref<ToggleGroup> group) {
    group_ = group;
    if (!group) return;
    group->join(this);
    if (isOn_) change(true, true);
}

void Toggle::enabled() {
    if (group_) group_->join(this);
    // A reused row may still be on from its last life; the group's present choice stands.
    if (const Ref<ToggleGroup> rivals = group(); rivals && isOn_) {
        // Goes off without a signal if a live rival is already on.
        isOn_ = std::ranges::none_of(rivals->toggles(), [&](Ref<Toggle> other) {
            return other.get() != this && other->isOn_ && other->isLive();
        });
    }
    showState();
}

void Toggle::change(bool on, bool report) {
    const bool changed = std::exchange(isOn_, on) != on;
    if (group_) group_->join(this);
    if (const Ref<ToggleGroup> rivals = group(); rivals && on) {
        // toggles() answers a copy, so joins caused by the rivals' changes do not disturb this
        // loop. It runs even if this toggle was already on, which lets setGroup() switch off the
        // new rivals.
        for (Ref<Toggle> other : rivals->toggles()) {
            if (other && other.get() != this) other->change(false, report && other->object().isActive());
        }
    }
    if (!changed) return;
    showState();
    if (report) onValueChanged(on);
}

void Toggle::showState() {
    auto show = [](Ref<Object> object, bool active) {
        if (object) object->setActive(active);
    };
    show(mark_, isOn_);
    for (Ref<Object> object : hides_) show(object, !isOn_);
    for (Ref<Object> object : shows_) show(object, isOn_);
}

void Toggle::pointerClicked(const PointerEvent&) {
    const Ref<ToggleGroup> rivals = group();
    // Without allowNone, a click on the toggle of a group that is on does nothing.
    if (isInteractable() && !(isOn_ && rivals && !rivals->allowNone)) setOn(!isOn_);
}

void ToggleGroup::join(Ref<Toggle> toggle) {
    if (std::ranges::count(joined_, toggle) > 0) return;
    std::erase_if(joined_, [](Ref<Toggle> member) { return !member; });
    joined_.push_back(toggle);
}

std::vector<Ref<Toggle>> ToggleGroup::toggles() const {
    std::vector<Ref<Toggle>> members = joined_;
    for (Object* child : object().childrenView()) {
        const Ref<Toggle> toggle = child->get<Toggle>();
        if (toggle && std::ranges::count(joined_, toggle) == 0) members.push_back(toggle);
    }
    // joined_ may still hold toggles that have since moved to another group or gone; both are
    // dropped here.
    std::erase_if(members, [&](Ref<Toggle> member) { return !member || member->group().get() != this; });
    return members;
}

Ref<Toggle> ToggleGroup::selected() const {
    for (Ref<Toggle> toggle : toggles()) {
        if (toggle->isOn() && toggle->object().isActive()) return toggle;
    }
    return {};
}

}  // namespace engine
