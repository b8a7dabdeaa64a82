#include "foundation/download/download_records.h"

#include <algorithm>
#include <array>

#include "foundation/prelude.h"

namespace game {

namespace {

std::string sizeText(std::int64_t bytes) {
    constexpr std::array Units{"B", "KB", "MB", "GB"};
    constexpr double Step = 1024;
    auto size = static_cast<double>(bytes);
    std::size_t unit = 0;
    for (; size >= Step && unit + 1 < Units.size(); ++unit) size /= Step;
    return format("{0:0.##} {1}", size, Units[unit]);
}

}  // namespace

std::string DownloadResult::text() const {
    return success ? format("✓ {0} -> {1} ({2})", task.fileName, targetPath, sizeText(fileSize))
                   : format("✗ {0}: {1}", task.fileName, error);
}

float DownloadProgress::totalProgress() const {
    if (totalCount <= 0) return 0;
    return std::clamp((currentProgress + static_cast<float>(currentIndex - 1)) / static_cast<float>(totalCount), 0.0f,
                      1.0f);
}

std::string DownloadProgress::text() const {
    return format("下载进度: {0}/{1} ({2:P})", currentIndex, totalCount, totalProgress());
}

}  // namespace game
