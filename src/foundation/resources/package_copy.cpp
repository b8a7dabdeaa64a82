#include "foundation/resources/package_copy.h"

#include <future>

#include "engine/runtime/scenes.h"
#include "foundation/resources/common.h"
#include "foundation/resources/file_helper.h"

namespace game {

namespace {

StreamingAssetsCopy copyFile(const std::string& src, const std::string& dest) {
    const std::optional<std::string> bytes = readFile(src);
    if (!bytes) return {true, emIOOperateCode::Fail, "cannot read " + src};
    if (bytes->empty()) return {true, emIOOperateCode::Fail, src + " is empty"};
    return {true, FileHelper::WriteBytesToFile(dest, *bytes)};
}

}  // namespace

void StreamingAssetsCopy::SetResult(bool done, emIOOperateCode result, std::string readError) {
    *this = {done, result, std::move(readError)};
}

Routine StreamingAssetsCopy::Copy(std::string src, std::string dest) {
    SetResult(false, emIOOperateCode::Succeed);
    std::future<StreamingAssetsCopy> work = std::async(std::launch::async, copyFile, src, dest);
    do {
        co_await nextFrame();
    } while (work.wait_for(std::chrono::seconds(0)) != std::future_status::ready);
    *this = work.get();
}

Ref<AssetBundleBatchCopy> AssetBundleBatchCopy::Create() {
    Ref<Object> object = Object::create("AssetBundleBatchCopy");
    Scenes::keep(object);
    return object->add<AssetBundleBatchCopy>();
}

void AssetBundleBatchCopy::Destroy(Ref<AssetBundleBatchCopy> copy) {
    if (!copy) return;
    copy->stopRoutines();
    destroy(copy->object());
}

void AssetBundleBatchCopy::SetResult(bool done, emIOOperateCode result) {
    isDone = done;
    resultCode = result;
}

Routine AssetBundleBatchCopy::StartBatchCopy(std::vector<std::string> files, Callback callback) {
    if (files.empty()) co_return;
    SetResult(false, emIOOperateCode::Succeed);
    progress = 0;
    total = static_cast<int>(files.size());

    std::vector<RunningRoutine> copies;
    while (!isDone && (copies.size() < files.size() || !copy_list_.empty())) {
        if (copies.size() < files.size() && copy_list_.size() < MAX_PARALLEL_COUNT) {
            copies.push_back(start(StartCopyInitialFile(files[copies.size()], callback)));
        }
        co_await nextFrame();
    }
    for (RunningRoutine& copy : copies) copy.stop();
    copy_list_.clear();
    SetResult(true, resultCode);
}

Routine AssetBundleBatchCopy::StartCopyInitialFile(std::string local_name, Callback callback) {
    if (!copy_list_.insert(local_name).second) co_return;
    StreamingAssetsCopy copy;
    co_await copy.Copy(Common::GetInitialFileFullName(local_name), Common::GetFileFullName(local_name));
    copy_list_.erase(local_name);
    ++progress;
    if (callback) callback(*this);
    if (copy.resultCode != emIOOperateCode::Succeed && !isDone) SetResult(true, copy.resultCode);
}

}  // namespace game
