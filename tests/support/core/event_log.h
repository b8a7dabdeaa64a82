#pragma once

#include <initializer_list>
#include <vector>

namespace test {

/// Game messages, each as its id followed by its integers up to the last that is not 0.
using Events = std::vector<std::vector<int>>;

/// Collects the game messages with some ids while it exists. Their payloads must be integers.
class EventLog {
public:
    EventLog(std::initializer_list<int> ids);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    /// What was raised since the last call, in order.
    Events take();

private:
    Events events_;
};

}  // namespace test
