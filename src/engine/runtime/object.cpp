/*
 * Keeps the tree of objects, passes hook calls to components and works out world poses. The local
 * pose is what an object stores; the world pose is a cache that `invalidatePose` marks stale
 * through the subtree and `refreshPose` fills on the next read. The setters of world position and
 * rotation convert to the parent's space and go through the local setters, which do the marking.
 * Roots have no parent, so `siblings` answers the world's list for them.
 */
#include "engine/runtime/object.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/runtime/world.h"

namespace engine {

namespace {

/// A scale of zero has no inverse; what it flattened maps back to zero.
Vec3 unscaled(Vec3 v, Vec3 scale) {
    for (int i = 0; i < 3; ++i) v[i] = scale[i] == 0 ? 0 : v[i] / scale[i];
    return v;
}

}  // namespace

Ref<Object> Object::create(std::string name, Ref<Object> parent) {
    Object& object = World::createDormant(std::move(name), parent.get());
    World::get().refreshActivity(object);
    return object;
}

void Object::setLayer(int layer) {
    if (std::exchange(layer_, layer & 31) != layer_) notify(&Component::rearranged);
}

void Object::setActive(bool active) {
    if (std::exchange(activeSelf_, active) == active) return;
    if (parent_) parent_->notify(&Component::childrenChanged);
    World::get().refreshActivity(*this);
}

void Object::attach(std::unique_ptr<Component> component, std::uint8_t hooks) {
    component->object_ = this;
    component->hooks_ = hooks;
    // The component is in the list with its object and hooks set before this call, since `created`
    // may run inside it and use them.
    World::get().refresh(*components_.emplace_back(std::move(component)));
}

void Object::notify(void (Component::*hook)()) {
    // By index, since a hook may add a component.
    for (std::size_t i = 0, count = components_.size(); i < count; ++i) {
        // A hook that adds a component may move the pointers in the list, but not the component
        // referred to here. The count was read before the loop, so the added one is not called.
        Component& component = *components_[i];
        if (component.created_ && !component.destroyed_) (component.*hook)();
    }
}

void Object::sendMessage(std::string_view method, const std::string& text) {
    // `active_` is read again each round, so a message that deactivates the object keeps the
    // remaining components from getting it.
    for (std::size_t i = 0, count = components_.size(); i < count && active_; ++i) {
        guarded([&] { components_[i]->message(method, text); });
    }
}

// The tree

std::vector<Object*>& Object::siblings() const { return parent_ ? parent_->children_ : World::get().roots; }

void Object::link(Object* parent) {
    parent_ = parent;
    // Only a root's flag counts, so an object that becomes a root again has to be kept anew.
    kept_ = false;
    siblings().push_back(this);
    if (parent_) parent_->notify(&Component::childrenChanged);
}

void Object::unlink() {
    std::vector<Object*>& list = siblings();
    // Searches from the back, where `link` puts new entries. The base of a reverse iterator lies
    // one past its element, hence the - 1.
    list.erase(std::find(list.rbegin(), list.rend(), this).base() - 1);
    if (parent_) parent_->notify(&Component::childrenChanged);
}

Ref<Object> Object::root() { return parent_ ? parent_->root() : this; }

void Object::setParent(Ref<Object> parent, Keep keep) {
    if (parent.get() == parent_) return;
    if (parent && parent->isInside(this)) throw std::logic_error("\"" + name_ + "\" cannot be its own ancestor");

    // Read before the tree changes, because a stale pose is computed through the current parent.
    const Vec3 oldPosition = position(), oldScale = worldScale();
    const Quat oldRotation = rotation();
    // `unlink` finds its list through the old `parent_`, which `link` then overwrites.
    unlink();
    link(parent.get());
    invalidatePose();
    if (keep == Keep::WorldPose) {
        setPosition(oldPosition);
        setRotation(oldRotation);
        // A world scale of 6 under a parent of world scale 2 becomes a local 3. An axis that the
        // parent flattens to 0 gets 0.
        setLocalScale(parent_ ? unscaled(oldScale, parent_->worldScale()) : oldScale);
    }
    notify(&Component::rearranged);
    World::get().refreshActivity(*this);
}

bool Object::isInside(Ref<Object> ancestor) const {
    return this == ancestor.get() || (parent_ && parent_->isInside(ancestor));
}

Ref<Object> Object::child(int index) const { return index >= 0 && index < childCount() ? children_[index] : nullptr; }

int Object::siblingIndex() const { return static_cast<int>(std::ranges::find(siblings(), this) - siblings().begin()); }

void Object::setSiblingIndex(int index) {
    std::vector<Object*>& list = siblings();
    const int from = siblingIndex(), to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    list.erase(list.begin() + from);
    // The index counts after the removal: moving a in a, b, c, d to 2 leaves b, c, d and then
    // gives b, c, a, d.
    list.insert(list.begin() + to, this);
    if (parent_) parent_->notify(&Component::childrenChanged);
}

Ref<Object> Object::find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (Object* child : children_) {
        if (child->name_ != path.substr(0, slash)) continue;
        if (slash == path.npos) return child;
        // Siblings may share a name, so when the rest of the path fails below one, the next is
        // tried.
        if (Ref<Object> found = child->find(path.substr(slash + 1))) return found;
    }
    return {};
}

