/*
 * Answers the folders fixed by two macros, and swaps the application's package folder while
 * keeping its other folders as they are.
 */
#include "support/folders.h"

#include "engine/runtime/application.h"

namespace test {

std::filesystem::path sourceFolder() { return SOURCE_FOLDER; }
std::filesystem::path buildFolder() { return BUILD_FOLDER; }

void useFixturePackage() {
    engine::Application::Folders folders = engine::Application::folders();
    folders.package = buildFolder() / "fixture-package";
    engine::Application::setFolders(folders);
}

}  // namespace test
