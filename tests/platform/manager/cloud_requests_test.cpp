/*
 * Checks the cloud requests of SDKManager step by step against scripted answers, with no server
 * behind them. The fixture signs in as user 7; each test then starts an operation, answers its
 * requests by api name and reads the state field and whatever request follows. An operation runs
 * over several answers, so a test has to wait for each request before it can answer it.
 */
#include <gmock/gmock.h>

#include "core/save/game_records.h"
#include "platform/manager/sdk_manager.h"
#include "platform/scripted_sdk.h"
#include "support/log_capture.h"

namespace game {
namespace {

constexpr char Save[] = "Lumar_saveGameData";
constexpr char List[] = "Lumar_getGameData";
constexpr char Delete[] = "Lumar_deleteGameData";

struct CloudRequests : testing::Test {
    // Members are built before this body runs, so the scripted SDK is in place when login
    // registers its listener. The answer supplies the uid and ext that later requests carry.
    CloudRequests() {
        manager.login();
        sdk.answer("setCallbackLoginState", 1, R"({"uid":"7","ext":"s3cret"})");
        GameRecords::inst().savepath = "/saves";
    }
    // ext goes out as "state" in requests and must not turn up in the log in any of these tests,
    // even where parameters are logged.
    ~CloudRequests() override { EXPECT_FALSE(log.contains("s3cret")); }

    test::LogCapture log;
    test::ScriptedSdk& sdk = test::ScriptedSdk::install();
    SDKManager& manager = SDKManager::Instance();
    const GameRecord slot{.index = 3, .createTime = DateTime({2026, 1, 2, 3, 4, 5})};
};

TEST_F(CloudRequests, AnUploadLinksTheMapFileToThePlayerFile) {
    manager.CloudSaveUp(slot);
    sdk.answer(Save, 1, R"({"saveId":41})");
    // The first id belongs to the player file only. The upload stays in progress until the map
    // file has its own id, and CloudSaveID ends as that second one, 42. Ids are taken as numbers
    // or as texts.
    EXPECT_EQ(manager.cloudSaveUpState, enumSDKState::progress);
    sdk.answer(Save, 1, R"({"saveId":"42"})");
    EXPECT_EQ(manager.cloudSaveUpState, enumSDKState::ok);
    EXPECT_EQ(manager.CloudSaveID, "42");

    std::vector<OrbiParam> sent = sdk.requestsOf(Save);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].get("customName"), "p3.dat");
    EXPECT_EQ(sent[0].get("customData"), toJson(slot));
    // The map file names the player file by "saveid:41", which is how the two are found together
    // later. Its namespace joins user, creation time and "_m".
    EXPECT_EQ(sent[1].put("_id_", {}).toJson(),
              R"({"uid":"7","roleId":"Orbi_7","namespace":"Orbi_7_20260102030405_m","filePath":"/saves/m3.dat",)"
              R"("fileFormat":"dat","customName":"m3.dat","customData":"saveid:41","state":"s3cret"})");
}

TEST_F(CloudRequests, APlayerFileThatFailsOrGetsNoIdEndsTheUpload) {
    const struct {
        // Code 1 alone is not enough: without data, or with an empty id or "0", the upload fails
        // and no map file is sent.
        int code;
        const char* data;
    } cases[] = {{-1, R"({"saveId":"5"})"}, {1, "null"}, {1, R"({"saveId":""})"}, {1, R"({"saveId":"0"})"}};
    for (auto [code, data] : cases) {
        sdk.requests.clear();
        manager.CloudSaveID = "of an earlier upload";
        manager.CloudSaveUp(slot);
        sdk.answer(Save, code, data);
        EXPECT_EQ(manager.cloudSaveUpState, enumSDKState::fail) << data;
        EXPECT_EQ(sdk.requests.size(), 1u) << data;
    }
    EXPECT_TRUE(log.contains(R"(Lumar_saveGameData False said param: {"uid":"7")"));
}

TEST_F(CloudRequests, ALateAnswerDoesNotAdvanceTheOperationThatReplacedIt) {
    manager.CloudSaveUp(slot);
    manager.CloudSaveUp(slot);
    // The answer to the replaced upload must not send a map file, so there are still just the two
    // player files.
    sdk.answerRequest(sdk.requestsOf(Save).front(), 1, R"({"saveId":"1"})");
    EXPECT_EQ(sdk.requestsOf(Save).size(), 2u);

    manager.CloudSaveLoad();
    manager.CloudSaveLoad();
    // Both list requests are answered, yet the list holds one entry rather than one per answer.
    for (const OrbiParam& request : sdk.requestsOf(List)) sdk.answerRequest(request, 1, R"({"result":{"a":{}}})");
    EXPECT_EQ(manager.cloudSaveDataList.size(), 1u);
}

TEST_F(CloudRequests, AnUploadDoesNotGoOnInAnotherUsersName) {
    manager.CloudSaveUp(slot);
    // The user changes between the two files. The map file would go out under uid 8 while its
    // player file belongs to 7, so the upload fails instead.
    sdk.answer("setCallbackLoginState", LoginStateCode::SWITCH_SUCC, R"({"uid":"8"})");
    sdk.answer(Save, 1, R"({"saveId":"1"})");
    EXPECT_EQ(manager.cloudSaveUpState, enumSDKState::fail);
    EXPECT_EQ(sdk.requestsOf(Save).size(), 1u);
}

TEST_F(CloudRequests, AListKeepsItsOrderOrFailsWhole) {
    // Entries keep the order of the answer: "9" stands before "10", which sorting as text would
    // turn round. The key becomes the saveId even over the entry's own "x". One entry that is no
    // object fails the whole list and leaves it empty.
    const struct {
        int code;
        const char* data;
        enumSDKState state;
        const char* entries;
    } cases[] = {{1, R"({"result":{"9":{"customName":"p1.dat","uid":7},"10":{"saveId":"x"}}})", enumSDKState::ok,
                  "9=p1.dat;10=;"},
                 {1, R"({"result":{}})", enumSDKState::ok, ""},
                 {1, R"({"result":{"9":{},"10":"text"}})", enumSDKState::fail, ""},
                 {1, "null", enumSDKState::fail, ""},
                 {-1, R"({"result":{"9":{}}})", enumSDKState::fail, ""}};
    for (auto [code, data, state, entries] : cases) {
        manager.CloudSaveLoad();
        sdk.answer(List, code, data);
        std::string listed;
        for (const CloudSaveData& entry : manager.cloudSaveDataList)
            listed += entry.saveId + '=' + entry.customName + ';';
        EXPECT_EQ(manager.cloudSaveLoadState, state) << data;
        EXPECT_EQ(listed, entries) << data;
    }
    EXPECT_THAT(log.failures(), testing::IsEmpty());
}

TEST_F(CloudRequests, WhatThePlatformDoesNotOfferFailsAtOnce) {
    sdk.unsupported = {Save, List, Delete};
    // Drops the requests made while signing in, so the emptiness checked below concerns these
    // three calls.
    sdk.requests.clear();
    manager.CloudSaveUp(slot);
    manager.CloudSaveLoad();
    manager.cloudsaveDel("1");
    EXPECT_THAT(std::vector({manager.cloudSaveUpState, manager.cloudSaveLoadState, manager.cloudSaveDelState}),
                testing::Each(enumSDKState::fail));
    EXPECT_TRUE(sdk.requests.empty());
    EXPECT_TRUE(log.contains("Lumar_deleteGameData 不支持"));
}

}  // namespace
}  // namespace game
