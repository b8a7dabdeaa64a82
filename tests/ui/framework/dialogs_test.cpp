/*
 * Drives the shared dialogs by taps and game time, and checks what they show and what they report
 * to their callbacks. Each test opens a panel, runs frames so that it is set up, works it by
 * button names and compares the collected answers with an exact list, so that a missing or a
 * doubled report fails. The timings are tied to how long the waiting panel and the toasts last.
 */
#include "support/app/panel_test.h"
#include "ui/framework/panel_confirm.h"
#include "ui/framework/panel_item_num.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/panel_number.h"

using namespace game;
using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Dialogs = PanelTest;

TEST_F(Dialogs, ConfirmReportsOnceWhateverClosesIt) {
    using enum PanelConfirmResult;
    std::vector<PanelConfirmResult> heard;
    const auto ask = [&] {
        PanelConfirm::show("s_loadmap_fail", [&](PanelConfirmResult result) { heard.push_back(result); });
        runFrames();
    };
    // One round for each way to close it by hand; a tap outside counts as cancel.
    for (const char* button : {"btn_ok", "PanelClickClose", "btn_cancel"}) {
        ask();
        EXPECT_EQ(textOf("txt_content"), tr("s_loadmap_fail"));
        tap(button);
    }
    ask();
    look("confirm");
    // The fourth dialog goes away without a tap, and its caller must still hear cancel.
    UIManager::inst().clear();
    runFrames(2);
    EXPECT_THAT(heard, ElementsAre(ok, cancel, cancel, cancel));
    EXPECT_FALSE(UIManager::isLockPlayer);
}

TEST_F(Dialogs, ConfirmShowsTheChosenButtonsAndTitles) {
    std::string notice;
    // Thirty copies of 25 characters, 750 in all, to try the big dialog with a long text.
    for (int i = 0; i < 30; ++i) notice += "灰热过后，青岚谷与外界断了联系。守到救援车队到来。";
    PanelConfirmBig::show(notice, {}, PanelConfirmBig::Buttons_ok);
    look("confirm_big");
    EXPECT_FALSE(isShown("btn_cancel"));
    tap("btn_ok");

    // A title is given for the first button alone, so the second must keep its usual one.
    PanelConfirmEx::show("要先练习一下吗？", {}, PanelConfirmEx::Buttons_ok_cancel, {{"s_learn"}});
    look("confirm_ex");
    EXPECT_EQ(textOf("PanelConfirmEx/btn_ok"), tr("s_learn"));
    EXPECT_EQ(textOf("PanelConfirmEx/btn_cancel"), tr("s_cancel"));
}

TEST_F(Dialogs, CountStaysBetweenOneAndTheMostAndIsReportedOnlyWhenConfirmed) {
    std::vector<int> chosen;
    const auto choose = [&] {
        PanelItemNum::show(50, 30, "罐头", "瓶盖", [&](int count) { chosen.push_back(count); });
        runFrames();
    };
    choose();
    // The steps build on each other in one open dialog. The count stays at 1 when lowered and at
    // 50 when raised, an empty keypad entry gives 1, 123 is cut to 50, and three steps up from 1
    // make 4.
    const struct {
        std::vector<const char*> taps;
        const char* count;
    } steps[] = {{{"btn_dec"}, "1"},
                 {{"btn_max", "btn_add"}, "50"},
                 {{"btn_num", "btn_ok"}, "1"},
                 {{"btn_num", "btn_1", "btn_2", "btn_3", "btn_ok"}, "50"},
                 {{"btn_min", "btn_add", "btn_add", "btn_add"}, "4"}};
    for (const auto& [taps, count] : steps) {
        for (const char* button : taps) tap(button);
        EXPECT_EQ(textOf("txt_num"), count) << taps.front();
    }
    // 4 pieces at a price of 30.
    EXPECT_EQ(textOf("txt_total"), "120");
    look("count");
    // Closed without confirming, so the single entry expected at the end has to come from the
    // second dialog.
    tap("PanelItemNum/PanelClickClose");

    choose();
    // Holding the button must repeat it; the range leaves room for a frame more or less.
    hold("btn_add", 1.35f);
    tap("btn_putitem");
    EXPECT_THAT(chosen, ElementsAre(testing::AllOf(testing::Ge(5), testing::Le(6))));
}

