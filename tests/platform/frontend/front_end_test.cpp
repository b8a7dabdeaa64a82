/*
 * Plays the screens around the game as a player would: agreement and sign-in, title, lists of
 * local and cloud saves, and small prompts. FrontEnd opens a panel through UIManager and keeps its
 * exit code in result and the web pages asked for in pages; the tests tap widgets by name and then
 * check toasts, records and game data. A test that installs ScriptedSdk gets no platform answer
 * unless it gives one itself, which is how failures and silence are played.
 */
#include <map>

#include "../scripted_sdk.h"
#include "app/wiring.h"
#include "core/config/game_config.h"
#include "core/save/game_records.h"
#include "engine/base/json.h"
#include "engine/base/preferences.h"
#include "engine/runtime/application.h"
#include "platform/frontend/panel_agree.h"
#include "platform/manager/cloud_save_data.h"
#include "platform/manager/sdk_manager.h"
#include "support/app/panel_test.h"

namespace test {
namespace {

using namespace game;
using testing::Contains;
using testing::ElementsAre;

struct FrontEnd : PanelTest {
    void SetUp() override {
        wireUp();
        PanelTest::SetUp();
        // Pages are collected here, so a test can check which addresses a tap asked for.
        Application::setUrlOpener([this](const std::string& url) { pages.push_back(url); });
    }
    void openForResult(UIPanelType type) {
        // After the reset an empty result means that the panel has not reported an exit yet.
        result.reset();
        // The callback is set once PushPanel has returned and before any frame runs, so an exit
        // during the following frames is caught.
        UIManager::inst().PushPanel(type)->m_exitCallback = [this](int code) { result = code; };
        runFrames(2);
    }
    void signIn() {
        // With the agreement already stored the panel signs in by itself, with no tap.
        Preferences::setInt("agree_ok", 1);
        openForResult(UIPanelType::ClickEnterGameOrbi);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(runUntil([&] { return result == 1; }));
    }
    /// Signs in, saves a game for each day number, and opens the title past its introduction.
    void openTitleWithSaves(std::initializer_list<int> days) {
        signIn();
        GameRecords::inst().load();
        // Each round starts a fresh game and moves its clock on by whole days of 1440 minutes. The
        // run of 1.1 seconds keeps two saves more than a second apart, and the lists sort by age.
        for (int day : days) {
            data.playerData.clear();
            data.loadNew();
            data.playerData.gameTime += day * 1440;
            ASSERT_TRUE(data.save({1, 1, 1}));
            runSeconds(1.1f);
        }
        openForResult(UIPanelType::Start);
        tap("btn_close");
    }
    // A row that does not exist comes back as an empty reference, which tests use to check the
    // length of a list.
    static Ref<Object> rowOf(const Target& list, int index) {
        return list.get().getInChildren<ScrollView>()->content()->child(index);
    }
    void expectToast(const std::string& key) {
        // Compares the translated text, since toasts hold what the player reads rather than keys.
        // The extra frames let the screen move on before the next tap.
        EXPECT_TRUE(waitUntil([&] { return std::ranges::count(toasts(), tr(key)) > 0; }, 10)) << key;
        runFrames(5);
    }

