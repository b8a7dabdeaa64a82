/*
 * Makes one temporary folder for the process, points the engine's folders into it and fixes the
 * seed and the date, so that runs repeat.
 */
#include "support/sandbox.h"

#include <cstdlib>

#include "engine/base/date_time.h"
#include "engine/base/random.h"
#include "engine/runtime/application.h"
#include "engine/runtime/frame_loop.h"
#include "support/folders.h"

namespace test {

namespace fs = std::filesystem;
using namespace engine;

const fs::path& Sandbox::folder() {
    // Made on first use and kept for the whole process; mkdtemp writes the unique name into the
    // pattern itself.
    static const fs::path made = [] {
        std::string pattern = fs::temp_directory_path() / "holdout-test-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
        return pattern;
    }();
    return made;
}

Sandbox::Sandbox() {
    fs::create_directory(folder() / "data");
    fs::create_directory(folder() / "cache");
    Application::setFolders({folder() / "data", folder() / "cache", buildFolder() / "package"});
    Random::seed(1);
    DateTime::setNow(DateTime({2026, 3, 14, 9, 30, 0}));
}

Sandbox::~Sandbox() {
    shutDown();
    // With an error code remove_all reports a failure instead of throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(folder(), ignored);
}

}  // namespace test
