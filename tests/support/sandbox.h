#pragma once

#include <filesystem>

namespace test {

/// Gives the process a fresh data folder, a fixed seed and a fixed date. When it goes, the engine shuts
/// down and the folder is removed. Every test program and the benchmarks run inside one.
class Sandbox {
public:
    Sandbox();
    ~Sandbox();

    /// Holds the folders "data" and "cache"; a test may put anything else beside them.
    static const std::filesystem::path& folder();
};

}  // namespace test
