#pragma once

#include <cstdint>
#include <limits>
#include <string>

namespace game {

struct DownloadTask {
    std::string url;
    std::string targetPath;
    std::string fileName;  ///< for messages; the target's file name when left empty
    /// A file of more bytes fails, whether its server says so at once or sends it without a length. It is
    /// cut off there, and none of it reaches the target.
    std::int64_t longest = std::numeric_limits<std::int64_t>::max();
};

struct DownloadResult {
    bool success = false;
    std::string targetPath;  ///< set on success
    std::string error;       ///< set on failure
    DownloadTask task;
    std::int64_t fileSize = 0;

    std::string text() const;
};

struct DownloadProgress {
    int currentIndex = 0;  ///< the files ended so far + 1
    int totalCount = 0;
    float currentProgress = 0;
    std::string currentFileName;
    std::int64_t downloadedBytes = 0;
    std::int64_t totalBytes = 0;  ///< not known: always 0

    float totalProgress() const;
    std::string text() const;
};

struct DownloadStatus {
    bool isDownloading = false;
    int queueCount = 0, completedCount = 0, failedCount = 0;
    float totalProgress = 0;
};

}  // namespace game
