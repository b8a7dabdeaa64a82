#include "support/folders.h"

namespace test {

std::filesystem::path sourceFolder() { return SOURCE_FOLDER; }
std::filesystem::path buildFolder() { return BUILD_FOLDER; }

}  // namespace test
