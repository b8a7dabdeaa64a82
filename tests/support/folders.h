#pragma once

#include <filesystem>

namespace test {

/// The top of the checkout.
std::filesystem::path sourceFolder();
/// Holds "bin" and "package".
std::filesystem::path buildFolder();

/// Makes the package that also has content/fixtures the program's own. Call it before the bundles launch.
void useFixturePackage();

}  // namespace test
