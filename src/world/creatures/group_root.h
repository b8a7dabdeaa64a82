#pragma once

#include "foundation/prelude.h"

namespace game {

/// An object at the top of the scene under which all of one kind hang. It is made when first needed.
class GroupRoot {
public:
    GroupRoot(const char* name, int siblingIndex) : name_(name), siblingIndex_(siblingIndex) {}

    Ref<Object> get();
    /// Destroys it with what is left below it; the next `get` makes another.
    void release();

private:
    const char* name_;
    int siblingIndex_;
    Ref<Object> object_;
};

}  // namespace game
