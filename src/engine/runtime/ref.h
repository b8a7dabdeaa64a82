#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

namespace engine {

class Entity;

namespace detail {

struct Slot {
    Entity* target;
    std::uint32_t generation;
};
/// Slot 0 never has a target.
extern Slot* slots;

[[noreturn]] void throwGone();

}  // namespace detail

/// What a `Ref` can point to: an object or a component. Main thread only.
class Entity {
public:
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity();

protected:
    Entity();

private:
    template <class>
    friend class Ref;

    std::uint32_t slot_;
};

/// A handle that turns false once its target is gone, and throws when it is followed then. Whatever
/// outlives a call holds one instead of a pointer, and every lookup answers one.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(U* target) {
        if (!target) return;
        slot_ = static_cast<const Entity*>(target)->slot_;
        generation_ = detail::slots[slot_].generation;
    }
    template <class U>
    requires std::is_base_of_v<Entity, U> && std::convertible_to<U*, T*> Ref(U& target) : Ref(&target) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(Ref<U> other) : slot_(other.slot_), generation_(other.generation_) {}

    /// Null when the target is gone.
    T* get() const { return static_cast<T*>(entity()); }
    explicit operator bool() const { return entity() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!entity()) detail::throwGone();
        return *get();
    }

    /// The target as another type; empty when it is not one.
    template <class U>
    Ref<U> as() const {
        return dynamic_cast<U*>(entity());
    }

    /// All handles whose targets are gone are equal.
    friend bool operator==(Ref a, Ref b) { return a.entity() == b.entity(); }
    /// Never shared with another target, and unchanged when the target goes: use it as a map key.
    std::uint64_t id() const { return std::uint64_t{generation_} << 32 | slot_; }

private:
    template <class>
    friend class Ref;

    Entity* entity() const {
        const detail::Slot& slot = detail::slots[slot_];
        return slot.generation == generation_ ? slot.target : nullptr;
    }

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace engine
