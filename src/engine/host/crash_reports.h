#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// The client of a crash-report service. The base writes to the log and sends nothing. Main thread only.
class CrashReports {
public:
    static CrashReports& current();
    static void install(std::unique_ptr<CrashReports> client);

    virtual ~CrashReports() = default;

    /// Whether the client logs its own steps too.
    virtual void setDebugMode(bool debug) { debug_ = debug; }
    /// The game's identifier is the setting "crashReportId".
    virtual void start(std::string_view applicationId);
    /// From here on an exception that nothing catches is reported before it ends the process.
    void catchUnhandledExceptions();
    /// Whom later reports are about.
    virtual void setUserId(std::string_view userId);
    /// Called on the thread that is about to end the process.
    virtual void report(std::string_view problem);

private:
    std::string applicationId_, userId_;
    bool debug_ = false;
};

}  // namespace engine
