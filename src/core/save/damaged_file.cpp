#include "core/save/damaged_file.h"

#include "foundation/prelude.h"

namespace game {

namespace {

std::string asideName(const Path& file) { return file.string() + ".damaged"; }

}  // namespace

void keepAside(const Path& file, std::string_view problem) {
    std::string aside = asideName(file);
    for (int number = 2; fileExists(aside); ++number) aside = asideName(file) + std::to_string(number);
    Log::error(format("文件损坏 {0}: {1}", aside, problem));
    guarded([&] { moveFile(file, aside); });
}

bool wasKeptAside(const Path& file) { return fileExists(asideName(file)); }

}  // namespace game
