#include "foundation/download/download_manager.h"

#include <algorithm>

#include "engine/net/web_download.h"

namespace game {

namespace {

namespace fs = std::filesystem;

constexpr int MaxConcurrentDownloads = 3;
constexpr int MaxRetryCount = 3;
constexpr int TimeoutSeconds = 30;
constexpr double ProgressUpdateInterval = 0.1;
constexpr std::chrono::hours LeftoverLifetime{24};

/// Deletes its file however the attempt ends, a cancel included.
class TemporaryFile {
public:
    explicit TemporaryFile(Path path) : path_(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        std::error_code failure;
        fs::remove(path_, failure);
        if (failure) Log::warning("删除临时文件失败: " + failure.message());
    }

private:
    Path path_;
};

void moveIntoPlace(const Path& temporary, DownloadResult& result) {
    const std::string& target = result.task.targetPath;
    try {
        if (const std::optional<std::string> old = readFile(target)) writeFile(target + ".backup", *old);
        moveFile(temporary, target);
        if (!fileExists(target)) {
            result.error = "文件复制失败，目标文件不存在";
            return;
        }
        result.fileSize = static_cast<std::int64_t>(fs::file_size(target));
        result.targetPath = target;
        result.error.clear();
        result.success = true;
    } catch (const std::exception& failure) {
        result.error = format("文件移动失败: {0}", failure.what());
    }
}

bool isScrap(const Path& file) { return file.extension() == ".tmp"; }

void makeFolder(const Path& folder) {
    std::error_code reportedByTheWrite;
    fs::create_directories(folder, reportedByTheWrite);
}

}  // namespace

void DownloadManager::created() {
    _tempDirectory = Path(Application::folders().cache) / "DownloadCache";
    makeFolder(_tempDirectory);
    removeTemporaryFiles([](const Path& file) {
        return fs::last_write_time(file) < fs::file_time_type::clock::now() - LeftoverLifetime;
    });
}

void DownloadManager::destroyed() {
    if (_isDownloading) CancelDownloads();
    std::error_code ignored;
    fs::remove_all(_tempDirectory, ignored);
}

void DownloadManager::AddDownload(std::string url, std::string targetPath, std::string displayName) {
    AddDownload(DownloadTask{std::move(url), std::move(targetPath), std::move(displayName)});
}

void DownloadManager::AddDownload(DownloadTask task) {
    if (task.url.empty() || task.targetPath.empty()) return Log::error("下载任务URL或目标路径为空");
    if (task.fileName.empty()) task.fileName = Path(task.targetPath).filename();
    _downloadQueue.push_back(std::move(task));
}

void DownloadManager::AddDownloads(const std::vector<DownloadTask>& tasks) {
    for (const DownloadTask& task : tasks) AddDownload(task);
}

void DownloadManager::StartDownloads(std::function<void(const Results&)> onComplete) {
    if (_isDownloading) return Log::warning("下载正在进行中，请等待完成");
    if (_downloadQueue.empty()) {
        Log::warning("没有下载任务");
        if (onComplete) onComplete({});
        return;
    }
    if (onComplete) OnAllComplete.add(std::move(onComplete));
    _isDownloading = true;
    _totalFiles = static_cast<int>(_downloadQueue.size());
    _completedFiles = _failedFiles = _activeFiles = 0;
    _results.clear();
    start(processQueue());
}

void DownloadManager::CancelDownloads() {
    stopRoutines();
    _isDownloading = false;
    _downloadQueue.clear();
    removeTemporaryFiles(isScrap);
}

DownloadStatus DownloadManager::GetStatus() const {
    const auto ended = static_cast<float>(_completedFiles + _failedFiles);
    return {_isDownloading, static_cast<int>(_downloadQueue.size()), _completedFiles, _failedFiles,
            _totalFiles == 0 ? 0 : ended / static_cast<float>(_totalFiles)};
}

Routine DownloadManager::processQueue() {
    Log::info(format("开始处理下载队列，共 {0} 个文件", _totalFiles));
    for (const DownloadTask& task : _downloadQueue) makeFolder(Path(task.targetPath).parent_path());

    while (!_downloadQueue.empty() || _activeFiles > 0) {
        while (_activeFiles < MaxConcurrentDownloads && !_downloadQueue.empty()) {
            Routine download = downloadFile(_downloadQueue.front());
            _downloadQueue.pop_front();
            ++_activeFiles;
            start(std::move(download));
        }
        co_await nextFrame();
    }

    Log::info(format("所有下载完成，成功: {0}, 失败: {1}", _completedFiles, _failedFiles));
    // The run is over before the handlers hear of it, so that one may throw or start the next run.
    removeTemporaryFiles(isScrap);
    _isDownloading = false;
    OnAllComplete.take()(Results(_results));
}

Routine DownloadManager::downloadFile(DownloadTask task) {
    const auto result = std::make_shared<DownloadResult>();
    result->task = task;
    const Path temporary = temporaryPathFor(task.targetPath);
    for (int number = 1;; ++number) {
        co_await attempt(result, temporary, number);
        if (result->success || number == MaxRetryCount) break;
        Log::info(format("等待 {0} 秒后重试...", number));
        co_await waitRealSeconds(static_cast<float>(number));
        Log::info(format("重试下载: {0} ({1}/{2})", task.fileName, number + 1, MaxRetryCount));
    }

    ++(result->success ? _completedFiles : _failedFiles);
    --_activeFiles;
    _results.push_back(*result);
    if (!result->success) guarded([&] { OnError(format("下载失败: {0} - {1}", task.fileName, result->error)); });
    OnSingleComplete(*result);
}

Routine DownloadManager::attempt(std::shared_ptr<DownloadResult> result, Path temporary, int number) {
    makeFolder(_tempDirectory);  // the host may empty its cache at any time
    const TemporaryFile cleanUp(temporary);
    const WebDownload request(result->task.url, temporary, std::chrono::seconds(TimeoutSeconds), result->task.longest);
    const double began = Time::realNow();
    double reported = began;

    co_await nextFrame();
    while (request.result() == WebResult::InProgress) {
        if (Time::realNow() - began > TimeoutSeconds) {
            result->error = format("下载超时 ({0}秒)", TimeoutSeconds);
            co_return;
        }
        if (Time::realNow() - reported > ProgressUpdateInterval) {
            reportProgress(result->task, request.progress(), request.downloadedBytes());
            reported = Time::realNow();
        }
        co_await nextFrame();
    }

    if (request.result() != WebResult::Success) {
        result->error =
            format("{0}: {1} (尝试 {2}/{3})", enumName(request.result()), request.error(), number, MaxRetryCount);
        co_return;
    }
    moveIntoPlace(temporary, *result);
    if (result->success) reportProgress(result->task, 1, request.downloadedBytes());
}

void DownloadManager::reportProgress(const DownloadTask& task, float progress, std::int64_t bytes) const {
    guarded([&] { OnProgress({_completedFiles + _failedFiles + 1, _totalFiles, progress, task.fileName, bytes}); });
}

Path DownloadManager::temporaryPathFor(const Path& target) const {
    std::string name = format("{0}_{1:yyyyMMddHHmmss}_{2}{3}", target.stem().string(), DateTime::now(),
                              Random::range(1000, 9999), target.extension().string());
    constexpr std::string_view Forbidden = "\"*/:<>?\\|";
    std::ranges::replace_if(
        name, [&](char c) { return static_cast<unsigned char>(c) < ' ' || Forbidden.find(c) != Forbidden.npos; }, '_');
    return _tempDirectory / name;
}

void DownloadManager::removeTemporaryFiles(const std::function<bool(const Path&)>& unwanted) const {
    try {
        for (const fs::directory_entry& entry : fs::directory_iterator(_tempDirectory)) {
            std::error_code failure;
            if (entry.is_regular_file() && unwanted(entry.path())) fs::remove(entry.path(), failure);
            if (failure) Log::warning("清理临时文件失败: " + failure.message());
        }
    } catch (const fs::filesystem_error& failure) {
        Log::warning(format("清理临时目录失败: {0}", failure.what()));
    }
}

}  // namespace game
