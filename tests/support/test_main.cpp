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
