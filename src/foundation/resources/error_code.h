#pragma once

#include <string>
#include <string_view>

#include "engine/base/fields.h"
#include "foundation/prelude.h"

namespace game {

/// How a write ended: `DiskFull` stands for every input or output error.
enum class emIOOperateCode : int { Succeed = 0, Fail = 1, DiskFull = 2 };

/// Why the launch of the bundle manager or a hot update failed. `enumName` gives the member's name.
enum class emErrorCode : int {
    None = 0,
    ParameterError = 1,
    TimeOut = 2,
    PreprocessError = 3,
    DiskFull = 4,
    WriteException = 5,
    LoadMainManifestFailed = 101,
    LoadResourcesManifestFailed = 102,
    LoadResourcesPackagesFailed = 103,
    LoadNewMainManifestFailed = 104,
    LoadNewResourcesManiFestFailed = 105,
    NotFindAssetBundle = 201,
    InvalidURL = 1001,
    ServerNoResponse = 1002,
    DownloadFailed = 1003,
    DownloadMainConfigFileFailed = 1004,
    DownloadAssetBundleFailed = 1005,
    InvalidPackageName = 2001,
};
std::span<const EnumName<emErrorCode>> enumNames(emErrorCode);

/// The error state of a piece of work that goes through all its steps and skips them once one has failed.
class ErrorState {
public:
    emErrorCode ErrorCode() const { return errorCode_; }
    bool IsFailed() const { return errorCode_ != emErrorCode::None; }

    /// Records the code and logs it.
    void Error(emErrorCode code, std::string_view message = {});
    /// The same for a write that did not succeed.
    void ErrorWriteFile(emIOOperateCode result, std::string_view message = {});

protected:
    /// `owner` is a literal that heads the log lines.
    explicit ErrorState(std::string_view owner) : owner_(owner) {}
    void clearError() { errorCode_ = emErrorCode::None; }

private:
    std::string_view owner_;
    emErrorCode errorCode_ = emErrorCode::None;
};

}  // namespace game
