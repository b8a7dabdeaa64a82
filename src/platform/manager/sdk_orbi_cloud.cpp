/*
 * Implements the cloud requests of `SDKOrbi`: uploading a record, listing saves and deleting one.
 * All three go through `askCloud`, which ties an answer to its request and user, and they report a
 * failure to the manager at once when the platform does not offer the api. An upload is a chain:
 * `CloudSaveUp_onLoadSucc` takes a file from the queue, the private `CloudSaveUp` sends it, and a
 * good answer starts the next, until the queue is empty.
 */
#include "core/save/game_records.h"
#include "core/state/game_data.h"
#include "platform/manager/sdk_orbi.h"

namespace game {
namespace {

constexpr char SaveApi[] = "Lumar_saveGameData";
constexpr char ListApi[] = "Lumar_getGameData";
constexpr char DeleteApi[] = "Lumar_deleteGameData";

/// The login's secret, by which the platform knows whose request it is.
constexpr char StateKey[] = "state";
constexpr char NoSaveId[] = "0";
constexpr int Succeeded = 1, Failed = -1;

// Gives nothing when the text cannot be read, which the caller tells apart from a readable list
// with no saves. Each entry takes its id from its key in the JSON object.
std::optional<std::vector<CloudSaveData>> readEntries(const std::string& json) {
    try {
        std::vector<CloudSaveData> entries;
        for (const auto& [saveId, entry] : fromJson<OrderedMap<std::string, CloudSaveData>>(json)) {
            entries.emplace_back(entry).saveId = saveId;
        }
        return entries;
    } catch (const ReadError&) {
        return {};
    }
}

}  // namespace

OrbiParam SDKOrbi::cloudRequest() const {
    return OrbiParam().put("uid", mng->login_uidRaw).put("roleId", mng->login_userid);
}

void SDKOrbi::askCloud(const std::string& api, OrbiParam param, AnswerHandler handler) {
    // Two list requests get 1 and 2; when the answer to the first comes after that, the count is 2
    // and the answer is dropped.
    const unsigned number = ++cloudRequestCounts_[api];
    ask(api, param.put(StateKey, mng->login_ext), [=, this, user = mng->login_uidRaw](const Answer& answer) {
        // A late answer would be taken for that of the operation which replaced its own.
        if (number != cloudRequestCounts_[api]) return;
        handler(user == mng->login_uidRaw ? answer : Answer{Failed, "the user has changed"});
    });
}

void SDKOrbi::CloudSaveUp(const GameRecord& rcd) {
    const Path folder = GameRecords::inst().savepath;
    // Copied, because the record is read again for the second file, when the caller's own may be
    // gone.
    CloudSaveUpRcd = std::make_shared<GameRecord>(rcd);
    // The order matters: a file whose name does not begin with 'p' is sent with a link to
    // `CloudSaveID`, which the answer before it has set.
    CloudSaveUpFiles = {folder / format(GameData::saveFileName, rcd.index),
                        folder / format(GameData::mapDataFileName, rcd.index)};
    CloudSaveUp_onLoadSucc();
}

void SDKOrbi::CloudSaveUp_onLoadSucc() {
    if (CloudSaveUpFiles.empty()) return mng->onCloudSaveUp(mng->CloudSaveID);
    const Path next = std::move(CloudSaveUpFiles.front());
    CloudSaveUpFiles.pop_front();
    CloudSaveUp(next);
}

void SDKOrbi::CloudSaveUp(const Path& filepath) {
    if (!isOffered(SaveApi)) return mng->onCloudSaveUp(NoSaveId);

    const std::string name = filepath.filename();
    const bool isPlayerFile = name.starts_with('p');
    OrbiParam param = cloudRequest();
    // Ends in the file's first letter. Sending an unchanged record again for the same user gives
    // the same namespace.
    param.put("namespace",
              format("{0}_{1:yyyyMMddHHmmss}_{2}", mng->login_userid, CloudSaveUpRcd->createTime, name.substr(0, 1)));
    param.put("filePath", filepath.string()).put("fileFormat", "dat").put("customName", name);
    param.put("customData",
              isPlayerFile ? toJson(*CloudSaveUpRcd) : std::string(CloudSaveData::LinkPrefix) + mng->CloudSaveID);

    // `askCloud` puts the secret into its own copy of `param`, so the text kept for the log is
    // without it.
    askCloud(SaveApi, param, [this, isPlayerFile, withoutSecret = param.toJson()](const Answer& answer) {
        const OrbiText saveId = answer.data.get("saveId");
        const bool cannotLink = isPlayerFile && (saveId.value_or("").empty() || saveId == NoSaveId);
        if (!answer.success() || cannotLink) {
            Log::info(answer.describe(format("{0} ", SaveApi)) + " param: " + withoutSecret);
            return mng->onCloudSaveUp(NoSaveId);
        }
        // Nothing links to the map file, so the copy is whole even when the platform does not name that one.
        if (saveId) mng->CloudSaveID = *saveId;
        CloudSaveUp_onLoadSucc();
    });
}

void SDKOrbi::CloudSaveLoad() {
    if (!isOffered(ListApi)) return mng->onCloudSaveLoad(Failed, {});
    askCloud(ListApi, cloudRequest().put("saveId", ""), [this](const Answer& answer) {
        const auto entries = answer.success() ? readEntries(answer.data.get("result", "")) : std::nullopt;
        if (entries) return mng->onCloudSaveLoad(Succeeded, *entries);
        Log::info(answer.describe(ListApi) + (answer.success() ? " (the list cannot be read)" : ""));
        mng->onCloudSaveLoad(Failed, {});
    });
}

void SDKOrbi::cloudsaveDel(const std::string& saveid) {
    if (!isOffered(DeleteApi)) return mng->onCloudSaveDel(Failed);
    askCloud(DeleteApi, cloudRequest().put("saveId", saveid), [this](const Answer& answer) {
        if (!answer.success()) Log::info(answer.describe(DeleteApi));
        // The manager counts 1 alone as success; a change of user arrives here as -1.
        mng->onCloudSaveDel(answer.code);
    });
}

}  // namespace game
