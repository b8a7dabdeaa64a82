#include "foundation/event_dispatcher.h"

#include <algorithm>

namespace game {

void WEventDispatcher::addEventListener(int eventid, EventListener listener, WEventDelegate callback) {
    std::shared_ptr<const Chain>& chain = m_events[eventid];
    Chain longer = chain ? *chain : Chain();
    std::erase_if(longer, [](const Subscription& subscription) { return subscription.listener.isGone(); });
    longer.push_back({listener, std::move(callback)});
    chain = std::make_shared<const Chain>(std::move(longer));
}

void WEventDispatcher::removeAllEventWithListener(EventListener listener) {
    auto isOwn = [&](const Subscription& subscription) { return subscription.listener == listener; };
    for (auto& [id, chain] : m_events) {
        if (std::ranges::none_of(*chain, isOwn)) continue;
        Chain shorter = *chain;
        std::erase_if(shorter, isOwn);
        chain = std::make_shared<const Chain>(std::move(shorter));
    }
    std::erase_if(m_events, [](const auto& entry) { return entry.second->empty(); });
}

void WEventDispatcher::dispatchEvent(int eventid, int p0, int p1, int p2, int p3) {
    if (m_events.contains(eventid)) dispatchEvent(eventid, EventData{p0, p1, p2, p3});
}

void WEventDispatcher::dispatchEvent(int eventid, const EventData& data) {
    const auto found = m_events.find(eventid);
    if (found == m_events.end()) return;
    const std::shared_ptr<const Chain> chain = found->second;
    for (const Subscription& subscription : *chain) {
        if (!subscription.listener.isGone()) subscription.callback(eventid, data);
    }
}

}  // namespace game
