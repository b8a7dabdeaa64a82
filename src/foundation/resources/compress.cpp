/*
 * Packs and unpacks LZMA files on disk and turns each way of failing into an emIOOperateCode.
 * Unpacking goes from file to file under a byte limit, while packing holds the whole input and its
 * packed form in memory.
 */
#include "foundation/resources/compress.h"

#include "engine/base/compression.h"
#include "engine/base/files.h"
#include "foundation/resources/file_helper.h"

namespace game {

emIOOperateCode Compress::DecompressFile(const std::string& input, const std::string& output, std::uint64_t limit) {
    if (!fileExists(input)) return emIOOperateCode::Fail;
    try {
        // With an empty output, "ui.7z" unpacks to "ui".
        switch (lzmaDecompressFile(input, output.empty() ? GetDefaultFileName(input) : output, limit)) {
            case Unpacked::Done: return emIOOperateCode::Succeed;
            case Unpacked::Damaged: Log::error(input + " cannot be unpacked"); break;
            case Unpacked::TooLarge: Log::error(format("{0} unpacks to more than {1} bytes", input, limit)); break;
        }
        // A damaged and an oversized input both end up here, after their line in the log.
        return emIOOperateCode::Fail;
    } catch (const std::system_error& failure) {
        return FileHelper::codeOf(failure);
    }
}

emIOOperateCode Compress::CompressFile(const std::string& input, const std::string& output) {
    const std::optional<std::string> bytes = readFile(input);
    if (!bytes) return emIOOperateCode::Fail;
    return FileHelper::WriteBytesToFile(output.empty() ? GetCompressFileName(input) : output, lzmaCompress(*bytes));
}

}  // namespace game
