#pragma once

#include <filesystem>

namespace test {

/// The top of the checkout.
std::filesystem::path sourceFolder();
/// Holds "bin" and "package".
std::filesystem::path buildFolder();

}  // namespace test