    std::vector<std::string> pages;
    std::optional<int> result;
};

TEST_F(FrontEnd, EnteringNeedsTheAgreementOnce) {
    openForResult(UIPanelType::ClickEnterGameOrbi);
    look("enter_game");
    tap("btn_entergame");
    EXPECT_THAT(toasts(), ElementsAre(tr("s_agree_fail")));
    // Four taps give three pages, because the age mark opens a panel of its own, closed by the
    // btn_ok below.
    for (const char* button : {"btn_agree_1", "btn_agree_2", "btn_icp", "btn_16plus"}) tap(button);
    EXPECT_THAT(pages, ElementsAre(SDKManager::xieyiurl1(), SDKManager::xieyiurl2(), SDKManager::filingRegistryUrl()));
    look("age_rating");
    tap("btn_ok");

    tap("toggle_agree");
    // Ticking the box stores nothing yet. Entering does, which is why the panel opened again
    // further down signs in without a tap.
    EXPECT_FALSE(Preferences::has("agree_ok"));
    tap("btn_entergame");
    EXPECT_TRUE(runUntil([&] { return result == 1; }));

    openForResult(UIPanelType::ClickEnterGameOrbi);
    EXPECT_TRUE(runUntil([&] { return result == 1; })) << "with no tap";
}

TEST_F(FrontEnd, AFailedSignInBringsTheButtonBack) {
    ScriptedSdk::install();
    Preferences::setInt("agree_ok", 1);
    openForResult(UIPanelType::ClickEnterGameOrbi);
    EXPECT_FALSE(isShown("btn_entergame"));
    // The scripted platform never answers the login, so the failure is set by hand. The button
    // returns and result stays empty, as the panel is still open.
    SDKManager::Instance().state = SDKManager::SDKState::loginfail;
    expectToast("s_login_fail");
    EXPECT_TRUE(canTap("btn_entergame"));
    EXPECT_FALSE(result);
}

TEST_F(FrontEnd, TheTitleIntroducesOffersTrainingOnceAndLogsOut) {
    signIn();
    openForResult(UIPanelType::Start);
    look("introduction");
    tap("btn_close");
    look("title");
    // Without saves both continue buttons only show a message and the title stays.
    tap("btn_continuegame");
    tap("btn_continuetrain");
    EXPECT_THAT(toasts(), ElementsAre(tr("s_gamerecordempty"), tr("s_trainrecordempty")));

    tap("btn_newgame");
    look("training_prompt");
    // Cancelling the training prompt settles the matter: the next new game goes straight to the
    // options.
    tap("btn_cancel");
    tap("btn_return");
    tap("btn_newgame");
    EXPECT_TRUE(isOpen(UIPanelType::Option));
    tap("btn_return");

    tap("btn_logout");
    tap("btn_ok");
    EXPECT_EQ(result, 2);
}

TEST_F(FrontEnd, ATitleWithANoticeBoardBadgesUnreadNoticesAndOpensItUnaskedOnce) {
    ScriptedSdk& platform = ScriptedSdk::install();
    const char *query = "Lumar_gtsGetBillboardMsg", *board = "Lumar_gtsOpenBillboard";
    SDKManager& sdk = SDKManager::Instance();
    sdk.enableBeginPanel = false;
    sdk.enableBillboard = true;
    // Plays the platform's reply to the question for unread notices, then runs frames so that the
    // title can react.
    const auto report = [&](const char* unread) {
        platform.answer(query, 1, OrbiParam().put("unread", unread).toJson());
        runFrames();
    };

    // The shipped title has no such button, since the desktop has no board.
    const Ref<UIPanelBase> title = open(UIPanelType::Start);
    Object& button = Rect::create("btn_gonggao", title->object())->object();
    button.add<Image>();
    button.add<Button>();
    const Ref<Object> badge = Rect::create("img_new", button)->object();
    // The title is opened again so that it picks up the button and badge just added; they live on
    // the panel's object, which survives the closing.
    title->close();
    open(UIPanelType::Start);
    EXPECT_FALSE(badge->isActiveSelf());

    // The first unread notice shows the badge and opens the board unasked. Later reports change
    // only the badge, so the count of board requests stays 1 until the button is tapped.
    report("true");
    EXPECT_TRUE(badge->isActiveSelf());
    EXPECT_EQ(platform.requestsOf(board).size(), 1u);
    platform.answer(board, 1);
    runFrames();
    report("false");
    EXPECT_FALSE(badge->isActiveSelf());
    EXPECT_EQ(platform.requestsOf(board).size(), 1u);
    tap(button);
    EXPECT_EQ(platform.requestsOf(board).size(), 2u);
}

TEST_F(FrontEnd, SavesAreListedNewestFirstAndADamagedOneIsRefused) {
    // The days 3, 12 and 7 become slots 1, 2 and 3, listed as 3, 2, 1. Slot 2 is then spoiled.
    openTitleWithSaves({3, 12, 7});
    writeFile(GameRecords::inst().savepath + "/p2.dat", "garbage");
    tap("btn_continuegame");
    tap(rowOf("PanelRecordSelect", 0));
    look("saves");
    tap(rowOf("PanelRecordSelect", 0)->findDeep("btn_del"));
    tap("PanelConfirm/btn_ok");
    EXPECT_FALSE(GameRecords::inst().get(3));
    // Deleting slot 3 left no row selected, so confirming is refused.
    tap("btn_ok");
    expectToast("s_gamerecordnotselect");

    // Slot 2 has moved up to the first row, and its unreadable player file gives the loading
    // error.
    tap(rowOf("PanelRecordSelect", 0));
    tap("btn_ok");
    expectToast("s_load_fail");

    tap("btn_continuegame");
    // The second row is now slot 1, so the game continues on day 3.
    tap(rowOf("PanelRecordSelect", 1));
    tap("btn_ok");
    EXPECT_EQ(data.playerData.gameTime / 1440, 3);
}

TEST_F(FrontEnd, ATitleOverADamagedSlotListSaysSoAndStillListsTheGames) {
    signIn();
    GameRecords::inst().load();
    for (int day : {3, 12}) {
        data.playerData.clear();
        data.loadNew();
        data.playerData.gameTime += day * 1440;
        ASSERT_TRUE(data.save({1, 1, 1}));
        runSeconds(1.1f);
    }
    // The slot list breaks off in the middle of an entry. The games are still found through their
    // own files, newest first, so row 1 is the game of day 3.
    writeFile(GameRecords::inst().savepath + "/records.dat", "[{\"index\":1,");
    openForResult(UIPanelType::Start);
    tap("btn_close");
    expectToast("s_recordlistdamaged");
    look("damaged_slot_list");

    tap("btn_continuegame");
    look("found_saves");
    tap(rowOf("PanelRecordSelect", 1));
    tap("btn_ok");
    EXPECT_EQ(data.playerData.gameTime / 1440, 3);
}

TEST_F(FrontEnd, ASaveIsUploadedDeletedDownloadedAndContinued) {
    openTitleWithSaves({5});
    tap("btn_cloudsave");
    // Uploading is offered only once a local row is chosen.
    EXPECT_FALSE(isShown("btn_up"));
    tap(rowOf("panel_local", 0));
    tap("btn_up");
    tap("btn_ok");
    expectToast("s_cloudsaveup_ok");
    EXPECT_FALSE(GameRecords::inst().get(1)->saveId.empty());
    tap("btn_cancel");

    tap("btn_continuegame");
    tap("btn_del");
    tap("PanelConfirm/btn_ok");
    tap("btn_cancel");
    data.playerData.clear();

    tap("btn_cloudsave");
    runFrames(5);
    // The local slot is gone, and its upload shows as one cloud row although a player file and a
    // map file were sent.
    EXPECT_FALSE(rowOf("panel_local", 0) || rowOf("panel_cloud", 1));
    tap(rowOf("panel_cloud", 0));
    tap("btn_down");
    tap("btn_ok");
    expectToast("s_cloudsavedownload_ok");
    look("cloud_saves");
    // The cloud copy is deleted after the download, so the game continued below can come only from
    // the local files.
    tap("panel_cloud/btn_del");
    tap("btn_ok");
    expectToast("s_cloudsavedel_ok");
    EXPECT_FALSE(rowOf("panel_cloud", 0));
    tap("btn_cancel");

    tap("btn_continuegame");
    tap(rowOf("PanelRecordSelect", 0));
    tap("btn_ok");
    EXPECT_EQ(data.playerData.gameTime / 1440, 5);
}

TEST_F(FrontEnd, ASilentPlatformEndsInTheTimeOutMessage) {
    ScriptedSdk::install();
    // The scripted platform completes no login, so the user's folder is named by hand before the
    // records are loaded.
    SDKManager::Instance().login_rcdpath = "someone";
    GameRecords::inst().load();
    data.loadNew();
    ASSERT_TRUE(data.save({1, 1, 1}));
    open(UIPanelType::CloudSave);
    tap(rowOf("panel_local", 0));
    tap("btn_up");
    tap("btn_ok");
    EXPECT_FALSE(canTap("btn_up"));
    look("cloud_waiting");
    // Just over ten seconds without an answer end the upload with a message and release the
    // button, which is blocked while it runs.
    runSeconds(10.5f);
    EXPECT_THAT(toasts(), Contains(tr("s_cloudsaveup_timeout")));
    EXPECT_TRUE(canTap("btn_up"));
}

TEST_F(FrontEnd, ALinkInTheAgreementOpensOnlyAWebAddress) {
    openForResult(UIPanelType::Agree);
    Text& content = *Target("PanelAgree/txt_content").get().get<Text>();
    content.setText(
        R"(请读<link="file:///etc/passwd">本机文件</link>和<link="https://help.example/terms">协议</link>。)");
    runFrames();
    std::map<std::string, Vec2> pointOf;
    const Area area = content.object().get<Rect>()->screenArea();
    // Scans the text in steps of 4 and keeps the first point found for each link; points on no
    // link share the empty key. That makes three keys, and tapping all three must open only the
    // https page and leave the panel open.
    for (float y = area.min.y; y < area.max.y; y += 4) {
        for (float x = area.min.x; x < area.max.x; x += 4) {
            pointOf.try_emplace(content.linkAt({x, y}).value_or(""), Vec2{x, y});
        }
    }
    ASSERT_EQ(pointOf.size(), 3u) << "a point on each link and one on neither";
    for (const auto& [link, point] : pointOf) tapAt(point);
    EXPECT_THAT(pages, ElementsAre("https://help.example/terms"));
    EXPECT_TRUE(isOpen(UIPanelType::Agree));
}

TEST_F(FrontEnd, OnlyAReadableSlotSummaryGetsACloudRow) {
    ScriptedSdk::install();
    open(UIPanelType::CloudSave);
    GameRecord slot{.createTime = DateTime({2026, 3, 1, 8}), .saveMap = 3, .days = 4};
    const auto entry = [](std::string custom) { return CloudSaveData{.customData = std::move(custom), .saveId = "7"}; };
    SDKManager& sdk = SDKManager::Instance();
    // Only the last entry carries a slot's summary. The link of a map file, unreadable texts and a
    // JSON object without slot data get no row.
    sdk.cloudSaveDataList = {entry("saveid:7"), entry(std::string(39, '{')), entry(std::string(48, 'x')),
                             entry(R"({"note":"kept here by another program of the player"})"), entry(toJson(slot))};
    sdk.cloudSaveLoadState = enumSDKState::ok;
    runFrames(2);
    ASSERT_TRUE(rowOf("panel_cloud", 0));
    EXPECT_FALSE(rowOf("panel_cloud", 1));
    EXPECT_THAT(textOf(rowOf("panel_cloud", 0)->findDeep("txt_title")), testing::HasSubstr(GameConfig::getMapName(3)));
}

TEST_F(FrontEnd, SmallPromptsAnswerWhatWasTapped) {
    // An empty result means that the tap leaves the panel open. star2 exits with 3, one more than
    // the number in its name.
    const struct {
        UIPanelType type;
        const char* button;
        std::optional<int> result;
    } cases[] = {{UIPanelType::Review, "star2", 3},
                 {UIPanelType::Review, "btn_cancel", 0},
                 {UIPanelType::Review, "PanelClickClose", 0},
                 {UIPanelType::Evaluate, "PanelClickClose", 0},
                 {UIPanelType::Agree, "btn_ok", 1},
                 {UIPanelType::Forum, "btn_ok", 0},
                 {UIPanelType::Agree, "btn_xieyi2", std::nullopt},
                 {UIPanelType::Evaluate, "btn_ok", std::nullopt}};
    for (const auto& [type, button, expected] : cases) {
        openForResult(type);
        look(fmt::format("prompt_{}", static_cast<int>(type)));
        tap(button);
        EXPECT_EQ(result, expected) << button;
        // Removes the panels that stayed open, so the next case does not tap into them.
        UIManager::inst().popPanelWithType(type);
    }
    EXPECT_THAT(pages, Contains(SDKManager::xieyiurl2()));

    // This way of opening the agreement hands the exit code straight to a callback, without
    // openForResult.
    lmrlAgreePanel::show([&](int code) { result = code; });
    runFrames();
    tap("btn_ok");
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(isShown("btn_xieyi1"));
}

}  // namespace
}  // namespace test
