/*
 * Provides a component that records the callbacks it gets and can run a given action in one of
 * them. Each override passes its own name to one noting method, which writes the entry and then
 * compares the name.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/object.h"

namespace test {

/// Notes each call of a hook, and does `action` in the one named `when`.
class Probe : public engine::Component {
public:
    using Action = std::function<void(Probe&)>;

    // Shared by all probes, so the order between objects can be seen too. Entries stay until
    // taken, even after their probe is destroyed.
    static inline std::vector<std::string> calls;
    static std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }

    explicit Probe(std::string when = "", Action action = {}) : when_(std::move(when)), action_(std::move(action)) {}

    void note(const std::string& hook) {
        // Written before the action runs, so the entry remains when the action throws or destroys
        // the probe. The object's name is put in front without a space.
        calls.push_back(object().name() + hook);
        if (hook == when_) action_(*this);
    }

private:
    void created() override { note("created"); }
    void enabled() override { note("enabled"); }
    void started() override { note("started"); }
    void physicsStep() override { note("physicsStep"); }
    void frame() override { note("frame"); }
    void afterFrame() override { note("afterFrame"); }
    void disabled() override { note("disabled"); }
    void destroyed() override { note("destroyed"); }
    void applicationQuitting() override { note("quitting"); }
    void message(std::string_view method, const std::string& text) override { note(std::string(method) + text); }

    std::string when_;
    Action action_;
};

}  // namespace test
