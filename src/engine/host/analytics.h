#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// The client of an analytics service. The base writes to the log and sends nothing. Main thread only.
class Analytics {
public:
    static Analytics& current();
    static void install(std::unique_ptr<Analytics> client);

    virtual ~Analytics() = default;

    /// May be called again at any time. The game's key is the setting "analyticsKey".
    virtual void start(std::string_view applicationKey, std::string_view channel);
    /// Whether the client adds diagnostics of its own to the log.
    virtual void setLogEnabled(bool enabled) { logEnabled_ = enabled; }
    virtual void event(std::string_view name);
    virtual void startLevel(std::string_view level);
    virtual void finishLevel(std::string_view level);

private:
    void report(std::string_view kind, std::string_view name) const;

    std::string channel_;
    bool logEnabled_ = false;
};

}  // namespace engine
