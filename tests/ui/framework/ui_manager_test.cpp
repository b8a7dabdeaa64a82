/*
 * Checks the order in which the panel manager opens, enters, pauses, resumes and closes panels,
 * and what survives a change of scene. A probe panel replaces four real panel types and writes its
 * callbacks to one shared list, which a test empties before the part it wants to compare. The
 * stack itself is read back as a string of letters, bottom first. The last two tests stand apart
 * from that fixture and look at the canvas and at the formatting of byte sizes.
 */
#include "support/app/panel_test.h"
#include "ui/framework/panel_message.h"

using namespace game;
using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

std::vector<std::string> steps;

/// Notes its steps in `steps`, as "A enter".
struct Probe : UIPanelBase {
    // Defined further down, since it compares with the constants A, B and C, which are declared
    // after this struct.
    std::string name() const;
    void note(const std::string& step) { steps.push_back(name() + " " + step); }

    void onOpen() override { note("open"); }
    void onEnter() override { UIPanelBase::onEnter(), note("enter"); }
    void onPause() override { UIPanelBase::onPause(), note("pause"); }
    void onResume() override { UIPanelBase::onResume(), note("resume"); }
    // Noted before the base class runs, whereas the enter, pause and resume steps are noted after
    // it. Anything the base exit sets off therefore lands behind "exit" in the list.
    void onExit() override { note("exit"), UIPanelBase::onExit(); }
    void onUpdateSec() override { ++seconds; }
    void onButtonClick(Object& button) override { note(button.name()); }
    void onGameMessage(int, const EventData&) override { note("message"); }

    int seconds = 0;
};

// Any four types with a template will do.
constexpr UIPanelType A = UIPanelType::Confirm, B = UIPanelType::Wait, C = UIPanelType::Waiting,
                      D = UIPanelType::Number;

std::string Probe::name() const { return PanelType == A ? "A" : PanelType == B ? "B" : PanelType == C ? "C" : "D"; }

class PanelStack : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        for (UIPanelType type : {A, B, C, D}) panel_table::registerPanel<Probe>(type);
    }
    // Hands over the list and leaves it empty, so the next expectation sees just the steps since
    // this call. Calling it without using the result discards the steps of the setup.
    static std::vector<std::string> taken() { return std::exchange(steps, {}); }
    std::string stack() const {
        std::string names;
        for (Ref<UIPanelBase> panel : ui.showingPanels()) names += panel.as<Probe>()->name();
        return names;
    }

    UIManager& ui = UIManager::inst();
};

TEST_F(PanelStack, PanelEntersAtItsNextFrameAndIsReused) {
    const Ref<UIPanelBase> first = ui.PushPanel(A, {7, "text"});
    // The arguments are readable at once, before the panel has entered. Reading the text at index
    // 1 as a number throws and does not yield 0.
    EXPECT_EQ(first->m_param.intAt(0), 7);
    EXPECT_THROW(first->m_param.intAt(1), std::invalid_argument);
    EXPECT_THAT(taken(), ElementsAre("A open"));
    runFrames();
    EXPECT_THAT(taken(), ElementsAre("A enter"));
    EXPECT_TRUE(UIManager::isLockPlayer);
    EXPECT_EQ(textOf("btn_ok"), tr("s_ok"));

    // The listener must end with the panel: the message sent after the close is missing from the
    // steps.
    first->listen({GameMessage::EventReload});
    tap("PanelClickClose");
    GameMessage::inst().dispatchEvent(GameMessage::EventReload);
    EXPECT_THAT(taken(), ElementsAre("A exit"));
    EXPECT_FALSE(UIManager::isLockPlayer);
    // The same object comes back, so whatever a test sets on a panel can outlive its closing.
    EXPECT_EQ(open(A), first);
}

TEST_F(PanelStack, PushingAnOpenPanelRaisesItWithoutDoublingItsListeners) {
    open(A)->listen({GameMessage::EventReload});
    open(B);
    taken();
    // Asks for the same message a second time without a close in between. A doubled listener would
    // show as two "A message" entries.
    open(A)->listen({GameMessage::EventReload});
    tap("btn_ok");
    GameMessage::inst().dispatchEvent(GameMessage::EventReload);
    EXPECT_THAT(taken(), ElementsAre("B pause", "A enter", "A btn_ok", "A message"));
    EXPECT_EQ(stack(), "BA");
}

TEST_F(PanelStack, OnlyClosingTheTopPanelResumes) {
    for (UIPanelType type : {A, B, C}) open(type);
    taken();
    // The first B lies under C, so its exit resumes nobody. The second B finds none open and does
    // nothing. C is on top, so closing it resumes A.
    for (UIPanelType type : {B, B, C}) ui.popPanelWithType(type);
    EXPECT_THAT(taken(), ElementsAre("B exit", "C exit", "A resume"));
    EXPECT_TRUE(UIManager::isLockPlayer);
}

