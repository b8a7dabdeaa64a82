#pragma once

#include <cstdint>
#include <string>

#include "foundation/resources/http_asy_download.h"

namespace game {

/// One resumable transfer, for a caller that polls.
class FileDownload {
public:
    /// Fetches `url` + `file_name` into the folder `root`.
    FileDownload(std::string url, std::string root, std::string file_name) { Reset(url, root, file_name); }

    bool Start() {
        Reset(URL, RootPath, FileName);
        const auto end = [this](const HttpAsyDownload&) { done_ = true; };
        const auto follow = [end](const HttpAsyDownload& download, std::int64_t count) {
            if (count == 0) end(download);
        };
        download_->Start(RootPath, FileName, {.notify = follow, .error = end});
        return true;
    }
    /// Aborts what runs and names another file, without starting.
    void Reset(std::string url, std::string root, std::string file_name) {
        download_.emplace(url);
        done_ = false;
        URL = std::move(url);
        RootPath = std::move(root);
        FileName = std::move(file_name);
    }
    void Cancel() { download_->Cancel(); }
    void Abort() { download_->Abort(); }

    /// After a cancel, only once the transfer has noticed it.
    bool IsDone() const { return done_; }
    bool IsFailed() const { return download_->IsFailed(); }
    HttpAsyDownload::emErrorCode ErrorCode() const { return download_->ErrorCode(); }
    std::int64_t CompletedSize() const { return download_->CompletedLength(); }
    std::int64_t TotalSize() const { return download_->Length(); }

private:
    std::string URL, RootPath, FileName;
    std::atomic<bool> done_ = false;
    std::optional<HttpAsyDownload> download_;
};

}  // namespace game
