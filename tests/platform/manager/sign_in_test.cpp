#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <unistd.h>

#include "desktop/stand_ins.h"
#include "engine/base/files.h"
#include "engine/base/hash.h"
#include "engine/base/preferences.h"
#include "engine/base/settings.h"
#include "platform/manager/sdk_manager.h"
#include "platform/manager/sdk_orbi.h"
#include "platform/scripted_sdk.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace game {
namespace {

using State = SDKManager::SDKState;
using test::runFrames;
using testing::ElementsAre;
using testing::IsEmpty;

/// A manager that knows nothing yet, as at the start of a run.
SDKManager& freshManager() {
    SDKManager::destroyInstance();
    // Work still queued when the old manager goes is run here, before the next one exists to be
    // touched by it.
    runFrames();
    return SDKManager::Instance();
}

// Gives the names of the enabled features, each followed by a space, then the splash and login
// images. The order of the table fixes the order in the expected texts, as in "begin cloud splash
// login.png" for a manager with just those two flags on.
std::string featuresOf(const SDKManager& m) {
    const std::pair<const char*, bool> flags[] = {{"support", m.enableSupport},    {"board", m.enableBillboard},
                                                  {"forum", m.enableLuntan},       {"group", m.enableJiaqun},
                                                  {"begin", m.enableBeginPanel},   {"review", m.enableReview},
                                                  {"stars", m.enableReviewPanel2}, {"help", m.enableHelp},
                                                  {"cloud", m.enableCloudSave},    {"feedback", m.enableFeedback}};
    std::string features;
    for (auto [name, on] : flags) features += on ? name + std::string(" ") : "";
    return features + m.splashImage + ' ' + m.enterImage;
}

// Walks through a whole start with no setting touched: the user is "dev", the record folder
// "local", and login stays in State::login until frames have run.
TEST(SignIn, TheDefaultSettingsNeedNoSetUp) {
    test::LogCapture log;
    installStandIns();
    SDKManager& manager = SDKManager::Instance();
    manager.init();
    EXPECT_EQ(manager.login_userid, "dev");
    manager.initSDK();
    EXPECT_EQ(manager.state, State::initok);
    manager.login();
    EXPECT_EQ(manager.state, State::login) << "answers come between frames";
    runFrames();

    EXPECT_EQ(manager.state, State::loginok);
    EXPECT_EQ(manager.login_rcdpath, "local");
    EXPECT_TRUE(manager.enableCloudSave);
    manager.log_login();
    manager.log_enterGame("2", "2", 5, 1, "1");
    EXPECT_TRUE(
        log.contains(R"(logEnterGame {"roleId":"2","roleName":"2","roleLevel":"5","serverId":"1","serverName":"1"})"));
    // No frame runs before the check: an unsupported query must end in ok at once, or whoever
    // waits for the board would wait for an answer that is not coming.
    manager.loadBillboardState();
    EXPECT_EQ(manager.state_loadBillboardState, enumSDKState::ok);
    EXPECT_TRUE(log.contains("Lumar_gtsGetBillboardMsg 不支持"));
    EXPECT_THAT(log.failures(), IsEmpty());
    // The ext text of the login must stay out of the log.
    EXPECT_FALSE(log.contains(manager.login_ext));

    using std::filesystem::perms;
    // The mask drops the owner's bits, so a file passes only if group and others have no
    // permission at all.
    for (const auto& file : std::filesystem::directory_iterator(Application::folders().data)) {
        EXPECT_EQ(file.status().permissions() & (perms::group_all | perms::others_all), perms::none) << file;
    }
}

// Each row gives a channel's features, then the names made from user 7 and the account after
// switching to user 8. The account usually carries a prefix that the folder lacks, as A_7 and 7
// for channel 1314; channel 1 prefixes both, and 1372 uses the MD5 of the id for both.
TEST(SignIn, EveryChannelSignsInSwitchesAndLogsOut) {
    const struct {
        std::string channel, features, account, folder, nextAccount;
    } cases[] = {
        {"1314", "support board forum group begin review help cloud feedback splash login.png", "A_7", "7", "A_8"},
        {"1372", "support board review stars cloud splash1 login3.png", md5Hex("7"), md5Hex("7"), md5Hex("8")},
        {"1490", "support board begin review splash1 login.png", "7", "7", "8"},
        {"1", "support board begin cloud splash login2.png", "diror_7", "diror_7", "diror_8"},
        {"55", "support board begin cloud splash login.png", "Orbi55_7", "7", "Orbi55_8"},
        {"", "support board begin cloud splash login.png", "Orbi_7", "7", "Orbi_8"},
    };
    installStandIns();
    for (const auto& [channel, features, account, folder, nextAccount] : cases) {
        SCOPED_TRACE(channel);
        Settings::setText("localPlatformId", channel);
        Settings::setText("localUserId", "7");
        SDKManager& manager = freshManager();
        // Neither init nor initSDK is called first: login alone must also bring in the channel and
        // its features.
        manager.login();
        runFrames();
        EXPECT_EQ(featuresOf(manager), features);
        EXPECT_EQ(std::tie(manager.state, manager.login_userid, manager.login_rcdpath),
                  std::tuple(State::loginok, account, folder));
        EXPECT_EQ(manager.UIDRaw(), channel == "1372" ? account : "7");
        EXPECT_EQ(Preferences::getString("login_userid"), account);
        EXPECT_FALSE(manager.isSwitch);

        Settings::setText("localUserId", "8");
        OrbiSDK::invoke("switchUser");
        runFrames();
        EXPECT_EQ(std::tie(manager.state, manager.login_userid, manager.isSwitch),
                  std::tuple(State::switchLogin, nextAccount, true));

        // Logging out takes two steps: the id becomes "-" at once, and the platform's answer in a
        // later frame empties it together with the folder and ext.
        manager.logout();
        EXPECT_EQ(std::tie(manager.state, manager.login_userid), std::tuple(State::logout, "-"));
        runFrames();
        EXPECT_EQ(manager.state, State::logout);
        EXPECT_EQ(manager.login_userid + manager.login_rcdpath + manager.login_ext, "");
        // The default "missing" tells a stored empty text from a key that is not there.
        EXPECT_EQ(Preferences::getString("login_userid", "missing"), "");
    }
}

struct Platform : testing::Test {
    void loginState(int code, const std::string& uid = "7") {
        // Answers the newest login callback, so manager.login() must have run before; otherwise
        // there is no request to answer and the lookup throws.
        sdk.answer("setCallbackLoginState", code,
                   OrbiParam().put("uid", uid).put("name", "ann").put("ext", "e").toJson());
    }
    // Lets the platform report the channel, then forgets the requests this took, so that a test
    // sees only those it causes itself.
    void becomeChannel(const std::string& channel) {
        manager.initSDK();
        sdk.answer("getPlatformInfo", 1, OrbiParam().put("orbipid", channel).toJson());
        sdk.requests.clear();
    }

