/*
 * Wraps file operations so that failures come back as codes or go to the log, and cuts paths as
 * plain text without looking at the disk. WriteBytesToFile leaves it to codeOf to sort the system
 * errors.
 */
#include "foundation/resources/file_helper.h"

#include "foundation/resources/common.h"

namespace game {

emIOOperateCode FileHelper::WriteBytesToFile(const std::string& path, std::string_view bytes, std::size_t length) {
    try {
        // A length beyond the end, like the default npos, takes all the bytes.
        writeFile(path, bytes.substr(0, length));
        return emIOOperateCode::Succeed;
    } catch (const std::system_error& failure) {
        return codeOf(failure);
    } catch (const std::exception&) {
        return emIOOperateCode::Fail;
    }
}

emIOOperateCode FileHelper::codeOf(const std::system_error& failure) {
    // Being refused says nothing about the disk.
    const std::error_code code = failure.code();
    if (code == std::errc::permission_denied || code == std::errc::operation_not_permitted) {
        return emIOOperateCode::Fail;
    }
    Log::error(format("WriteBytesToFile() = FAILED! Msg:{0}, Type:{1}", failure.what(), "std::system_error"));
    return emIOOperateCode::DiskFull;
}

void FileHelper::erase(const std::string& path) {
    std::error_code failure;
    // A path that does not exist is no failure here, so it gives no warning.
    std::filesystem::remove_all(path, failure);
    if (failure) Log::warning(format("Cannot delete {0}: {1}", path, failure.message()));
}

std::string FileHelper::AbsoluteToRelativePath(const std::string& root_path, const std::string& absolute_path) {
    const std::string path = Common::CovertCommonPath(absolute_path);
    // With the root "res", "/data/res/ui/res/a.png" gives "a.png". The root itself is not
    // converted, so it has to be written with forward slashes to match.
    const std::size_t root = path.rfind(root_path);
    if (root == std::string::npos) return path;
    const std::string rest = path.substr(root + root_path.size());
    return rest.starts_with('/') ? rest.substr(1) : rest;
}

std::string FileHelper::GetPathWithoutExtension(const std::string& full_name) {
    // Without a dot, rfind gives npos and the whole name comes back.
    return full_name.substr(0, full_name.rfind('.'));
}

}  // namespace game
