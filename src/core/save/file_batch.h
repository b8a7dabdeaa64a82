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
/// Completes a batch that was cut short. Call it before reading from the folder. Throws std::system_error.
void finishBatch(const engine::Path& folder);

}  // namespace game
