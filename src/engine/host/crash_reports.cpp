/*
 * Writes crash reports to the log and hooks process termination, so that an uncaught exception is
 * described before the process aborts. The identifiers given to `start` and `setUserId` are kept
 * for later reports and are empty until then.
 */
#include "engine/host/crash_reports.h"

#include <cstdlib>
#include <exception>

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/host/device_slot.h"

namespace engine {
namespace {

using Slot = detail::DeviceSlot<CrashReports>;

std::string currentProblem() {
    // Termination can come without an exception, and a bare `throw` would then terminate again.
    if (!std::current_exception()) return "terminated without an exception";
    try {
        // Rethrowing lets the handlers below sort the exception by type.
        throw;
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        return "an exception of an unknown type";
    }
}

}  // namespace

CrashReports& CrashReports::current() { return Slot::current(); }
void CrashReports::install(std::unique_ptr<CrashReports> client) { Slot::installed = std::move(client); }

void CrashReports::start(std::string_view applicationId) {
    applicationId_ = applicationId;
    if (debug_) Log::info("Crash reports: started");
}

void CrashReports::catchUnhandledExceptions() {
    std::set_terminate([] {
        // The client is looked up when the process terminates, so one installed after this call is
        // used too.
        current().report(currentProblem());
        // A terminate handler must not return.
        std::abort();
    });
}

void CrashReports::setUserId(std::string_view userId) {
    userId_ = userId;
    Log::info(format("Crash reports: user {0}", userId));
}

void CrashReports::report(std::string_view problem) {
    Log::write(LogType::Exception, format("Crash of {0} (user \"{1}\"): {2}", applicationId_, userId_, problem));
}

}  // namespace engine
