/*
 * Drives the cloud save panel from the title screen, by taps alone, to check that a saved game
 * survives the trip there and back. Both tests save, quit to the title and upload through the same
 * helper, which picks the top row of a list and waits for the outcome's text. One then deletes the
 * local game and downloads it again; the other swells the uploaded copy and checks that the
 * download fails without touching the local slot.
 */
#include <gtest/gtest.h>

#include "core/save/game_records.h"
#include "support/app/playtest.h"

namespace test {
namespace {

using namespace game;

constexpr int Woods = 3, Plank = 10002;

/// Selects the list's first row, taps its button and confirms.
void order(Playtest& game, const std::string& list, const char* button, const char* outcome) {
    // Looked up afresh on each call, so the wait below notices a row that appears only after the
    // panel has opened.
    const auto firstRow = [&] { return Target(list).get().getInChildren<ScrollView>()->content()->child(0); };
    game.waitFor("a row", [&] { return bool(firstRow()); });
    game.tap(firstRow());
    game.tap(list + "/" + button);
    game.tap("PanelConfirm/btn_ok");
    // A failed assertion here returns from this helper only; the calling test carries on with its
    // next tap.
    ASSERT_TRUE(waitUntil([&] { return game.shows(outcome); })) << outcome;
}

TEST(CloudSaves, AGameDeletedHereComesBackAndGoesOnWhereItStopped) {
    Playtest game = Playtest::newGame({.map = 1});
    game.travelTo(Woods);
    game.clearCreatures();
    game.give(Plank, 3);
    game.steer(Right, 1);
    // Taken after the walk, so the closing distance check is about where he stopped, not where he
    // arrived on the map.
    const Vec3 place = game.position();
    game.save();
    game.quitToTitle();

    game.tap("btn_cloudsave");
    order(game, "panel_local", "btn_up", "s_cloudsaveup_ok");
    game.wait(0.3f);
    game.screenshot("cloud_uploaded");
    game.tap("btn_cancel");

    game.tap("btn_continuegame");
    game.tap("btn_del");
    game.tap("PanelConfirm/btn_ok");
    game.tap("btn_cancel");
    ASSERT_TRUE(GameRecords::inst().records.empty());
    // Empties the game still held in memory, so the map and planks checked at the end have to come
    // from the downloaded copy.
    GameData::inst().playerData.clear();

    game.tap("btn_cloudsave");
    order(game, "panel_cloud", "btn_down", "s_cloudsavedownload_ok");
    game.tap("btn_cancel");
    game.continueGame(GameRecords::inst().records.at(0).index);
    EXPECT_EQ(GameData::inst().playerData.map, Woods);
    EXPECT_LT(glm::distance(game.position(), place), 0.5f);
    EXPECT_EQ(GameData::inst().getItemCount(Plank), 3);
}

TEST(CloudSaves, ACopyThatHasGrownToAGigabyteIsRefusedAndTheLocalGameStays) {
    Playtest game = Playtest::newGame({.map = 1});
    game.save();
    game.quitToTitle();
    game.tap("btn_cloudsave");
    order(game, "panel_local", "btn_up", "s_cloudsaveup_ok");
    game.tap("btn_cancel");

    // The stand-in's copy swells, and its server announces a gigabyte for each file.
    namespace fs = std::filesystem;
    for (const auto& entry : fs::recursive_directory_iterator(Path(Application::folders().data) / "cloud")) {
        if (entry.path().extension() == ".dat") fs::resize_file(entry.path(), std::uintmax_t(1) << 30);
    }
    // Copied before the download, so the comparisons below set the old list and slot bytes against
    // whatever the refused download leaves.
    const std::vector<GameRecord> listed = GameRecords::inst().records;
    const Path slots = GameRecords::inst().savepath;
    const auto before = readFile(slots / "m1.dat");

    game.expectLog("the file is longer than");
    game.tap("btn_cloudsave");
    order(game, "panel_cloud", "btn_down", "s_cloudsavedownload_fail");
    game.screenshot("cloud_download_refused");
    EXPECT_TRUE(game.log().contains("the file is longer than")) << "cut off at the longest slot file";
    game.tap("btn_cancel");
    EXPECT_EQ(GameRecords::inst().records, listed);
    EXPECT_EQ(readFile(slots / "m1.dat"), before);
    game.continueGame(listed.at(0).index);
    EXPECT_EQ(GameData::inst().playerData.map, 1);
}

}  // namespace
}  // namespace test
