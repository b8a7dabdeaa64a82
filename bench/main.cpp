#include <benchmark/benchmark.h>

#include "support/sandbox.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    test::Sandbox sandbox;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
