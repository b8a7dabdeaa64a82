/*
 * Checks that writing a file either replaces it completely or leaves the old one, that moves,
 * removals and path checks handle their edge cases, and that preferences, stored as a JSON file,
 * outlive a reload. Write failures are produced by a hook that is asked at each named step of a
 * write and may answer with an error. The hook stays in force until replaced, so the test that
 * sets it must also clear it.
 */
#include "engine/base/files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/preferences.h"
#include "engine/runtime/application.h"
#include "support/sandbox.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(Files, AFailedWriteLeavesTheOldFileAndNothingElse) {
    const Path file = test::Sandbox::folder() / "new/folder/file";
    writeFile(file, "old");
    for (const std::string_view failing : {"create", "write", "flush", "rename"}) {
        // A default error code lets the step go on, so just the named step fails in each round.
        // The lambda copies the name, as the hook outlives the round.
        setFileFaultHook([=](std::string_view step, const Path&) {
            return step == failing ? std::make_error_code(std::errc::no_space_on_device) : std::error_code();
        });
        EXPECT_THROW(writeFile(file, "new"), std::system_error) << failing;
        EXPECT_EQ(readFile(file), "old") << failing;
        // The one entry is the file itself; a leftover temporary file would make it two.
        EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), {}), 1) << failing;
    }
    // Without this the last hook would go on failing the rename step of the write below.
    setFileFaultHook({});
    const std::string large(200'000, '\0');
    writeFile(file, large);
    EXPECT_TRUE(readFile(file) == large);
}

TEST(Files, AWriteClearsAwayWhatKilledWritersLeftInItsFolder) {
    const Path folder = test::Sandbox::folder() / "folder";
    fs::create_directory(folder);
    // No process has so high a number, and number 1 always runs.
    const std::pair<const char*, bool> cases[] = {{"save.dat.2000000000-3.tmp", false},
                                                  {"save.dat.1-3.tmp", true},
                                                  {"notes.tmp", true},
                                                  {"a.2000000000-3", true}};
    for (const auto& [name, stays] : cases) std::ofstream(folder / name) << "half";
    // Writing an unrelated name is enough, because the clearing covers the folder and not just
    // leftovers of the same file.
    writeFile(folder / "other", "new");
    for (const auto& [name, stays] : cases) EXPECT_EQ(fileExists(folder / name), stays) << name;
}

TEST(Files, MovesAndRemoves) {
    const Path from = test::Sandbox::folder() / "from", to = test::Sandbox::folder() / "sub/to";
    writeFile(from, "text");
    // The target's folder does not exist yet, so the move has to create it.
    moveFile(from, to);
    EXPECT_FALSE(fileExists(from));
    EXPECT_THROW(moveFile(from, to), std::system_error);
    EXPECT_EQ(readFile(to), "text");
    EXPECT_FALSE(readFile(to.parent_path()));
    removeFile(to);
    // Removing a file that is already gone is not an error.
    removeFile(to);
    EXPECT_FALSE(readFile(to));
}

TEST(Files, NamesFromOutsideStayBelowTheirFolder) {
    for (const char* name : {"", "/a", "..", "a/../b", "./a", "a//b", "a/", "a\\b", "a\nb"}) {
        EXPECT_FALSE(isSafeRelativePath(name)) << name;
    }
    // The length is given because a view made from the plain literal would end at the NUL and see
    // just "a".
    EXPECT_FALSE(isSafeRelativePath(std::string_view("a\0b", 3)));
    // A component may begin with two dots; it is refused when it is nothing but dots, as in
    // "a/../b".
    EXPECT_TRUE(isSafeRelativePath("a/..b/存档"));
    EXPECT_FALSE(isPlainName("a/b"));
    EXPECT_TRUE(isPlainName("a.b"));
}

TEST(Preferences, LastInAPrivateFileAndSurviveItsDamage) {
    const Application::Folders home = Application::folders();
    const Path file = Path(home.data) / "preferences.json";
    // Pointing the data folder elsewhere and back makes the preferences load again from their
    // file. The query in between proves that the old values were dropped from memory.
    const auto restart = [&] {
        Application::setFolders({home.cache, home.cache, home.package});
        EXPECT_FALSE(Preferences::has("name"));
        Application::setFolders(home);
    };
    Preferences::setInt("name", 1);
    Preferences::setString("name", "小明");
    Preferences::setInt("view", -3);
    Preferences::setInt("gone", 1);
    Preferences::remove("gone");
    restart();
    EXPECT_EQ(Preferences::getString("name"), "小明");
    // The string replaced the integer under this name, so asking for an integer gives the default
    // passed in.
    EXPECT_EQ(Preferences::getInt("name", 7), 7);
    EXPECT_EQ(Preferences::getInt("view"), -3);
    EXPECT_FALSE(Preferences::has("gone"));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // JSON cut off in the middle counts as no preferences, and reading them does not throw.
    writeFile(file, "{\"integers\": ");
    restart();
    EXPECT_FALSE(Preferences::has("view"));
}

}  // namespace
}  // namespace engine
