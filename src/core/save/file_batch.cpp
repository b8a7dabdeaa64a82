#include "core/save/file_batch.h"

#include <algorithm>

#include "core/save/damaged_file.h"
#include "foundation/prelude.h"

namespace game {

namespace {

Path journalIn(const Path& folder) { return folder / "journal"; }
Path staged(const Path& folder, std::string_view name) { return folder / (std::string(name) + ".new"); }

/// The files of a batch that counts but are not yet in their place.
std::vector<std::string> pendingNames(const Path& folder) {
    if (!fileExists(journalIn(folder))) return {};
    std::optional<std::string> journal = readFile(journalIn(folder));
    if (!journal) throw std::system_error(std::make_error_code(std::errc::io_error), journalIn(folder).string());
    std::vector<std::string> names = split(*journal, '\n');
    std::erase_if(
        names, [&](const std::string& name) { return !isSafeRelativePath(name) || !fileExists(staged(folder, name)); });
    return names;
}

void finishOrThrow(const Path& folder) {
    for (const std::string& name : pendingNames(folder)) moveFile(staged(folder, name), folder / name);
    if (fileExists(journalIn(folder))) removeFile(journalIn(folder));
}

/// Something that is no file, such as a folder, where the batch writes a file would keep every batch from
/// counting.
void clearTheWay(const Path& place) {
    if (anythingAt(place) && !fileExists(place)) keepAside(place, "it is no file");
}

}  // namespace

void writeBatch(const Path& folder, std::span<const BatchFile> files) {
    clearTheWay(journalIn(folder));
    for (const BatchFile& file : files) {
        clearTheWay(folder / file.name);
        clearTheWay(staged(folder, file.name));
    }
    // An earlier journal must not come to cover this batch's files.
    finishOrThrow(folder);
    try {
        std::string journal;
        for (const BatchFile& file : files) {
            writeFile(staged(folder, file.name), file.bytes);
            journal += file.name + "\n";
        }
        writeFile(journalIn(folder), journal);
    } catch (const std::system_error&) {
        std::error_code ignored;
        for (const BatchFile& file : files) std::filesystem::remove(staged(folder, file.name), ignored);
        throw;
    }
    finishBatch(folder);
}

void finishBatch(const Path& folder) {
    try {
        finishOrThrow(folder);
    } catch (const std::system_error& failure) {
        Log::warning(format("存档文件稍后归位 {0}", failure.what()));
    }
}

Path newestFile(const Path& folder, std::string_view name) {
    std::vector<std::string> pending = pendingNames(folder);
    return std::ranges::find(pending, name) == pending.end() ? folder / name : staged(folder, name);
}

}  // namespace game
