#pragma once

#include <span>
#include <string>

#include "engine/base/files.h"

/// Several files of one folder that are replaced together or not at all.
///
/// Each is first written beside its place as "NAME.new". Then a journal that lists them appears in one step:
/// from that moment the batch counts, and whoever finds the journal finishes the renaming.
namespace game {

struct BatchFile {
    std::string name;  ///< below the folder
    std::string bytes;
};

/// Throws std::system_error when the batch does not count; the old files are then untouched.
void writeBatch(const engine::Path& folder, std::span<const BatchFile> files);
/// Completes a batch that was cut short. If even that fails, it is logged and left for the next call.
void finishBatch(const engine::Path& folder);
/// Where to read a file from: its place, or beside it while its batch is not finished.
engine::Path newestFile(const engine::Path& folder, std::string_view name);

}  // namespace game
