#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/ref.h"
#include "engine/runtime/routine.h"

namespace engine {

class Collider;
class Fields;
class Object;
struct Contact;

/// Behaviour attached to an object. A subclass overrides the hooks it needs; an exception that leaves
/// one is logged and ends that call only. A component pays only for the per-frame hooks it overrides.
class Component : public Entity {
public:
    ~Component() override;

    /// Not yet available in the constructor: do set-up in `created`.
    Object& object() const { return *object_; }

    bool isEnabled() const { return wanted_; }
    void setEnabled(bool enabled);
    /// Between the calls of `enabled` and `disabled`: enabled, on an object that is active in the scene.
    bool isLive() const { return live_; }

    /// Runs a routine at once up to its first wait. It ends when this component is destroyed or its object
    /// is deactivated (disabling the component does not end it), and does not start on an inactive object.
    RunningRoutine start(Routine routine);
    void stopRoutines();

    /// The fields that a template may set; they are set before `created`.
    virtual void fields(Fields&) {}

    // Life cycle. On an active object `created` and `enabled` are called inside `Object::add`; otherwise
    // when the object is first activated.

    virtual void created() {}
    virtual void enabled() {}
    /// Once, before the first `physicsStep`, `frame` or `afterFrame`.
    virtual void started() {}
    virtual void physicsStep() {}
    virtual void frame() {}
    virtual void afterFrame() {}
    virtual void disabled() {}
    /// Only after `created`. The object and its other components are still there.
    virtual void destroyed() {}

    // Physics reports, to the components of both objects.

    virtual void triggerEntered(Collider& /*other*/) {}
    virtual void triggerExited(Collider& /*other*/) {}
    /// The object's character controller ran into something during a move, or its rigid body did.
    virtual void touched(const Contact&) {}

    // Notices of the application, to live components.

    virtual void applicationPaused(bool /*paused*/) {}
    virtual void applicationFocused(bool /*focused*/) {}
    virtual void applicationQuitting() {}
    virtual void memoryLow() {}

    /// A call by name: a message from the host or an event of an animation clip.
    virtual void message(std::string_view /*method*/, const std::string& /*text*/) {}

    // For components that mirror their object elsewhere. They must not change the tree of objects.

    /// The object's world pose went stale. Not called again until that pose has been read.
    virtual void moved() {}
    /// The object's parent or layer changed.
    virtual void rearranged() {}
    /// A child was added, removed, reordered, activated or deactivated.
    virtual void childrenChanged() {}

private:
    friend class Object;
    friend class World;

    Object* object_ = nullptr;
    std::vector<std::weak_ptr<detail::RoutineRun>> routines_;
    std::uint8_t hooks_ = 0;   ///< the per-frame hooks that the subclass overrides
    std::uint8_t listed_ = 0;  ///< the per-frame lists that hold this component
    bool wanted_ = true, live_ = false, created_ = false, started_ = false, destroyed_ = false;
};

namespace detail {

enum Hook : std::uint8_t { Started = 1, PhysicsStep = 2, Frame = 4, AfterFrame = 8 };

// An override that is not public cannot be named here, which also tells that there is one.
#define ENGINE_OVERRIDES(hook) !(requires { requires std::same_as<decltype(&T::hook), void (Component::*)()>; })
template <class T>
constexpr std::uint8_t hooksOf = (ENGINE_OVERRIDES(started) ? Started : 0) |
                                 (ENGINE_OVERRIDES(physicsStep) ? PhysicsStep : 0) |
                                 (ENGINE_OVERRIDES(frame) ? Frame : 0) |
                                 (ENGINE_OVERRIDES(afterFrame) ? AfterFrame : 0);
#undef ENGINE_OVERRIDES

struct ComponentType {
    std::unique_ptr<Component> (*create)();
    std::uint8_t hooks;
};
bool registerComponent(std::string_view name, ComponentType type);
const ComponentType* findComponentType(std::string_view name);

template <class T>
bool registerComponent(std::string_view name) {
    return registerComponent(name, {[]() -> std::unique_ptr<Component> { return std::make_unique<T>(); }, hooksOf<T>});
}

}  // namespace detail

/// Lets templates and scenes name a component. Put it in the component's source file.
#define ENGINE_COMPONENT(Type) \
    [[maybe_unused]] static const bool registered##Type = ::engine::detail::registerComponent<Type>(#Type)

}  // namespace engine
