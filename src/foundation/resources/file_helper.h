#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>

#include "foundation/resources/error_code.h"

namespace game {

/// File operations that never throw; safe on any thread.
struct FileHelper {
    /// Replaces the file, in one step, with the first `length` bytes. Makes the folder when it is missing.
    static emIOOperateCode WriteBytesToFile(const std::string& path, std::string_view bytes,
                                            std::size_t length = std::string_view::npos);
    /// What a failed write comes to: `Fail` when it was refused, `DiskFull` with an error in the log otherwise.
    static emIOOperateCode codeOf(const std::system_error& failure);
    /// Deletes a file, or a folder with all it holds. A failure is a warning in the log.
    static void erase(const std::string& path);

    /// What follows the last `root_path`, or the whole path without one; backslashes become slashes.
    static std::string AbsoluteToRelativePath(const std::string& root_path, const std::string& absolute_path);
    /// Up to the last dot, wherever that stands.
    static std::string GetPathWithoutExtension(const std::string& full_name);
};

}  // namespace game
