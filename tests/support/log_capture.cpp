/*
 * Stores a copy of each message that the log hands to its listener, and answers queries by
 * filtering that list by type. The listener and the queries take the same mutex.
 */
#include "support/log_capture.h"

#include <algorithm>

namespace test {

using namespace engine;

// The members are set up in the order of their declaration, so the mutex and the list exist before
// listener_ registers the callback that uses them.
LogCapture::LogCapture()
    : listener_(Log::listen([this](const LogMessage& message) {
          const std::lock_guard lock(mutex_);
          messages_.push_back(message);
      })) {}

LogCapture::~LogCapture() { Log::unlisten(listener_); }

std::vector<std::string> LogCapture::select(const std::function<bool(LogType)>& wanted) const {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> texts;
    for (const LogMessage& message : messages_) {
        if (wanted(message.type)) texts.push_back(message.text);
    }
    return texts;
}

std::vector<std::string> LogCapture::texts() const {
    return select([](LogType) { return true; });
}

std::vector<std::string> LogCapture::texts(LogType wanted) const {
    return select([=](LogType type) { return type == wanted; });
}

// Chosen by exclusion: a type added to LogType later would count as a failure.
std::vector<std::string> LogCapture::failures() const {
    return select([](LogType type) { return type != LogType::Log && type != LogType::Warning; });
}

bool LogCapture::contains(std::string_view piece) const {
    return std::ranges::any_of(texts(), [&](const std::string& text) { return text.find(piece) != text.npos; });
}

void LogCapture::clear() {
    const std::lock_guard lock(mutex_);
    messages_.clear();
}

}  // namespace test
