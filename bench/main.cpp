/*
 * Runs the benchmarks that the command line selects, inside a sandbox that outlives them all.
 */
#include <benchmark/benchmark.h>

#include "support/folders.h"
#include "support/sandbox.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    test::Sandbox sandbox;
    test::useFixturePackage();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