    // Members are initialised in this order, and the SDK has to be in place before the manager can
    // reach the bridge.
    test::ScriptedSdk& sdk = test::ScriptedSdk::install();
    SDKManager& manager = SDKManager::Instance();
};

// The uid becomes a folder name, so empty ids, dots, separators, control characters and overlong
// names must be refused, on a first login and on a switch alike.
TEST_F(Platform, AUserIdThatIsNoPlainNameFailsTheSignIn) {
    manager.login();
    for (const std::string& uid :
         std::vector<std::string>{"", ".", "..", "../x", "/etc", "a/b", "a\\b", "a\n", std::string(300, 'x')}) {
        for (int code : {LoginStateCode::LOGIN_SUCC, LoginStateCode::SWITCH_SUCC}) {
            // A good login first sets the folder to "7", so the empty one below proves that the
            // refusal cleared it.
            loginState(LoginStateCode::LOGIN_SUCC);
            loginState(code, uid);
            EXPECT_EQ(std::tie(manager.state, manager.login_rcdpath), std::tuple(State::loginfail, "")) << uid;
        }
    }
}

TEST_F(Platform, FailuresAndUnknownCodesSignTheUserOut) {
    manager.login();
    for (int code : {LoginStateCode::LOGIN_FAIL, LoginStateCode::LOGIN_CANCEL, LoginStateCode::SWITCH_FAIL, 0, 99}) {
        loginState(LoginStateCode::LOGIN_SUCC);
        loginState(code);
        EXPECT_EQ(std::tie(manager.state, manager.login_userid), std::tuple(State::loginfail, "")) << code;
    }
}

TEST_F(Platform, AFailedLogoutChangesNothing) {
    manager.login();
    loginState(LoginStateCode::LOGIN_SUCC);
    // Set by hand to a value no login leaves behind, so that any change made by the failed logout
    // would show.
    manager.state = State::none;
    loginState(LoginStateCode::LOGOUT_FAIL);
    EXPECT_EQ(std::tie(manager.state, manager.login_rcdpath), std::tuple(State::none, "7"));

    manager.logout();
    test::runFrames();
    EXPECT_EQ(Preferences::getString("login_userid"), "-") << "written before the platform answers";
    // The failure does not bring the user back: the "-" stays, whereas a successful logout
    // replaces it with an empty text.
    loginState(LoginStateCode::LOGOUT_FAIL);
    EXPECT_EQ(manager.state, State::logout);
    EXPECT_EQ(Preferences::getString("login_userid"), "-");
}

TEST_F(Platform, ALoginReachesTheDiskInOneWrite) {
    int writes = 0;
    // Counts the renames that put a finished file in place; the empty error code lets every step
    // go ahead.
    setFileFaultHook([&](std::string_view step, const Path&) {
        writes += step == "rename";
        return std::error_code();
    });
    manager.login();
    loginState(LoginStateCode::LOGIN_SUCC);
    EXPECT_EQ(writes, 1);
    // Called directly, without a frame between them, so both changes wait for the same write and
    // the later one, Orbi_9, is what remains.
    manager.onLoginCallBack(State::switchLogin, "Orbi_8", "8", "8", "bob", "", "", "");
    manager.onLoginCallBack(State::switchLogin, "Orbi_9", "9", "9", "cy", "", "", "");
    test::runFrames();
    // The hook refers to the local counter, so it is removed before the test ends.
    setFileFaultHook({});
    EXPECT_EQ(writes, 2) << "two answers of one frame are written once";
    EXPECT_EQ(Preferences::getString("login_userid"), "Orbi_9");
    loginState(LoginStateCode::LOGIN_SUCC);

    // From here on the fixture's manager reference points to a destroyed object; only next may be
    // used. It loads from the preferences what the last login stored.
    SDKManager& next = freshManager();
    next.load();
    EXPECT_EQ(std::tie(next.login_userid, next.login_username, next.login_nick), std::tuple("Orbi_7", "ann", ""));
}

TEST_F(Platform, AnswersToAnEarlierLoginOrAGoneManagerAreDropped) {
    test::LogCapture log;
    manager.login();
    manager.login();
    // Answers the first of the two logins; the second has replaced it, so the state must still be
    // waiting.
    sdk.answerRequest(sdk.requestsOf("setCallbackLoginState").front(), 1, R"({"uid":"7"})");
    EXPECT_EQ(manager.state, State::login);

    SDKManager& next = freshManager();
    // These requests were made by the destroyed manager, and their answers must not reach its
    // successor, which keeps its default features.
    loginState(LoginStateCode::LOGIN_SUCC);
    sdk.answer("getPlatformInfo", -1, R"({"orbipid":"1372"})");
    EXPECT_EQ(next.state, State::none);
    EXPECT_EQ(featuresOf(next), "begin cloud splash login.png");
    EXPECT_THAT(log.failures(), IsEmpty());
}

// Channel 1490 reports unread notices as "1" and channel 1 as "true"; neither word counts on the
// other's api in the second row. A failed query still ends in ok, with nothing unread.
TEST_F(Platform, TheNoticeBoardSpeaksEachChannelsDialect) {
    const struct {
        const char *channel, *query, *open, *unread;
        int code;
        bool expected;
    } cases[] = {{"1490", "Lumar_loadBillBoardStatus", "Lumar_openBillBoardPanel", "1", 1, true},
                 {"1490", "Lumar_loadBillBoardStatus", "Lumar_openBillBoardPanel", "true", 1, false},
                 {"1", "Lumar_gtsGetBillboardMsg", "Lumar_gtsOpenBillboard", "true", 1, true},
                 {"1", "Lumar_gtsGetBillboardMsg", "Lumar_gtsOpenBillboard", "true", -1, false}};
    for (auto [channel, query, open, unread, code, expected] : cases) {
        becomeChannel(channel);
        // The manager is shared by all rows, and a query already finished would otherwise carry
        // over.
        manager.state_loadBillboardState = enumSDKState::none;
        test::LogCapture log;
        manager.loadBillboardState();
        // A second call during a running query is logged but sends nothing.
        manager.loadBillboardState();
        EXPECT_EQ(sdk.requests.size(), 1u);
        EXPECT_THAT(log.texts(), ElementsAre("loadBillboardState none", "loadBillboardState progress"));
        sdk.answer(query, code, OrbiParam().put("unread", unread).toJson());
        EXPECT_EQ(std::tie(manager.state_loadBillboardState, manager.billBoardUnread),
                  std::tuple(enumSDKState::ok, expected));

        manager.openBillboard();
        EXPECT_EQ(manager.state_openBillboard, enumSDKState::progress);
        sdk.answer(open, code);
        EXPECT_EQ(manager.state_openBillboard, enumSDKState::ok);
    }
}

// On channel 1372 three stars ask for nothing and four open the review, while on 1490 the request
// goes out even if reported as unsupported.
TEST_F(Platform, AReviewDependsOnChannelStarsAndSupport) {
    const struct {
        const char* channel;
        int stars;
        const char *unsupported, *asked;
    } cases[] = {{"1372", 3, "", ""},
                 {"1372", 4, "", "ploven_openReview"},
                 {"1372", 5, "ploven_openReview", ""},
                 {"1490", 0, "Lumar_requestOpenReview", "Lumar_requestOpenReview"},
                 {"1314", 0, "", "Lumar_openCommentDialog"},
                 {"1", 5, "", ""}};
    for (auto [channel, stars, unsupported, asked] : cases) {
        becomeChannel(channel);
        sdk.unsupported = {unsupported};
        manager.openReview(stars);
        EXPECT_EQ(sdk.requests.empty() ? "" : sdk.requests.front().api, asked) << channel << ' ' << stars;
    }
}

TEST_F(Platform, PagesAndAnalyticsSendTheirApis) {
    becomeChannel("1");
    test::LogCapture log;
    manager.openSupport();
    manager.openLuntan();
    manager.openFeedback();
    manager.openHelp();
    manager.openJiaqun();
    std::vector<std::string> sent;
    // The _id_ is taken out because it belongs to the single request and is not part of what the
    // page call means.
    for (const auto& [api, json] : sdk.requests) sent.push_back(api + ' ' + OrbiParam(json).put("_id_", {}).toJson());
    EXPECT_THAT(sent, ElementsAre("Lumar_openSupport {}", R"(Lumar_openPageDetail {"biz":"2"})",
                                  R"(Lumar_openPageDetail {"biz":"3"})", R"(Lumar_openPageDetail {"biz":"4"})",
                                  "Lumar_joinQQGroup {}"));
    sdk.answer("Lumar_openSupport", 1);
    // Three page requests are open, but answer picks the latest, so a single line is logged.
    sdk.answer("Lumar_openPageDetail", -1);
    sdk.answer("Lumar_joinQQGroup", 1);
    EXPECT_THAT(log.texts(),
                ElementsAre("Lumar_openSupport True said", "Lumar_openPageDetailFalse", "Lumar_joinQQGroupTrue"));

    sdk.requests.clear();
    // Pages respect this list and send nothing, while the analytics calls below are sent
    // regardless.
    sdk.unsupported = {"Lumar_openSupport", "Lumar_openPageDetail", "Lumar_joinQQGroup", "logLoginFinish",
                       "logSelectServer",   "logCreateRole",        "logRoleLevel",      "logEnterGame"};
    manager.openSupport();
    manager.openHelp();
    manager.openJiaqun();
    EXPECT_TRUE(sdk.requests.empty());
    EXPECT_TRUE(log.contains("Lumar_openPageDetail 不支持"));

    // No login ran here, so the fields that log_login and log_selServer read are filled by hand.
    manager.login_uidRaw = "7";
    manager.login_username = "ann";
    manager.log_login();
    manager.log_selServer("0", 0, 1);
    manager.log_createRole("3", "3", 1, "1");
    manager.log_roleLevel(2, 1);
    manager.log_enterGame("3", "3", 5, 1, "1");
    sent.clear();
    for (const auto& [api, json] : sdk.requests) sent.push_back(api + ' ' + json);
    EXPECT_THAT(sent, ElementsAre(R"(logLoginFinish {"uid":"7","userName":"ann"})",
                                  R"(logSelectServer {"userName":"ann","roleId":"0","roleLevel":"0","serverId":"1"})",
                                  R"(logCreateRole {"roleId":"3","roleName":"3","serverId":"1","serverName":"1"})",
                                  R"(logRoleLevel {"roleLevel":"2","serverId":"1"})",
                                  R"(logEnterGame {"roleId":"3","roleName":"3","roleLevel":"5","serverId":"1",)"
                                  R"("serverName":"1"})"));
}

TEST(Files, AFileIsLockedWhileAnotherHoldsItOrWhenItIsMissing) {
    test::LogCapture log;
    const Path file = Path(Application::folders().data) / "held.dat";
    writeFile(file, "x");
    // The check must let go of any lock it takes, or the blocking flock below would wait forever.
    EXPECT_FALSE(SDKOrbi::IsFileLocked(file));

    // A flock belongs to the open file, not to the process, so this second opening stands in for
    // another program.
    const int holder = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    EXPECT_TRUE(SDKOrbi::IsFileLocked(file));
    close(holder);
    EXPECT_TRUE(SDKOrbi::IsFileLocked(file.string() + ".missing"));
    EXPECT_TRUE(log.contains("file locked " + file.string() + ".missing"));
}

}  // namespace
}  // namespace game
