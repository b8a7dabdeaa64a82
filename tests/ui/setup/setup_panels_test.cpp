/*
 * Taps through the new-game options and the settings panel and compares the labels on screen with
 * what ends up in `data` and `GameConfig`. New-game choices are gathered over three pages and read
 * back after the start button. In the settings, the style and the stored volume change at the tap,
 * while the audible volume and the camera height wait until the panel closes. Event logs are made
 * before the panel opens, so that they hear everything it sends.
 */
#include "core/config/game_config.h"
#include "engine/runtime/application.h"
#include "foundation/audio/audio_manage.h"
#include "support/app/panel_test.h"
#include "support/core/event_log.h"

namespace test {
namespace {

using namespace game;
using testing::ElementsAre;

struct NewGameOptions : PanelTest {
    // Rows are found by their place in the scroll view. Row 0 is the preset, and rows 1 and 2 line
    // up with the same indices in `GameConfig::gameOptions`.
    static Object& optionRow(int index) { return *Target("sv_op").get().get<ScrollView>()->content()->child(index); }
    static void step(int row, const char* arrow) { tap(optionRow(row).findDeep(arrow)); }
    static std::string shown(int row) { return textOf(optionRow(row).findDeep("txt_level")); }
};

TEST_F(NewGameOptions, APresetSetsEveryOptionAndAnyOtherChangeIsCustom) {
    open(UIPanelType::Option);
    look("options_rules");
    step(0, "btn_right");
    const GameOptionInfo& rain = GameConfig::gameOptions[2];
    // One step right on row 0 selects the preset with index 3 in `level`, so row 2 changes its
    // title without being touched itself.
    EXPECT_EQ(shown(2), rain.titles[rain.level[3]]);

    // A step left lowers the index, so ending on the last title means that the row wraps round
    // from its first.
    step(1, "btn_left");
    EXPECT_EQ(shown(1), GameConfig::gameOptions[1].titles.back());
    EXPECT_EQ(shown(0), tr("s_custom"));

    tap("btn_reset");
    EXPECT_EQ(shown(0), "普通");
    EXPECT_EQ(shown(2), rain.titles[rain.def]);
}

TEST_F(NewGameOptions, TheGameStartsWithWhatWasChosen) {
    // Two earlier visits make the choices below run on a panel that has been used before, where
    // anything kept or doubled from them would show in the final values.
    for (int opening = 0; opening < 2; ++opening) {
        open(UIPanelType::Option);
        tap("tab_page2");
        tap("btn_return");
        runSeconds(0.5f);
    }
    open(UIPanelType::Option);
    step(2, "btn_left");
    for (const char* button : {"btn_npc_right", "btn_day_left", "btn_day_left", "btn_day_left"}) tap(button);

    tap("tab_page2");
    look("options_survivor");
    // The first tap on row 6 meets the limit and only raises a toast, so rows 1 and 2 are tapped
    // before row 6 is tried again.
    tap("p_itms/6/toggle_itemselect");
    EXPECT_THAT(toasts(), ElementsAre(tr("S_inititem_only3")));
    for (const char* row : {"p_itms/1", "p_itms/2", "p_itms/6"}) tap(row + std::string("/toggle_itemselect"));
    tap("sv_job/3/toggle_job");

    tap("tab_page3");
    tap("img_startpoint/3");
    look("options_place");
    tap("btn_start");

    EXPECT_THAT(data.m_inititems, ElementsAre(3, 4, 5, 6, 0));
    EXPECT_EQ(data.m_initJob, 3);
    EXPECT_EQ(data.playerData.map, 3);
    // The stored value is an index into the titles. One step left from the default gives def - 1,
    // provided the default is above 0, where the row would wrap.
    EXPECT_EQ(data.playerData.m_gameOptions[2], GameConfig::gameOptions[2].def - 1);
    EXPECT_EQ(data.playerData.vals.at("option_npc"), "0");
    EXPECT_EQ(data.playerData.vals.at("option_day"), "4");
}

using SettingsPanel = PanelTest;

TEST_F(SettingsPanel, VolumeAndStyleApplyAtOnceAndTheRestOnClosing) {
    EventLog events{GameMessage::EventGameSetupStyleChanged};
    open(UIPanelType::Pause);
    look("settings");
    EXPECT_TRUE(data.mPause);
    for (const char* toggle : {"toggle_style_2", "toggle_fps_30", "toggle_high", "toggle_stopattackwhilemoving"})
        tap(toggle);
    EXPECT_EQ(data.playerData.m_gamesetup_style, 2);
    EXPECT_EQ(events.take().size(), 1u);
    // The tap on toggle_high has not reached the camera yet; the same value is 1 once the panel
    // has closed.
    EXPECT_EQ(data.viewHigh(), 0);

    // A tap lands in the middle of the slider, hence a volume of about 0.5.
    tap("slider_volume");
    EXPECT_NEAR(data.playerData.m_gamesetup_volume, 0.5f, 0.05f);
    EXPECT_EQ(AudioManage::Volume(), 1);
    tap("PanelClickClose");
    EXPECT_EQ(AudioManage::Volume(), data.playerData.m_gamesetup_volume) << "closing within the delay keeps the change";
    EXPECT_EQ(Application::targetFrameRate(), 30);
    EXPECT_EQ(data.viewHigh(), 1);
    EXPECT_TRUE(data.playerData.m_stopattackwhilemoving);
    EXPECT_FALSE(data.mPause);
}

TEST_F(SettingsPanel, AStyleWithoutANumberIsStyleZeroAndNoHeightKeepsTheCamera) {
    // The height starts at 1 so that a fallback to 0 would be noticed when the panel closes with
    // neither height toggle on.
    data.setViewHigh(1);
    open(UIPanelType::Pause);
    // The style number comes from the end of the toggle's name, and "x" cannot be read as one.
    Target("toggle_style_3").get().setName("toggle_style_x");
    tap("toggle_style_x");
    EXPECT_EQ(data.playerData.m_gamesetup_style, 0);

    for (const char* height : {"toggle_low", "toggle_high"}) Target(height).get().get<Toggle>()->setOn(false);
    tap("btn_return");
    EXPECT_EQ(data.viewHigh(), 1);
}

TEST_F(SettingsPanel, GoingHomeAsksFirstAndSevenQuickTapsOpenTheTextBox) {
    EventLog events{GameMessage::EventRestart};
    open(UIPanelType::Pause);
    runSeconds(1.1f);
    for (int taps = 1; taps <= 7; ++taps) {
        // Checked before each tap, so six taps must leave the box closed and the seventh must open
        // it.
        EXPECT_FALSE(isOpen(UIPanelType::ChatInput)) << taps;
        tap("btn_chat");
    }
    EXPECT_TRUE(isOpen(UIPanelType::ChatInput));
    UIManager::inst().popPanelWithType(UIPanelType::ChatInput);

    tap("btn_home");
    tap("btn_cancel");
    // Cancelling sends nothing, so the one event counted below belongs to the OK.
    EXPECT_TRUE(events.take().empty());
    tap("btn_home");
    tap("btn_ok");
    EXPECT_EQ(events.take().size(), 1u);
    EXPECT_FALSE(isOpen(UIPanelType::Pause));
}

}  // namespace
}  // namespace test
