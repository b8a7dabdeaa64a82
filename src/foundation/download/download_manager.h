#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/files.h"
#include "engine/runtime/shared_signal.h"
#include "foundation/download/download_records.h"
#include "foundation/singleton.h"

namespace game {

/// Downloads a queue of files, three at a time, with three attempts of 30 s each, each file within the length
/// that its task allows. A target is replaced in one step, and what it held is kept as its path + ".backup".
/// Main thread only, apart from subscribing and unsubscribing.
class DownloadManager : public MonoSingleton<DownloadManager> {
public:
    using Results = std::vector<DownloadResult>;

    SharedSignal<const DownloadProgress&> OnProgress;
    /// Once every file has ended, well or badly. Its handlers are dropped then, but survive a cancel.
    SharedSignal<const Results&> OnAllComplete;
    SharedSignal<const DownloadResult&> OnSingleComplete;
    /// For each file that failed its last attempt.
    SharedSignal<const std::string&> OnError;

    /// A task without an address or a target is dropped with an error in the log.
    void AddDownload(std::string url, std::string targetPath, std::string displayName = "");
    void AddDownload(DownloadTask task);
    void AddDownloads(const std::vector<DownloadTask>& tasks);
    /// Ignored during a run. With nothing queued, `onComplete` is called at once.
    void StartDownloads(std::function<void(const Results&)> onComplete = {});
    void CancelDownloads();
    DownloadStatus GetStatus() const;

    void created() override;
    void destroyed() override;

private:
    Routine processQueue();
    Routine downloadFile(DownloadTask task);
    Routine attempt(std::shared_ptr<DownloadResult> result, Path temporary, int number);
    void reportProgress(const DownloadTask& task, float progress, std::int64_t bytes) const;
    Path temporaryPathFor(const Path& target) const;
    void removeTemporaryFiles(const std::function<bool(const Path&)>& unwanted) const;

    std::deque<DownloadTask> _downloadQueue;
    Results _results;
    bool _isDownloading = false;
    Path _tempDirectory;
    int _totalFiles = 0, _completedFiles = 0, _failedFiles = 0, _activeFiles = 0;
};

}  // namespace game
