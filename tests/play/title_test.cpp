#include <gtest/gtest.h>

#include "core/state/game_data.h"
#include "support/app/playtest.h"

namespace test {
namespace {

using namespace game;

/// Taps the button on the first frame that draws it, as a player who knows the title does.
void tapAsSoonAsDrawn(Playtest& game, const char* button) {
    game.waitFor(button, [&] { return isShown(button); });
    game.tap(button);
}

/// Leaves a saved game for the title, by the pause panel or after falling, and continues it at once.
void continueAsSoonAsTheTitleShows(bool fallen) {
    Playtest game = Playtest::newGame();
    game.save();
    if (fallen) {
        GameData::inst().decHp(GameData::inst().playerData.hp, false);
        game.waitFor("the record", [] { return canTap("btn_home"); });
    } else {
        game.tap("btn_setup");
    }
    game.tap("btn_home");
    game.tap("PanelConfirm/btn_ok");
    tapAsSoonAsDrawn(game, "btn_continuegame");
    game.waitForPanel(UIPanelType::RecordSelect, 1);
}

TEST(Title, TakesATapFromTheFrameThatDrawsItAfterThePausePanel) { continueAsSoonAsTheTitleShows(false); }
TEST(Title, TakesATapFromTheFrameThatDrawsItAfterAFall) { continueAsSoonAsTheTitleShows(true); }

}  // namespace
}  // namespace test
