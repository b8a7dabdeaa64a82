/*
 * Exercises the bridge that carries OrbiSDK calls to a platform and its answers back. The Bridge
 * fixture installs a scripted SDK that records requests; a test then replies through
 * answerRequest, answer or raw send, and Answers turns each callback into one line of text to
 * compare. A request is matched to its answer by the "_id_" that invoke adds, so an answer can be
 * given only after its request was made. The Editor tests run the same OrbiSDKApi template over a
 * client that answers by itself.
 */
#include <gmock/gmock.h>

#include "engine/base/hash.h"
#include "platform/bridge/orbi_client_editor.h"
#include "platform/bridge/orbi_util.h"
#include "platform/bridge/special_api.h"
#include "platform/scripted_sdk.h"
#include "support/log_capture.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Notes each answer as its listener's name, code, message and data.
struct Answers {
    // The callback keeps a pointer to this object, so the Answers must outlive every listener made
    // from it. An absent message or data is written as "-", which tells it from an empty text.
    OrbiBack to(std::string name) {
        return [this, name](int code, const OrbiText& msg, const OrbiText& data) {
            heard.push_back(format("{0} {1} {2} {3}", name, code, msg.value_or("-"), data.value_or("-")));
        };
    }
    // Empties the list as it returns it, so each check sees only what was heard since the one
    // before.
    std::vector<std::string> take() { return std::exchange(heard, {}); }

    std::vector<std::string> heard;
};

struct Bridge : testing::Test {
    // Returns its own copy of param after invoke has put "_id_" into it; answerRequest needs that
    // id to find the listener.
    OrbiParam ask(const std::string& api, const std::string& listener, OrbiParam param = {}) {
        OrbiSDK::invoke(api, param, answers.to(listener));
        return param;
    }

    test::ScriptedSdk& sdk = test::ScriptedSdk::install();
    Answers answers;
    test::LogCapture log;
};

TEST_F(Bridge, EachAnswerReachesItsOwnRequestOnce) {
    const OrbiParam first = ask("api", "first", OrbiParam().put("k", "v"));
    const OrbiParam second = ask("api", "second");
    // Two requests lead to a single registration of the callback receiver.
    EXPECT_THAT(sdk.registrations, ElementsAre(ElementsAre("OnCallbackOrbi", "OrbiBackObj:OrbiSDK.OrbiSDKClient")));
    // The id follows the caller's own keys: digits, an underscore, then a number from 1000000 to
    // 1999999.
    EXPECT_THAT(sdk.requests[0].json, testing::MatchesRegex(R"(\{"k":"v","_id_":"[0-9]+_1[0-9]{6}"\})"));

    // The second request is answered first and twice. An answer uses its listener up, so the
    // repeat is dropped, and what is heard follows the order of the answers, not of the requests.
    sdk.answerRequest(second, 1);
    sdk.answerRequest(second, 1);
    sdk.answerRequest(first, -1);
    EXPECT_THAT(answers.take(), ElementsAre("second 1 said -", "first -1 said -"));
}

