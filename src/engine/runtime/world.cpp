/*
 * Takes objects and components through their life, from creation to the freeing of their memory. A
 * change of activity is first marked through the tree; then `refresh` brings each affected
 * component up to date and enlists the live ones, at first for starting and later in the lists
 * that the frame's phases run. `doom` only queues, and `destroyDoomed` makes the last callbacks
 * and frees. Since callbacks may come back into this code, flags are set before a callback and
 * read again after it.
 */
#include "engine/runtime/world.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/runtime/frame_loop.h"

namespace engine {

World& World::get() {
    static World& instance = *new World;
    return instance;
}

Object& World::createDormant(std::string name, Object* parent) {
    auto* object = new Object(std::move(name));
    object->link(parent);
    return *object;
}

void World::free(Object& object) {
    while (!object.children_.empty()) free(*object.children_.back());
    while (!object.components_.empty()) {
        const std::unique_ptr<Component> last = std::move(object.components_.back());
        object.components_.pop_back();
    }
    object.unlink();
    delete &object;
}

// Stops where nothing changed, since a child's activity follows from its parent's and its own
// switch. Parents land in `affected` before their children.
void World::markActivity(Object& object, std::vector<Component*>& affected) {
    const bool active = object.activeSelf_ && (!object.parent_ || object.parent_->active_);
    if (active == object.active_) return;
    object.active_ = active;
    for (const auto& component : object.components_) affected.push_back(component.get());
    for (Object* child : object.children_) markActivity(*child, affected);
}

void World::refreshActivity(std::span<Object* const> trees) {
    std::vector<Component*> affected;
    for (Object* tree : trees) markActivity(*tree, affected);
    for (Component* component : affected) refresh(*component);
}

// Each step looks at the switches afresh, since any callback may flip them and get here first.
void World::refresh(Component& component) {
    auto active = [&] { return component.object_->active_ && !component.destroyed_; };
    // Clearing `wanted_` alone does not stop the routines; an inactive object or destruction does.
    if (!active()) component.stopRoutines();
    if (active() && !std::exchange(component.created_, true)) guarded([&] { component.created(); });

    const bool live = active() && component.wanted_;
    // The new state is stored before the callback, so a nested call from within it compares
    // against the current state and does not announce the same change again.
    if (std::exchange(component.live_, live) == live) return;
    if (live) enlist(component);
    guarded([&] { live ? component.enabled() : component.disabled(); });
}

void World::enlist(Component& component) {
    if (component.hooks_ == 0) return;
    if (!component.started_) return starting_.push_back(&component);
    for (HookList* list : {&physicsStep_, &frame_, &afterFrame_}) {
        if (!(component.hooks_ & list->flag) || (component.listed_ & list->flag)) continue;
        // The bit keeps a component to one entry per list, even when it is switched off and on
        // before `run` drops the old entry.
        component.listed_ |= list->flag;
        list->components.push_back(&component);
    }
}

void World::runStarts() {
    // Indexed, since a callback may add components, which are then started in this same pass. One
    // that is not live is dropped here, and `refresh` enlists it again when it comes alive.
    for (std::size_t i = 0; i < starting_.size(); ++i) {
        Component* component = starting_[i].get();
        if (!component || !component->live_ || std::exchange(component->started_, true)) continue;
        enlist(*component);
        guarded([&] { component->started(); });
    }
    starting_.clear();
}

void World::run(HookList& list) {
    bool anyLeft = false;
    // The count is fixed first, so a component enlisted by a hook waits for the next run.
    for (std::size_t i = 0, count = list.components.size(); i < count; ++i) {
        Component* component = list.components[i].get();
        if (component && component->live_) {
            guarded([&] { (component->*list.hook)(); });
        } else {
            anyLeft = true;
        }
    }
    if (!anyLeft) return;
    std::erase_if(list.components, [&](Ref<Component> component) {
        // Checked again, since a later hook may have revived the component. Its bit is still set,
        // so it has to keep its entry.
        if (component && component->live_) return false;
        if (component) component->listed_ &= ~list.flag;
        return true;
    });
}

void World::collect(const Object& object, std::vector<Component*>& components) {
    for (const auto& component : object.components_) {
        if (!component->destroyed_) components.push_back(component.get());
    }
    for (const Object* child : object.children_) collect(*child, components);
}

void World::broadcast(const std::function<void(Component&)>& call) {
    std::vector<Component*> components;
    for (const Object* root : roots) collect(*root, components);
    for (Component* component : components) {
        if (component->live_) guarded([&] { call(*component); });
    }
}

void World::doom(Ref<Entity> target) {
    if (Ref<Object> object = target.as<Object>()) object->doomed_ = true;
    if (target) doomed_.push_back(target);
}

void World::doomLater(Ref<Entity> target, float seconds) { delayed_.push_back({target, Time::preciseNow() + seconds}); }

void World::destroyDoomed() {
    std::erase_if(delayed_, [&](const Delayed& delayed) {
        const bool due = !delayed.target || Time::preciseNow() >= delayed.time;
        if (due) doom(delayed.target);
        return due;
    });
    // The list may grow as callbacks doom more, and those go in the same pass. A target doomed
    // twice is gone by its second turn, when neither cast finds it.
    for (std::size_t i = 0; i < doomed_.size(); ++i) {
        if (Ref<Object> object = doomed_[i].as<Object>()) {
            destroyNow(*object);
        } else if (Ref<Component> component = doomed_[i].as<Component>()) {
            destroyNow(*component);
        }
    }
    doomed_.clear();
}

void World::finish(Component& component) {
    // Set first, so that `refresh` takes the component for inactive, stops its routines and calls
    // `disabled` if it was live. `destroyed` follows only if `created` was called.
    component.destroyed_ = true;
    refresh(component);
    if (component.created_) guarded([&] { component.destroyed(); });
}

void World::destroyNow(Object& object) {
    object.setActive(false);
    // A callback may add to the tree that is going, or rescue a part of it.
    for (;;) {
        std::vector<Component*> components;
        collect(object, components);
        if (components.empty()) break;
        for (Component* component : components) {
            if (component->object_->isInside(object)) finish(*component);
        }
    }
    free(object);
}

void World::destroyNow(Component& component) {
    finish(component);
    auto& components = component.object_->components_;
    // Looked up after the callbacks, which may have changed the list. Moving the component out
    // delays its destructor until the list is whole again.
    const auto place = std::ranges::find(components, &component, &std::unique_ptr<Component>::get);
    const std::unique_ptr<Component> removed = std::move(*place);
    components.erase(place);
}

void destroy(Ref<Entity> target) { World::get().doom(target); }
void destroyAfter(Ref<Entity> target, float seconds) { World::get().doomLater(target, seconds); }

}  // namespace engine
