#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <variant>
#include <vector>

#include "foundation/prelude.h"

namespace game {

/// The payload of a game message. Reading an element that is missing or of another type throws.
class EventData {
public:
    using Value = std::variant<int, float, Vec3>;

    EventData() = default;
    EventData(std::initializer_list<Value> values) : values_(values) {}

    int size() const { return static_cast<int>(values_.size()); }
    int operator[](int index) const { return std::get<int>(values_.at(index)); }
    float floatAt(int index) const { return std::get<float>(values_.at(index)); }
    Vec3 vectorAt(int index) const { return std::get<Vec3>(values_.at(index)); }

    bool operator==(const EventData&) const = default;

private:
    std::vector<Value> values_;
};

using WEventDelegate = std::function<void(int id, const EventData& data)>;

/// Whom a handler belongs to: any object, told apart by its address.
class EventListener {
public:
    template <class T>
    EventListener(T* object) {
        if constexpr (std::is_base_of_v<Entity, T>) {
            entity_ = object;
            isEntity_ = true;
        }
        if constexpr (std::is_polymorphic_v<T>) {
            address_ = dynamic_cast<const void*>(object);
        } else {
            address_ = object;
        }
    }

    /// A component that was destroyed while it still had subscriptions.
    bool isGone() const { return isEntity_ && !entity_; }
    bool operator==(const EventListener& other) const { return address_ == other.address_; }

private:
    const void* address_;
    Ref<Entity> entity_;
    bool isEntity_ = false;
};

/// Delivers numbered events at once, in the order of subscription. Main thread only.
///
/// A dispatch calls the handlers that were there when it began, and may nest. An exception from a handler
/// ends the dispatch and reaches the raiser. A listener drops its subscriptions before it goes.
class WEventDispatcher {
public:
    void addEventListener(int eventid, EventListener listener, WEventDelegate callback);
    template <class T, class Base>
    void addEventListener(int eventid, T* listener, void (Base::*method)(int, const EventData&)) {
        addEventListener(eventid, listener, std::bind_front(method, listener));
    }
    void removeAllEventWithListener(EventListener listener);

    /// The payload is these four.
    void dispatchEvent(int eventid, int p0, int p1 = 0, int p2 = 0, int p3 = 0);
    void dispatchEvent(int eventid, const EventData& data = {});

private:
    struct Subscription {
        EventListener listener;
        WEventDelegate callback;
    };
    using Chain = std::vector<Subscription>;

    /// A chain is replaced, never changed, so a dispatch can hold on to the one it began with.
    std::unordered_map<int, std::shared_ptr<const Chain>> m_events;
};

}  // namespace game
