/*
 * Keeps the table of component types by name, and the parts of a component that need the world or
 * its routines.
 */
#include "engine/runtime/component.h"

#include <map>

#include "engine/runtime/world.h"

namespace engine {

namespace {

std::map<std::string, detail::ComponentType, std::less<>>& componentTypes() {
    // Built on first use, so types can register during static initialization in whatever order the
    // files come.
    static std::map<std::string, detail::ComponentType, std::less<>> types;
    return types;
}

}  // namespace

bool detail::registerComponent(std::string_view name, ComponentType type) {
    // A name already taken keeps its first type, and the second is an error.
    if (!componentTypes().emplace(name, type).second)
        throw std::logic_error("two components are named " + std::string(name));
    return true;
}

const detail::ComponentType* detail::findComponentType(std::string_view name) {
    const auto found = componentTypes().find(name);
    return found == componentTypes().end() ? nullptr : &found->second;
}

Component::~Component() = default;

void Component::setEnabled(bool enabled) {
    wanted_ = enabled;
    // Without an object only the wish is stored.
    if (object_) World::get().refresh(*this);
}

void Component::stopRoutines() {
    // The list is emptied first, so a stop that reaches back into it cannot upset the loop.
    for (const auto& run : std::exchange(routines_, {})) RunningRoutine(run).stop();
}

}  // namespace engine
