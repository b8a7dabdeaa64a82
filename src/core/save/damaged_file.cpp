/*
 * Moves a bad file out of its place under a free name, so its bytes survive.
 */
#include "core/save/damaged_file.h"

#include "foundation/prelude.h"

namespace game {

namespace {

std::string asideName(const Path& file) { return file.string() + ".damaged"; }

}  // namespace

void keepAside(const Path& file, std::string_view problem) {
    std::string aside = asideName(file);
    // With "a.dat.damaged" and "a.dat.damaged2" taken, the next is "a.dat.damaged3".
    for (int number = 2; anythingAt(aside); ++number) aside = asideName(file) + std::to_string(number);
    Log::error(format("文件损坏 {0}: {1}", aside, problem));
    guarded([&] { moveFile(file, aside); });
}

bool wasKeptAside(const Path& file) { return anythingAt(asideName(file)); }

bool anythingAt(const Path& file) {
    std::error_code ignored;
    // Links are not followed, so a dangling one counts too.
    return std::filesystem::exists(std::filesystem::symlink_status(file, ignored));
}

}  // namespace game