TEST_F(Dialogs, KeypadHoldsTenDigitsWithoutALeadingZero) {
    // "<" stands for the delete key. Deleting past the last digit leaves 0, "12<3" goes from 12 to
    // 1 to 13, and an eleventh digit is dropped. Ten nines are shown but do not fit an int, so 0
    // is reported.
    const struct {
        std::string keys, shown;
        int number;
    } cases[] = {{"007", "7", 7},
                 {"7<<", "0", 0},
                 {"12<3", "13", 13},
                 {"12345678901", "1234567890", 1234567890},
                 {"9999999999", "9999999999", 0}};
    for (const auto& [keys, shown, number] : cases) {
        // No case expects -1, so a callback that is not called fails the comparison.
        int heard = -1;
        PanelNumber::show(0, [&](int typed) { heard = typed; });
        runFrames();
        for (char key : keys) tap(key == '<' ? "btn_del" : std::string("btn_") + key);
        EXPECT_EQ(textOf("text_num"), shown);
        if (number > 13) look("keypad");
        tap("btn_ok");
        EXPECT_EQ(heard, number);
    }
}

TEST_F(Dialogs, WaitingTimesOutUnlessItsOpenerClosesIt) {
    std::vector<int> heard;
    const auto wait = [&] {
        // Opened with a limit of 4 seconds.
        open(UIPanelType::Waiting, {4})->m_exitCallback = [&](int code) { heard.push_back(code); };
    };
    wait();
    runSeconds(3);
    // Closed by its opener after 3 seconds, which reports 0; the panel opened next starts its own
    // count.
    UIManager::inst().popPanelWithType(UIPanelType::Waiting);
    wait();
    runSeconds(3);
    look("waiting");
    EXPECT_THAT(heard, ElementsAre(0));
    // Now 4.1 seconds have passed for the second panel, so it ends by itself with -1.
    runSeconds(1.1f);
    EXPECT_THAT(heard, ElementsAre(0, -1));
}

TEST_F(Dialogs, ToastsLetTapsThroughFadeAndComeBackFresh) {
    // The second round shows that lines which have faded out return at full strength.
    for (int round = 0; round < 2; ++round) {
        PanelMessage::showMessage("S_Expire");
        PanelMessage::showMessage("获得 Wood x3");
        look("toasts");
        EXPECT_THAT(toasts(), ElementsAre(tr("s_expire"), "获得 Wood x3"));
        // A press on the middle of the toast must hit nothing.
        EXPECT_FALSE(interfaceAt(Rect::of(Target("plate").get()).screenArea().center()));
        const Ref<CanvasGroup> line = PanelMessage::inst->object().getInChildren<CanvasGroup>();
        // Full at about 1.7 seconds, half faded at 2.8 and gone by 4.4.
        runSeconds(1.7f);
        EXPECT_EQ(line->alpha(), 1);
        runSeconds(1.1f);
        EXPECT_NEAR(line->alpha(), 0.5f, 0.05f);
        runSeconds(1.6f);
        EXPECT_THAT(toasts(), IsEmpty());
    }
}

TEST_F(Dialogs, AToastSaidAgainTakesTheNewestPlaceAndItsTimeAfresh) {
    PanelMessage::showMessage("S_Expire");
    PanelMessage::showMessage("获得 Wood x3");
    runSeconds(1.5f);
    PanelMessage::showMessage("S_Expire");
    // The other spelling of the key leads to the same text, so it must not make a third line.
    PanelMessage::showMessage("s_expire");
    runFrames();
    EXPECT_THAT(toasts(), ElementsAre("获得 Wood x3", tr("s_expire")));
    const Ref<CanvasGroup> again = PanelMessage::inst->object().child(1)->getInChildren<CanvasGroup>();
    runSeconds(1.7f);
    EXPECT_EQ(again->alpha(), 1);
    // By now 4 seconds have passed for the Wood toast, which is gone, but 2.5 for the repeated
    // one.
    runSeconds(0.8f);
    EXPECT_THAT(toasts(), ElementsAre(tr("s_expire")));
    runSeconds(2.2f);
    EXPECT_THAT(toasts(), IsEmpty());
}

TEST_F(Dialogs, OverAPanelOnlyTheNewestToastShowsAndTheOthersWaitAboveTheEdge) {
    PanelConfirm::show("s_loadmap_fail");
    runFrames();
    for (const char* words : {"第一", "第二", "第三"}) PanelMessage::showMessage(words);
    runFrames(2);
    // toasts() lists the waiting lines as well, so this one keeps to those in the visible area.
    const auto onScreen = [] {
        std::vector<std::string> texts;
        for (Ref<Text> line : PanelMessage::inst->object().getAllInChildren<Text>()) {
            if (isShown(line->object())) texts.push_back(line->text());
        }
        return texts;
    };
    EXPECT_THAT(onScreen(), ElementsAre("第三"));
    EXPECT_THAT(toasts(), ElementsAre("第一", "第二", "第三"));
    const Area newest = Rect::of(*PanelMessage::inst->object().child(2)).screenArea();
    // The newest line touches the upper edge of the screen, which leaves the older ones beyond it.
    EXPECT_NEAR(newest.max.y, Application::screenSize().y, 1);
}

}  // namespace