TEST_F(PanelStack, ClosingAHidingPanelShowsDownToTheNextOne) {
    // Opens and closes both panels just to set the flag: the objects are reused, so B and D
    // already hide the others when they are opened below.
    for (UIPanelType type : {B, D}) {
        open(type)->HideOther = true;
        ui.popPanelWithType(type);
    }
    const Ref<UIPanelBase> a = open(A), b = open(B), c = open(C), d = open(D);
    EXPECT_TRUE(a->isHided && b->isHided && c->isHided);
    // From the top down, C is shown, then B, which itself hides what lies under it. That is why A
    // stays hidden.
    d->close();
    EXPECT_TRUE(a->isHided);
    EXPECT_FALSE(b->isHided || c->isHided);
}

TEST_F(PanelStack, ExitCallbackMayOpenCloseAndClear) {
    // The callback runs while B is closing. Pushing B again from there leaves A alone, yet after a
    // clear the same push succeeds, because the closing it would collide with is over.
    const struct {
        const char* what;
        std::function<void()> action;
        const char* stack;
    } cases[] = {{"another", [&] { ui.PushPanel(C); }, "AC"},
                 {"itself", [&] { ui.PushPanel(B); }, "A"},
                 {"close again", [&] { ui.popPanelWithType(B); }, "A"},
                 {"close below", [&] { ui.popPanelWithType(A); }, ""},
                 {"clear", [&] { ui.clear(), ui.PushPanel(B); }, "B"}};
    for (const auto& c : cases) {
        ui.clear();
        open(A);
        const Ref<UIPanelBase> closing = open(B);
        std::vector<int> results;
        closing->m_return = 3;
        closing->m_exitCallback = [&](int result) { results.push_back(result), c.action(); };
        closing->close();
        runFrames(2);
        // One entry of 3 proves that the callback got m_return and ran once, even where it closes
        // B again or clears the stack.
        EXPECT_THAT(results, ElementsAre(3)) << c.what;
        EXPECT_EQ(stack(), c.stack) << c.what;
    }
}

TEST_F(PanelStack, ClearedPanelReportsAndLeavesItsSuccessorAlone) {
    int reports = 0;
    const Ref<UIPanelBase> old = open(A);
    old->m_exitCallback = [&](int) { ++reports; };
    ui.clear();
    const Ref<UIPanelBase> fresh = ui.PushPanel(A);
    // The old panel has already reported in clear(), so this late close must neither report again
    // nor take the new panel of the same type with it.
    old->close();
    runFrames(2);
    EXPECT_FALSE(old);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(ui.findOpen(A), fresh);
}

TEST_F(PanelStack, AtMostOneSecondStepRunsInAFrameEvenWhilePaused) {
    const Ref<Probe> probe = open<Probe>(A);
    open(B);
    Time::setScale(10);
    // At scale 10 this frame lasts 2.5 game seconds, yet one step is counted. Five more frames at
    // scale 0 add one further step, not five.
    runFrame(0.25f);
    Time::setScale(0);
    EXPECT_EQ(probe->seconds, 1);
    runFrames(5);
    EXPECT_EQ(probe->seconds, 2);
}

TEST_F(PanelStack, TopLayerStaysInFrontAndAMissingTemplateThrows) {
    // B goes to the top layer first, and A, though opened later, must stay behind it, which is why
    // the button cannot be tapped.
    ui.PushPanel(B, true, {});
    open(A);
    EXPECT_FALSE(canTap("btn_ok"));
    EXPECT_THROW(ui.PushPanel(UIPanelType::none), std::runtime_error);
    EXPECT_TRUE(log.contains("ui面板不存在none"));
}

TEST(PanelCanvas, OneCanvasSurvivesScenesUntilItIsHandedBack) {
    // Two canvases on purpose: after init() one may remain, whichever scene it came from.
    const auto scene =
        Template::fromJson(R"({"children": [{"name": "first", "Canvas": {}}, {"name": "second", "Canvas": {}}]})");
    const auto enter = [&] {
        Scenes::load("any", scene);
        runFrames();
        UIManager::inst().init();
        runFrames();
        EXPECT_EQ(Canvas::all().size(), 1u);
        EXPECT_TRUE(PanelMessage::inst);
        return UIManager::inst().canvas();
    };
    const Ref<Canvas> kept = enter();
    // The second scene brings two canvases of its own, and both must yield to the one kept from
    // the first.
    EXPECT_EQ(enter(), kept);
    UIManager::inst().destroy();
    // With the canvas handed back there is nowhere to show a message. The call must pass without
    // harm, and the next init() must build afresh.
    PanelMessage::showMessage("dropped");
    EXPECT_TRUE(enter());
    EXPECT_FALSE(kept);
}

TEST(UIHelper, ByteSizes) {
    // The unit changes above 1 MB, not at it: 1 << 20 bytes still read 1024.00KB. 1536 / 1024
    // gives the 1.50.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0.00KB"}, {1536, "1.50KB"}, {1 << 20, "1024.00KB"}, {3 << 20, "3.00MB"}};
    for (auto [bytes, text] : cases) EXPECT_EQ(UIHelper::formatByteSize(bytes), text);
}

}  // namespace
