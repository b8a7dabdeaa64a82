#include <gmock/gmock.h>

#include "engine/base/log.h"
#include "support/sandbox.h"

/// Tests share singletons, so run one at a time: through CTest, or with --gtest_filter.
int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    engine::Log::setVerbose(std::getenv("HOLDOUT_VERBOSE") != nullptr);
    test::Sandbox sandbox;
    return RUN_ALL_TESTS();
}

// The system's HTTP server library is not instrumented, so the thread sanitizer cannot see the guards of its
// local statics and takes their first use for a race. Our own handlers are still checked.
extern "C" const char* __tsan_default_suppressions() { return "called_from_lib:libcpp-httplib.so\n"; }
