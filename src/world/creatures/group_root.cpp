/*
 * Makes a named root on demand, and again when the held one is gone or doomed.
 */
#include "world/creatures/group_root.h"

namespace game {

Ref<Object> GroupRoot::get() {
    if (!object_ || object_->isDoomed()) {
        object_ = Object::create(name_);
        object_->setSiblingIndex(siblingIndex_);
    }
    return object_;
}

void GroupRoot::release() { destroy(std::exchange(object_, {})); }

}  // namespace game
