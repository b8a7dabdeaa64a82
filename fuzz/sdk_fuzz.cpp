// An answer of the publisher's SDK, given to every request that the game makes. "$" stands for the request's id.

#include "core/save/game_records.h"
#include "harness.h"
#include "platform/bridge/orbi_sdk.h"
#include "platform/manager/cloud_download.h"
#include "platform/manager/sdk_manager.h"

namespace fuzz {

namespace {

std::vector<std::string> waiting;

/// Supports everything, and only notes what waits for an answer.
struct SilentSdk : HostClass {
    std::optional<std::string> callText(std::string_view, const Arguments& arguments) override {
        if (const OrbiText id = OrbiParam(arguments.at(1)).get(OrbiKey::Id)) waiting.push_back(*id);
        return {};
    }
    bool callFlag(std::string_view, const Arguments&) override { return true; }
};

struct Host : HostCalls {
    std::shared_ptr<HostClass> findClass(std::string_view) override { return std::make_shared<SilentSdk>(); }
};

std::string answerWith(const OrbiParam& data) {
    return R"({"_id_":"$","_keep_":"false","code":1,"msg":"ok","data":)" + data.toJson() + "}";
}

}  // namespace

std::vector<std::string> prepare() {
    HostCalls::install(std::make_unique<Host>());
    const GameRecord slot{1, DateTime::now(), DateTime::now(), 1, 2, 3};
    const OrderedMap<std::string, CloudSaveData> list{{"7", {"http://127.0.0.1/7", "p1.dat", toJson(slot)}},
                                                      {"8", {"http://127.0.0.1/8", "m1.dat", "saveid:7"}}};
    return {answerWith(OrbiParam().put("orbigid", "1").put("orbipid", "1314")),
            answerWith(OrbiParam().put("uid", "local").put("name", "玩家").put("ext", "secret")),
            answerWith(OrbiParam().put("saveId", "7").put("unread", "true")),
            answerWith(OrbiParam().put("result", toJson(list))),
            R"({_id_:"$", code:-1.5e3, msg:"\u4e2d\n", data:{list:[1,true,null,{a:[]}], unread:1}})"};
}

void run(std::string_view input) {
    SDKManager& sdk = SDKManager::Instance();
    sdk.initSDK();
    sdk.login();
    sdk.CloudSaveLoad();
    sdk.CloudSaveUp(GameRecord{1});
    sdk.cloudsaveDel("7");
    sdk.state_loadBillboardState = enumSDKState::none;
    sdk.loadBillboardState();

    // The sign-in is answered last, since a change of user fails the cloud's requests.
    while (!waiting.empty()) {
        const std::string id = waiting.back();
        waiting.pop_back();
        attempt([&] { OrbiSDK::onCallbackDefault(replaceAll(std::string(input), "$", id)); });
        // Whatever the input left waiting must not pile up.
        attempt([&] { OrbiSDK::onCallbackDefault(OrbiParam().put(OrbiKey::Id, id).toJson()); });
    }
    if (!sdk.login_rcdpath.empty() && !isPlainName(sdk.login_rcdpath)) throw std::logic_error("an unsafe save folder");
    for (const CloudSaveData& entry : sdk.cloudSaveDataList) {
        attempt([&] { CloudDownload(sdk.cloudSaveDataList, entry.saveId).tasks(); });
    }
}

}  // namespace fuzz
