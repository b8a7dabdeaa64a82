#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/runtime/component.h"
#include "engine/runtime/layers.h"
#include "engine/runtime/ref.h"

namespace engine {

/// Whether a search also looks at objects that are not active in the scene.
enum class Inactive { Skip, Include };
/// Which pose an object keeps when it gets another parent.
enum class Keep { WorldPose, LocalPose };

/// A named node of the scene's tree, with a pose and components. The engine owns it; see `destroy`.
class Object final : public Entity {
public:
    /// An active object at the origin of its parent, or of the scene.
    static Ref<Object> create(std::string name = "", Ref<Object> parent = {});

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void setLayer(int layer);

    /// The object's own switch.
    bool isActiveSelf() const { return activeSelf_; }
    /// Its own switch and those of all its ancestors are on.
    bool isActive() const { return active_; }
    void setActive(bool active);

    // The tree.

    Ref<Object> parent() const { return parent_; }
    Ref<Object> root();
    /// An empty parent makes it a root of the active scene. The object becomes the last child. Throws when it would be
    /// its own ancestor.
    void setParent(Ref<Object> parent, Keep keep = Keep::WorldPose);
    /// True also for the object itself.
    bool isInside(Ref<Object> ancestor) const;
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Empty when there is no such child.
    Ref<Object> child(int index) const;
    /// A copy, so the tree may change while it is walked.
    std::vector<Ref<Object>> children() const { return {children_.begin(), children_.end()}; }
    /// No copy: only for walks that leave the tree as it is.
    std::span<Object* const> childrenView() const { return children_; }
    int siblingIndex() const;
    /// Clamped to the indexes there are.
    void setSiblingIndex(int index);
    /// A direct child by name, or a deeper one by a path such as "body/arm". Finds inactive objects too.
    Ref<Object> find(std::string_view path) const;
    /// The first object of that name at any depth, itself first, then depth first. Finds inactive objects too.
    Ref<Object> findDeep(std::string_view name);
    /// The names from the root down, joined by "/".
    std::string path() const;

    // The pose in the parent's space.

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 position);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat rotation);
    Vec3 localEulerAngles() const { return toEuler(localRotation_); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(fromEuler(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 scale);

    // The pose in the world.

    Vec3 position() const { return Vec3(worldMatrix()[3]); }
    void setPosition(Vec3 position);
    Quat rotation() const;
    void setRotation(Quat rotation);
    Vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(Vec3 degrees) { setRotation(fromEuler(degrees)); }
    /// The product of the local scales from the root down.
    Vec3 worldScale() const;
    Vec3 forward() const { return rotation() * Forward; }
    Vec3 right() const { return rotation() * Right; }
    Vec3 up() const { return rotation() * Up; }
    void lookAt(Vec3 point, Vec3 up = Up);
    const Mat4& worldMatrix() const {
        if (stale_) refreshPose();
        return worldMatrix_;
    }
    Vec3 toWorld(Vec3 localPoint) const { return Vec3(worldMatrix() * Vec4(localPoint, 1)); }
    Vec3 toLocal(Vec3 worldPoint) const;

    // Components. T may be a base class.

    template <class T, class... Arguments>
    Ref<T> add(Arguments&&... arguments) {
        auto component = std::make_unique<T>(std::forward<Arguments>(arguments)...);
        Ref<T> added = component.get();
        attach(std::move(component), detail::hooksOf<T>);
        return added;
    }
    /// The first component of that type, or empty.
    template <class T>
    Ref<T> get() const {
        return first<T>();
    }
    template <class T>
    Ref<T> getOrAdd() {
        Ref<T> found = get<T>();
        return found ? found : add<T>();
    }
    template <class T>
    std::vector<Ref<T>> getAll() const {
        std::vector<Ref<T>> found;
        collect(found);
        return found;
    }
    /// On the object itself, whether it is active or not, and then below it, depth first.
    template <class T>
    Ref<T> getInChildren(Inactive inactive = Inactive::Skip) const {
        if (T* own = first<T>()) return own;
        for (const Object* child : children_) {
            if (!child->activeSelf_ && inactive == Inactive::Skip) continue;
            if (Ref<T> found = child->getInChildren<T>(inactive)) return found;
        }
        return {};
    }
    template <class T>
    std::vector<Ref<T>> getAllInChildren(Inactive inactive = Inactive::Skip) const {
        std::vector<Ref<T>> found;
        collectBelow(found, inactive);
        return found;
    }
    /// On the object itself, and then on its ancestors.
    template <class T>
    Ref<T> getInParents() const {
        for (const Object* object = this; object; object = object->parent_) {
            if (T* found = object->first<T>()) return found;
        }
        return {};
    }
    /// No copy: only for walks that add no component.
    std::span<const std::unique_ptr<Component>> componentsView() const { return components_; }

    /// Calls `Component::message` on each component of an active object.
    void sendMessage(std::string_view method, const std::string& text = "");

    /// `destroy` was called for it or for an ancestor; it goes at the end of the frame.
    bool isDoomed() const { return doomed_ || (parent_ && parent_->isDoomed()); }
    /// It survives scene loads; see `Scenes::keep`.
    bool isKept() const { return parent_ ? parent_->isKept() : kept_; }

private:
    friend class World;
    friend class Template;
    friend struct Scenes;

    explicit Object(std::string name) : name_(std::move(name)) {}

    template <class T>
    T* first() const {
        for (const auto& component : components_) {
            if (T* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }
    template <class T>
    void collect(std::vector<Ref<T>>& found) const {
        for (const auto& component : components_) {
            if (T* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
    }
    template <class T>
    void collectBelow(std::vector<Ref<T>>& found, Inactive inactive) const {
        collect(found);
        for (const Object* child : children_) {
            if (child->activeSelf_ || inactive == Inactive::Include) child->collectBelow(found, inactive);
        }
    }

    void attach(std::unique_ptr<Component> component, std::uint8_t hooks);
    std::vector<Object*>& siblings() const;
    void link(Object* parent);
    void unlink();
    void notify(void (Component::*hook)());
    void invalidatePose();
    void refreshPose() const;

    std::string name_, tag_;
    int layer_ = 0;
    bool activeSelf_ = true, active_ = false, doomed_ = false, kept_ = false;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec3 localPosition_, localScale_{1};
    Quat localRotation_;
    mutable bool stale_ = true;
    mutable Mat4 worldMatrix_;
    mutable Quat worldRotation_;
    mutable Vec3 worldScale_;
};

/// Removes an object with everything below it, or one component, at the end of the frame. Until then it
/// works as before. Nothing happens for an empty handle.
void destroy(Ref<Entity> target);
/// The same after some seconds of game time.
void destroyAfter(Ref<Entity> target, float seconds);

}  // namespace engine
