#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "foundation/resources/error_code.h"

namespace game {

/// Copies one file out of the package, off the main thread.
struct StreamingAssetsCopy {
    bool isDone = false;
    emIOOperateCode resultCode = emIOOperateCode::Succeed;
    std::string error;  ///< why the read failed

    /// An empty file fails. Stopping the routine waits for a write that has begun.
    Routine Copy(std::string src, std::string dest);
    void SetResult(bool done, emIOOperateCode result, std::string readError = "");
};

/// Copies bundles from the shipped set to the installed one. The first failure ends the batch.
class AssetBundleBatchCopy : public Component {
public:
    using Callback = std::function<void(const AssetBundleBatchCopy&)>;

    static constexpr int MAX_PARALLEL_COUNT = 30;

    static Ref<AssetBundleBatchCopy> Create();
    /// Stops its copies at once. Takes an empty handle too.
    static void Destroy(Ref<AssetBundleBatchCopy> copy);

    /// Starts one copy a frame and calls `callback`, if any, after each.
    Routine StartBatchCopy(std::vector<std::string> files, Callback callback);

    bool isDone = false;
    emIOOperateCode resultCode = emIOOperateCode::Succeed;
    int total = 0;
    int progress = 0;  ///< copies that have ended, well or badly

private:
    Routine StartCopyInitialFile(std::string local_name, Callback callback);
    void SetResult(bool done, emIOOperateCode result);

    std::set<std::string> copy_list_;
};

}  // namespace game
