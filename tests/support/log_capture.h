#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"

namespace test {

/// Collects what is logged while it exists.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    /// The texts of all messages, in order.
    std::vector<std::string> texts() const;
    std::vector<std::string> texts(engine::LogType type) const;
    /// The texts of errors, failed assertions and exceptions.
    std::vector<std::string> failures() const;
    bool contains(std::string_view piece) const;
    void clear();

private:
    std::vector<std::string> select(const std::function<bool(engine::LogType)>& wanted) const;

    mutable std::mutex mutex_;
    std::vector<engine::LogMessage> messages_;
    int listener_;
};

}  // namespace test
