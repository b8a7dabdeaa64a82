#include "foundation/resources/compress.h"

#include "engine/base/compression.h"
#include "engine/base/files.h"
#include "foundation/resources/file_helper.h"

namespace game {

emIOOperateCode Compress::DecompressFile(const std::string& input, const std::string& output) {
    const std::optional<std::string> stream = readFile(input);
    if (!stream) return emIOOperateCode::Fail;
    const std::optional<std::string> bytes = lzmaDecompress(*stream);
    if (!bytes) {
        Log::error(input + " cannot be unpacked");
        return emIOOperateCode::Fail;
    }
    return FileHelper::WriteBytesToFile(output.empty() ? GetDefaultFileName(input) : output, *bytes);
}

emIOOperateCode Compress::CompressFile(const std::string& input, const std::string& output) {
    const std::optional<std::string> bytes = readFile(input);
    if (!bytes) return emIOOperateCode::Fail;
    return FileHelper::WriteBytesToFile(output.empty() ? GetCompressFileName(input) : output, lzmaCompress(*bytes));
}

}  // namespace game