Ref<Object> Object::findDeep(std::string_view name) {
    if (name_ == name) return this;
    for (Object* child : children_) {
        if (Ref<Object> found = child->findDeep(name)) return found;
    }
    return {};
}

std::string Object::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

// The pose. Whatever lies below a stale object is stale too, so marking stops at the first that already is.

void Object::invalidatePose() {
    if (std::exchange(stale_, true)) return;
    for (Object* child : children_) child->invalidatePose();
    notify(&Component::moved);
}

void Object::refreshPose() const {
    const glm::mat3 axes = glm::mat3_cast(localRotation_);
    worldMatrix_ = Mat4(Vec4(axes[0] * localScale_.x, 0), Vec4(axes[1] * localScale_.y, 0),
                        Vec4(axes[2] * localScale_.z, 0), Vec4(localPosition_, 1));
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
    if (parent_) {
        // This call refreshes a stale parent, so the parent's rotation and scale can be read
        // directly below. With a parent at x = 10 and scale 2, both unrotated, a local x of 3
        // lands at 10 + 2 * 3 = 16.
        worldMatrix_ = parent_->worldMatrix() * worldMatrix_;
        worldRotation_ = parent_->worldRotation_ * worldRotation_;
        worldScale_ *= parent_->worldScale_;
    }
    stale_ = false;
}

void Object::setLocalPosition(Vec3 position) {
    if (std::exchange(localPosition_, position) != position) invalidatePose();
}

void Object::setLocalRotation(Quat rotation) {
    // Turns that are multiplied frame after frame drift off length 1, which would show as a scale.
    if (std::abs(glm::dot(rotation, rotation) - 1) > 1e-5f) rotation = glm::normalize(rotation);
    if (std::exchange(localRotation_, rotation) != rotation) invalidatePose();
}

void Object::setLocalScale(Vec3 scale) {
    if (std::exchange(localScale_, scale) != scale) invalidatePose();
}

void Object::setPosition(Vec3 position) { setLocalPosition(parent_ ? parent_->toLocal(position) : position); }

Quat Object::rotation() const {
    if (stale_) refreshPose();
    return worldRotation_;
}

// The conjugate undoes the parent's turn, as it equals the inverse for a quaternion of length 1.
void Object::setRotation(Quat rotation) {
    setLocalRotation(parent_ ? glm::conjugate(parent_->rotation()) * rotation : rotation);
}

Vec3 Object::worldScale() const {
    if (stale_) refreshPose();
    return worldScale_;
}

void Object::lookAt(Vec3 point, Vec3 up) {
    const Vec3 direction = normalized(point - position());
    if (direction != Vec3(0)) setRotation(lookRotation(direction, up));
}

// Undoes move, turn and scale level by level from the root down, without inverting a matrix, so a
// zero scale does no harm. For position 10 and scale 2, a world x of 16 gives (16 - 10) / 2 = 3.
Vec3 Object::toLocal(Vec3 worldPoint) const {
    const Vec3 inParent = parent_ ? parent_->toLocal(worldPoint) : worldPoint;
    return unscaled(glm::conjugate(localRotation_) * (inParent - localPosition_), localScale_);
}

}  // namespace engine
