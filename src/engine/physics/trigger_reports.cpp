/*
 * Keeps a map of the movers that are inside triggers and turns changes in it into entered and
 * exited reports. sendTriggerReports takes the restless entries, closes visits that no longer
 * hold, opens new ones and then delivers the queue. endVisitsOf closes visits at once, but its
 * reports wait for the next delivery.
 */
#include "engine/physics/trigger_reports.h"

#include <map>

#include "engine/physics/space.h"

namespace engine {

namespace {

// Both colliders must stay live while the visit is open, since findDepartures dereferences them.
struct Visit {
    Collider* trigger;
    Collider* visitor;
};

// Holds Refs because a hook that runs earlier may destroy either collider.
struct Report {
    Ref<Collider> receiver, other;
    void (Component::*hook)(Collider&);
};

struct Visits {
    /// By the serials of the trigger and the visitor, which fixes the order of the reports.
    std::map<std::pair<std::uint64_t, std::uint64_t>, Visit> open;
    std::vector<Report> due;

    void reportToBoth(const Visit& visit, void (Component::*hook)(Collider&)) {
        due.push_back({visit.trigger, visit.visitor, hook});
        due.push_back({visit.visitor, visit.trigger, hook});
    }
};

Visits& visits() {
    static Visits& all = *new Visits;
    return all;
}

bool isVisit(const Space::Entry& trigger, const Space::Entry& visitor) {
    if (trigger.group != Space::Sensors || visitor.group != Space::Movers) return false;
    if (!overlap(trigger.bounds, visitor.bounds) || !overlap(visitor.volume, trigger.volume)) return false;
    // Two missing bodies compare equal, so the first test keeps a bodiless trigger and a bodiless
    // character from passing as one body.
    const bool sameBody = trigger.body && trigger.body == visitor.body;
    return !sameBody && !trigger.collider->object().isInside(visitor.collider->object());
}

void findDepartures(Space& space) {
    std::erase_if(visits().open, [&](const auto& item) {
        const Visit& visit = item.second;
        if (isVisit(space.entryOf(*visit.trigger), space.entryOf(*visit.visitor))) return false;
        visits().reportToBoth(visit, &Component::triggerExited);
        return true;
    });
}

void findArrivals(Space& space, const Space::Entry& changed) {
    const bool isTrigger = changed.group == Space::Sensors;
    if (!isTrigger && changed.group != Space::Movers) return;
    for (int number : space.find(changed.bounds, isTrigger ? Space::Movers : Space::Sensors)) {
        const Space::Entry& trigger = isTrigger ? changed : space.entry(number);
        const Space::Entry& visitor = isTrigger ? space.entry(number) : changed;
        // Made of serials, because entry numbers are reused.
        const std::pair key(trigger.serial, visitor.serial);
        // If both colliders changed, the pair turns up once from each side; the open key stops a
        // second report.
        if (visits().open.contains(key) || !isVisit(trigger, visitor)) continue;
        const Visit visit{trigger.collider, visitor.collider};
        visits().open.emplace(key, visit);
        visits().reportToBoth(visit, &Component::triggerEntered);
    }
}

}  // namespace

void sendTriggerReports() {
    Space& space = Space::get();
    if (const std::span<const int> changed = space.takeRestless(); !changed.empty()) {
        findDepartures(space);
        for (int number : changed) findArrivals(space, space.entry(number));
    }
    // The queue is taken out first: a hook may switch a collider off, and endVisitsOf would then
    // append to the vector being walked. Such reports go out with the next call.
    for (const Report& report : std::exchange(visits().due, {})) {
        if (!report.receiver || !report.receiver->isLive()) continue;
        tellComponents(report.receiver->object(), [&](Component& component) {
            // Tested for each component, as the one before may have destroyed the other collider.
            if (report.other) (component.*report.hook)(*report.other);
        });
    }
}

void endVisitsOf(Collider& collider) {
    std::erase_if(visits().open, [&](const auto& item) {
        const auto [trigger, visitor] = item.second;
        if (trigger != &collider && visitor != &collider) return false;
        // Only the other party is told, not the collider that is being switched off.
        visits().due.push_back({trigger == &collider ? visitor : trigger, collider, &Component::triggerExited});
        return true;
    });
}

}  // namespace engine
