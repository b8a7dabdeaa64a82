/*
 * Gives the error codes their names and keeps the state of a piece of work that may fail.
 * ErrorWriteFile translates the result of a write into an error code and passes it to Error, which
 * stores the code and logs it under the owner's name.
 */
#include "foundation/resources/error_code.h"

namespace game {

std::span<const EnumName<emErrorCode>> enumNames(emErrorCode) {
    using enum emErrorCode;
    // Static, because the returned span points into the table after the call has ended.
    static constexpr EnumName<emErrorCode> names[] = {
        {"None", None},
        {"ParameterError", ParameterError},
        {"TimeOut", TimeOut},
        {"PreprocessError", PreprocessError},
        {"DiskFull", DiskFull},
        {"WriteException", WriteException},
        {"LoadMainManifestFailed", LoadMainManifestFailed},
        {"LoadResourcesManifestFailed", LoadResourcesManifestFailed},
        {"LoadResourcesPackagesFailed", LoadResourcesPackagesFailed},
        {"LoadNewMainManifestFailed", LoadNewMainManifestFailed},
        {"LoadNewResourcesManiFestFailed", LoadNewResourcesManiFestFailed},
        {"NotFindAssetBundle", NotFindAssetBundle},
        {"InvalidURL", InvalidURL},
        {"ServerNoResponse", ServerNoResponse},
        {"DownloadFailed", DownloadFailed},
        {"DownloadMainConfigFileFailed", DownloadMainConfigFileFailed},
        {"DownloadAssetBundleFailed", DownloadAssetBundleFailed},
        {"InvalidPackageName", InvalidPackageName},
    };
    return names;
}

void ErrorState::Error(emErrorCode code, std::string_view message) {
    // A later error replaces an earlier one, so ErrorCode gives the latest.
    errorCode_ = code;
    Log::error(format("[{0}] - {1}{2}{3}", owner_, enumName(code), message.empty() ? "" : "\n", message));
}

void ErrorState::ErrorWriteFile(emIOOperateCode result, std::string_view message) {
    // The message "a.txt" makes "Disk Full, a.txt", and an empty one "Disk Full!". Succeed matches
    // neither case below and leaves an earlier error in place.
    const std::string details = message.empty() ? "!" : ", " + std::string(message);
    if (result == emIOOperateCode::Fail) Error(emErrorCode::WriteException, "WriteException" + details);
    if (result == emIOOperateCode::DiskFull) Error(emErrorCode::DiskFull, "Disk Full" + details);
}

}  // namespace game
