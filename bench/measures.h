#pragma once

#include <benchmark/benchmark.h>
#include <sys/types.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace bench {

/// Times by the wall clock, with the processor time of all the rasteriser's threads beside it.
inline void drawnFrames(benchmark::internal::Benchmark* run) {
    run->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(60);
}

/// A process's resident memory: "VmRSS" now, or "VmHWM" at its most.
inline double megabytes(pid_t process, const std::string& figure) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    double kilobytes = 0;
    for (std::string word; status >> word;) {
        if (word == figure + ":" && status >> kilobytes) return kilobytes / 1024;
    }
    throw std::runtime_error("the process has no " + figure);
}

}  // namespace bench
