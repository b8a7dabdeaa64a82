/*
 * Checks what analytics writes to the log, and that an uncaught exception ends the process with a
 * report.
 */
#include <gmock/gmock.h>

#include <thread>

#include "engine/host/analytics.h"
#include "engine/host/crash_reports.h"
#include "support/log_capture.h"

namespace engine {
namespace {

TEST(Analytics, GoesToTheLogWithoutItsKey) {
    test::LogCapture log;
    Analytics::current().start("secretkey", "diror");
    Analytics::current().event("newgame");
    EXPECT_THAT(log.texts(), testing::ElementsAre("Analytics: start on channel diror", "Analytics: event newgame"));
}

TEST(CrashReports, AnUnhandledExceptionIsReportedWithItsUser) {
    // Runs inside the death test's child process, so the installed handler does not affect this
    // one.
    const auto crash = [] {
        CrashReports::current().start("app");
        CrashReports::current().catchUnhandledExceptions();
        CrashReports::current().setUserId("ann");
        // An exception that leaves a thread's function ends in std::terminate; it cannot reach
        // join.
        std::thread([] { throw std::runtime_error("out of luck"); }).join();
    };
    EXPECT_DEATH(crash(), "Crash of app .user \"ann\".: out of luck");
}

}  // namespace
}  // namespace engine
