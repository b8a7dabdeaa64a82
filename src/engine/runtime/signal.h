#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/runtime/ref.h"

namespace engine {

/// A list of handlers, called in the order they were added. A handler added or removed during a call
/// counts from the next one.
template <class... Arguments>
class Signal {
public:
    using Handler = std::function<void(Arguments...)>;

    /// The handler stays until `clear`.
    void add(Handler handler) { entries_.push_back({{}, false, std::move(handler)}); }
    /// The handler is never called once `owner` is gone, so it may capture the owner.
    void add(Ref<Entity> owner, Handler handler) {
        std::erase_if(entries_, [](const Entry& entry) { return entry.orphaned(); });
        entries_.push_back({owner, true, std::move(handler)});
    }
    void remove(Ref<Entity> owner) {
        std::erase_if(entries_, [&](const Entry& entry) { return entry.owned && entry.owner == owner; });
    }
    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }

    void operator()(Arguments... arguments) const {
        for (const Entry& entry : std::vector(entries_)) {
            if (!entry.orphaned()) entry.handler(arguments...);
        }
    }

private:
    struct Entry {
        Ref<Entity> owner;
        bool owned;
        Handler handler;

        bool orphaned() const { return owned && !owner; }
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