TEST_F(Bridge, DataArrivesAsACompactObject) {
    // Object values arrive as text, so 7 becomes "7", and a string that itself holds an object is
    // unpacked. Other plain values are wrapped under "_result_", an empty string or an array gives
    // an empty object, and null counts as no data.
    const struct {
        const char *data, *delivered;
    } cases[] = {{R"({ "uid": "7" })", R"({"uid":"7"})"},
                 {R"("{\"uid\":7}")", R"({"uid":"7"})"},
                 {R"("abc")", R"({"_result_":"abc"})"},
                 {"5", R"({"_result_":"5"})"},
                 {R"("")", "{}"},
                 {"[1]", "{}"},
                 {"null", "-"}};
    for (auto [data, delivered] : cases) {
        sdk.answerRequest(ask("api", "got"), 1, data);
        EXPECT_THAT(answers.take(), ElementsAre(std::string("got 1 said ") + delivered)) << data;
    }
}

TEST_F(Bridge, ARegistrationIsKeptAndReplaced) {
    // The "setCallback" prefix makes a listener lasting in whatever case it is written; other
    // names need "_keep_". Either way the new listener displaces an earlier one of the same api,
    // even the one-time "watch" that is still waiting.
    const OrbiParam replaced[] = {ask("setCallbackX", "old"), ask("watch", "old")};
    const OrbiParam current[] = {ask("SETCALLBACKx", "new"), ask("watch", "new", OrbiParam().put("_keep_", "1"))};
    for (const OrbiParam& request : replaced) sdk.answerRequest(request, 1);
    EXPECT_THAT(answers.take(), IsEmpty());

    for (const OrbiParam& request : current) {
        // The answer with keep false is still delivered but ends the registration, so of three
        // answers two are heard.
        for (bool keep : {true, false, true}) sdk.answerRequest(request, 1, "null", keep);
        EXPECT_EQ(answers.take().size(), 2u);
    }
}

TEST_F(Bridge, MalformedAndUnknownAnswersLeaveTheRequestWaiting) {
    const OrbiParam request = ask("api", "got");
    // An empty text, a bare word, an array, an object without an id and an unknown id are all
    // passed over without a logged failure.
    for (const char* text : {"", "plain", "[1]", R"({"code":1})", R"({"_id_":"other","code":1})"}) sdk.send(text);
    EXPECT_THAT(log.failures(), IsEmpty());

    // The quote after secret is never closed, so reading fails although the id stands in front.
    // The failure is logged once, without quoting the text received.
    sdk.send(R"({"_id_":")" + *request.get("_id_") + R"(","code":1,"msg":"secret)");
    EXPECT_EQ(log.failures().size(), 1u);
    EXPECT_FALSE(log.contains("secret"));
    EXPECT_THAT(answers.take(), IsEmpty());

    sdk.answerRequest(request, 1);
    EXPECT_EQ(answers.take().size(), 1u);
}

TEST_F(Bridge, ObserversHearEveryRequestAndEachAnswerThatFindsItsCallback) {
    std::vector<std::string> heard;
    OrbiInvoker::ObserveOnInvoke = [&](const std::string& api, const OrbiParam* param) {
        heard.push_back(format("asked {0} {1}", api, param ? param->toJson() : "-"));
    };
    OrbiInvoker::ObserveOnCallback = [&](const OrbiText& api, int code, const OrbiText& msg, const OrbiText& data) {
        heard.push_back(format("answered {0} {1} {2} {3}", api.value_or("-"), code, *msg, data.value_or("-")));
    };
    // A nameless api is still shown to the observer, hence "asked" with two spaces, but it is
    // neither sent nor given an id.
    EXPECT_EQ(OrbiSDK::invoke("", answers.to("never")), std::nullopt);
    const OrbiParam request = ask("api", "got", OrbiParam().put("k", "v"));
    sdk.send(R"({"_id_":")" + *request.get("_id_") + R"(","_api_":"api","code":"1","msg":"ok","data":{"a":1}})");
    // The first answer used the callback up, so this one reaches neither the listener nor the
    // observer.
    sdk.send(R"({"_id_":")" + *request.get("_id_") + R"(","code":1})");
    // The observers are static and hold a reference to the local heard, so they must be cleared
    // before the test returns.
    OrbiInvoker::ObserveOnInvoke = {};
    OrbiInvoker::ObserveOnCallback = {};

    EXPECT_EQ(sdk.requests.size(), 1u) << "an api without a name is not sent";
    // The request is observed without "_id_", so the observer runs before the id is added.
    EXPECT_THAT(heard, ElementsAre("asked  -", R"(asked api {"k":"v"})", R"(answered api 1 ok {"a":"1"})"));
    EXPECT_THAT(answers.take(), ElementsAre(R"(got 1 ok {"a":"1"})"));
}

TEST_F(Bridge, AFailingStaticCallIsLoggedAndReportsNothing) {
    sdk.broken = true;
    EXPECT_EQ(OrbiSDK::invoke("login"), std::nullopt);
    EXPECT_FALSE(OrbiSDK::isSupport("login"));
    EXPECT_THAT(log.failures(), ElementsAre("[OrbiSDK] invoke(login,...) 报错:\nthe call broke",
                                            "[OrbiSDK] isSupport(login) 报错:\nthe call broke"));
}

TEST_F(Bridge, ConveniencesSendTheirRequests) {
    OrbiLog::logCreateRole("3", "角色", "1", {});
    EXPECT_EQ(sdk.requests.back().json, R"({"roleId":"3","roleName":"角色","roleLevel":"0","serverId":"1"})");

    SpecialApiKavojm::ShowWebBBS(answers.to("forum"));
    EXPECT_EQ(sdk.requestsOf("KavoAssiSupportFunc").at(0).get("Kavo_api_assi_funcs"), "3002");
    // The listener hears 2 for -2, because the code passes through the mapping checked in
    // ChannelCodesAndAssistantNames.
    sdk.answer("KavoAssiSupportFunc", -2);
    EXPECT_THAT(answers.take(), ElementsAre("forum 2 said -"));

    // A false result is not remembered: each call asks the platform again.
    EXPECT_FALSE(SpecialApiKavojm::IsKavojm());
    EXPECT_FALSE(SpecialApiKavojm::IsKavojm());
    EXPECT_EQ(sdk.requestsOf("getPlatformInfo").size(), 2u);

    OrbiUtil::Toast("你好");
    TLog::SendLog(7);
    // An empty optional leaves "value" out of the request, while the call above, which names no
    // value, sends it as an empty text.
    TLog::SendLog(8, {}, answers.to("tlog"));
    TLog::SetDebug(true);
    EXPECT_EQ(sdk.requestsOf("toast").at(0).toJson(), R"({"content":"你好"})");
    EXPECT_EQ(sdk.requestsOf("tlog").at(0).put("_id_", {}).toJson(), R"({"code":"7","value":""})");
    EXPECT_EQ(sdk.requestsOf("tlog").at(1).put("_id_", {}).toJson(), R"({"code":"8"})");
    EXPECT_EQ(sdk.requestsOf("tlogSetDebug").at(0).get("debug"), "True");
    sdk.answer("tlog", 1);
    EXPECT_THAT(answers.take(), ElementsAre("tlog 1 said -"));
}

TEST(SpecialApi, ChannelCodesAndAssistantNames) {
    // Negative codes lose their sign and 1 becomes 0, whereas 7 passes unchanged.
    const std::pair<int, int> codes[] = {{-2, 2}, {-1, 1}, {0, 0}, {1, 0}, {7, 7}};
    for (auto [code, raw] : codes) EXPECT_EQ(SpecialApiUtil::GetRawSpecialCode(code), raw) << code;
    EXPECT_EQ(SpecialApiKavojm::AssiFunc::getNameById(3002), "论坛");
    EXPECT_EQ(SpecialApiKavojm::AssiFunc::getNameById(9999), "新东西?");
}

TEST(BridgeWithoutSdk, ComplainsOnceAndThenStaysSilent) {
    test::LogCapture log;
    OrbiParam param;
    EXPECT_EQ(OrbiSDK::invoke("login", param, {}), std::nullopt);
    EXPECT_FALSE(OrbiSDK::isSupport("login"));
    EXPECT_THAT(log.failures(), ElementsAre(HasSubstr("com.orbi.sdk.OrbiSDK")));
}

using Editor = OrbiSDKApi<OrbiSDKClientEditor>;

// One lasting registration hears all four answers. A login's "ext" contains the MD5 of uid and
// name joined, here of "u_001ann"; a "code" parameter of -2 plays a cancelled login.
TEST(EditorClient, AnswersEveryLoginStateOnTheRegistration) {
    Answers answers;
    Editor::invoke("setCallbackLoginState", answers.to("state"));
    Editor::invoke("login", OrbiParam().put("name", "ann"));
    Editor::invoke("login", OrbiParam().put("code", "-2"));
    Editor::invoke("switchUser");
    Editor::invoke("logout");
    EXPECT_THAT(answers.take(),
                ElementsAre(testing::AllOf(HasSubstr(R"(state 1 succ {"uid":"u_001","name":"ann","ext":{)"),
                                           HasSubstr(md5Hex("u_001ann"))),
                            HasSubstr("state -2 cancel"), HasSubstr(R"(state 3 switch succ {"uid":"u_002")"),
                            "state 5 logout succ -"));
}

TEST(EditorClient, OffersOnlyItsOwnOperationsAndChecksTheirParameters) {
    test::LogCapture log;
    Answers answers;
    // The platform info is the return value, so the listener handed in stays silent.
    EXPECT_EQ(PlatformInfo(*Editor::invoke("getPlatformInfo", answers.to("never"))).channelSY, "270");
    Editor::invoke("checkUpdate", answers.to("update"));
    Editor::invoke("release", OrbiParam().put("code", "9"), answers.to("release"));
    EXPECT_THAT(answers.take(), ElementsAre("update 1 no update -", "release 9 9 -"));

    EXPECT_TRUE(Editor::isSupport("login"));
    EXPECT_FALSE(Editor::isSupport("Login"));
    Editor::invoke("toast");
    // A parameter that is present but empty is refused like an absent one.
    Editor::invoke("logRoleLevel", OrbiParam().put("roleLevel", "2").put("serverId", ""));
    Editor::invoke("setOauthData", OrbiParam().put("oauthData", R"({"code":1})"));
    Editor::invoke("setOauthData", OrbiParam().put("oauthData", R"({"token":"secret)"));
    EXPECT_THAT(log.failures(),
                ElementsAre(HasSubstr("无 toast 功能"), HasSubstr("参数 serverId 为空"), HasSubstr("解析错误")));
    EXPECT_FALSE(log.contains("secret"));
}

}  // namespace
}  // namespace game
