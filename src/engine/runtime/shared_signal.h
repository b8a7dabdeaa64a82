#pragma once

#include <mutex>
#include <utility>

#include "engine/runtime/signal.h"

namespace engine {

/// A `Signal` whose handlers may be added and removed on any thread. Everything else, the making of an
/// owner's `Ref` included, belongs to the main thread, and the handlers run there.
template <class... Arguments>
class SharedSignal {
public:
    using Handlers = Signal<Arguments...>;
    using Handler = typename Handlers::Handler;

    void add(Handler handler) {
        note([handler = std::move(handler)](Handlers& handlers) { handlers.add(handler); });
    }
    void add(Ref<Entity> owner, Handler handler) {
        note([owner, handler = std::move(handler)](Handlers& handlers) { handlers.add(owner, handler); });
    }
    void remove(Ref<Entity> owner) {
        note([owner](Handlers& handlers) { handlers.remove(owner); });
    }
    void clear() { note(&Handlers::clear); }

    bool empty() const { return current().empty(); }
    void operator()(Arguments... arguments) const { current()(arguments...); }
    /// Hands the handlers over, leaving none.
    Handlers take() { return std::exchange(current(), {}); }

private:
    using Change = std::function<void(Handlers&)>;

    /// Changes wait for the main thread, since they look at the owners' handles.
    void note(Change change) {
        const std::scoped_lock lock(mutex_);
        changes_.push_back(std::move(change));
    }

    Handlers& current() const {
        std::vector<Change> changes;
        {
            const std::scoped_lock lock(mutex_);
            changes.swap(changes_);
        }
        for (const Change& change : changes) change(handlers_);
        return handlers_;
    }

    mutable std::mutex mutex_;
    mutable std::vector<Change> changes_;  ///< under the lock
    mutable Handlers handlers_;
};

}  // namespace engine
