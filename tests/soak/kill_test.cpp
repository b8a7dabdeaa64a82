/*
 * Kills the real program with SIGKILL during an installation, an update or a save, then checks
 * that what is left on the disk still serves. Each test describes its work as a set of callbacks,
 * and killAgainAndAgain drives them: one full round to count the steps, then rounds cut short at a
 * random step. Whether the work is under way is judged from the files alone, so the same question
 * can be asked of the running program and of the dead one. The game inside the test process
 * supplies the pictures, taps and saves that the separate program is driven and judged by.
 */
#include <gmock/gmock.h>

#include <csignal>

#include "core/save/game_records.h"
#include "engine/assets/bundle_format.h"
#include "engine/assets/bundle_writer.h"
#include "engine/net/loopback_server.h"
#include "foundation/resources/common.h"
#include "foundation/resources/compress.h"
#include "foundation/resources/resource_server.h"
#include "foundation/resources/tz_decode_stream.h"
#include "soak/dice.h"
#include "soak/file_stepper.h"
#include "support/app/playtest.h"
#include "support/app/screenshots.h"
#include "support/app/virtual_desktop.h"
#include "support/sandbox.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using namespace game;

/// The names below a folder that have one of the endings.
std::vector<std::string> filesEndingIn(const Path& folder, const std::set<std::string>& endings) {
    std::vector<std::string> names;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(folder)) {
        if (endings.contains(file.path().extension())) names.push_back(file.path().lexically_relative(folder));
    }
    return names;
}

void copyFolder(const Path& from, const Path& to) {
    // Clears the target first, so nothing of an earlier round mixes with the copy.
    fs::remove_all(to);
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

/// The shipped set as version 99, with one more asset in some of the bundles that the game starts from.
void writeNewerSet(const Path& folder) {
    copyFolder(Common::INITIAL_PATH(), folder);
    const auto hashes = Common::LoadMainManifestByPath(folder / Common::MAIN_MANIFEST_FILE_NAME);
    const auto resources = Common::LoadResourcesManifestByPath(folder / Common::RESOURCES_MANIFEST_FILE_NAME);
    resources->Data.strVersion = "99";
    resources->Data.IsAllCompress = false;
    for (const std::string name : {"cfg_ab", "std_ab", "ui_ab", "images_ab", "role_ab"}) {
        TzDecodeStream stream(InputStream::openFile(folder / name), scramble::key());
        const engine::detail::BundleIndex index(stream);
        // The added asset goes first, which is why assets.front() names it below.
        std::vector<PackedAsset> assets{{"assets/res/news/" + name + ".txt", "news"}};
        for (const auto& entry : index.entries())
            assets.push_back({std::string(entry.name), index.read(stream, entry)});

        auto& record = resources->Data.AssetBundles.at(name);
        record.Assets.push_back(assets.front().name);
        const std::string bytes = scramble::bundle(writeBundle(assets));
        writeFile(folder / name, bytes);
        // The hash is taken over the scrambled bytes, as they lie in the file, and before any
        // compression.
        hashes->bundles.at(name).hash = Hash128::of(bytes).text();
        record.Size = std::ssize(bytes);
        // Two of the five bundles are packed, so one update meets both packed and plain files.
        record.IsCompress = name == "cfg_ab" || name == "role_ab";
        if (!record.IsCompress) continue;
        Compress::CompressFile(folder / name);
        record.CompressSize = static_cast<std::int64_t>(std::filesystem::file_size(folder / (name + ".7z")));
    }
    writeFile(folder / Common::MAIN_MANIFEST_FILE_NAME, writeMainBundle(*hashes));
    resources->Save(folder / Common::RESOURCES_MANIFEST_FILE_NAME);
}

/// Kills the real program in the middle of a piece of work, HOLDOUT_KILLS times, at moments that HOLDOUT_SEED picks.
class Killed : public testing::Test {
protected:
    struct Work {
        /// Gets the program to where the work is about to begin.
        std::function<Process&()> approach;
        /// Sets it off, unless it begins by itself.
        std::function<void()> begin;
        /// By what is on the disk.
        std::function<bool()> isUnderWay;
        std::function<void()> checkAfterwards;
    };

    Killed() {
        // FileStepper puts its watch on this folder, so it has to exist before the first round.
        fs::create_directories(data);
        game.waitForBoot();
        game.wait(1);
        // The test's own game shows what the entrance looks like; the program counts as started
        // once its window shows the same.
        entrance = Sight::of(takeScreenshot(), Target("btn_entergame").get().position());
    }

    /// The first round lets the work finish, to learn how many steps it has. Only kills that land inside it count.
    void killAgainAndAgain(const Work& work) {
        // With no limit on the steps the loop ends only when the work does. The program is killed
        // then too, so the check after it also begins from a fresh start.
        const int steps = killAfter(work, std::numeric_limits<int>::max());
        work.checkAfterwards();
        const int wanted = numberFromEnvironment("HOLDOUT_KILLS", 1);
        int kills = 0, inside = 0;
        while (inside < wanted && !HasFailure()) {
            // Room for misses: with 3 kills wanted, up to 10 may be tried.
            ASSERT_LT(++kills, 2 * wanted + 5) << "the kills miss the work";
            // The kill happens while this text is put together, so the trace can tell how many
            // steps were really taken.
            SCOPED_TRACE(format("killed after {0} of {1} steps", killAfter(work, dice.between(0, steps - 1)), steps));
            // Must be asked before checkAfterwards, which may start the program again and let it
            // finish or clear away the work.
            inside += work.isUnderWay();
            work.checkAfterwards();
        }
        fmt::print("kills: {}, of which {} inside the work, which has {} steps\n", kills, inside, steps);
    }

    /// A step makes, renames or removes a file. Answers how many were taken.
    int killAfter(const Work& work, int steps) {
        Process& program = work.approach();
        // Made before the work is set off, so that its first change already halts the program.
        FileStepper stepper(program, data);
        const auto step = [&] {
            const FileStepper::Step made = stepper.step();
            if (made == FileStepper::Nothing) throw std::runtime_error("the work is stuck: " + program.output());
            return made;
        };
        // The loop after this passes over plain writes and over changes made before the work shows
        // on the disk. It ends at the first change of names with the work under way, and that one
        // is not counted.
        if (work.begin) work.begin();
        while (step() == FileStepper::Wrote || !work.isUnderWay()) continue;

        // Writes are stepped through but not counted: Wrote, ChangedNames, Wrote, ChangedNames
        // makes two. The count may stay below steps when the work ends early.
        int taken = 0;
        while (taken < steps && work.isUnderWay()) taken += step() == FileStepper::ChangedNames;
        // Some kills land among the writes that follow.
        if (work.isUnderWay() && dice.oneIn(3)) step();
        // SIGKILL ends a halted program as well, so it does nothing more after the step it was
        // stopped at. The expected 137 shows that it died of this signal and had not ended before.
        program.signal(SIGKILL);
        EXPECT_EQ(program.wait(), 128 + SIGKILL) << program.output();
        return taken;
    }

    // Starts the program on what the kill left, waits for the entrance, and asks it to stop with
    // SIGTERM, which must give exit code 0. Then the installed files must equal the set byte for
    // byte.
    void expectAStartWith(const Path& set, const Process::Command& options = {}) {
        Process& program = desktop.start(options);
        desktop.await(entrance);
        program.signal(SIGTERM);
        EXPECT_EQ(program.wait(), 0) << "stopped, it said:\n" << program.output();
        for (const fs::directory_entry& file : fs::directory_iterator(set)) {
            // Packed files are only the form for the transfer. The last check wants none of them
            // left in the data folder, nor any half-written file.
            if (file.path().extension() == Compress::Ending) continue;
            EXPECT_TRUE(readFile(installed / file.path().filename()) == readFile(file)) << file << " is not installed";
        }
        EXPECT_THAT(filesEndingIn(data, {".tmp", ".download", Compress::Ending}), testing::IsEmpty());
    }

    Dice dice{numberFromEnvironment("HOLDOUT_SEED", 1)};
    VirtualDesktop desktop{480, 270};
    // The order matters: members are initialised as declared, and installed is built from data.
    const Path data = VirtualDesktop::dataFolder(), installed = data / Common::ROOT_FOLDER_NAME;
    Playtest game = Playtest::launch();
    Sight entrance;
};

TEST_F(Killed, WhileInstallingItStartsAgain) {
    killAgainAndAgain({
        .approach = [&]() -> Process& {
            // Without its installed set the program begins to install by itself at the start, so
            // this work needs no begin.
            fs::remove_all(installed);
            return desktop.start();
        },
        .isUnderWay =
            [&] {
                const auto isThere = [&](const char* name) { return fileExists(installed / name); };
                // Under way from the moment the folder appears until the last of the listed files
                // is there.
                return fs::exists(installed) && !std::ranges::all_of(Common::CONFIG_NAME_ARRAY, isThere);
            },
        .checkAfterwards = [&] { expectAStartWith(Common::INITIAL_PATH()); },
    });
}

TEST_F(Killed, WhileUpdatingItStartsAgainWithTheNewerSet) {
    const Path site = Sandbox::folder() / "site", newer = site / Common::ROOT_FOLDER_NAME;
    writeNewerSet(newer);
    const LoopbackServer server(site, ResourceServer::BasePath);
    const Process::Command options{"--settings", Sandbox::folder() / "settings.json"};
    // Written only now because the port is known once the server runs. The doubled braces are
    // fmt's way to print single ones.
    writeFile(options.back(), fmt::format(R"({{"resourceHost": "127.0.0.1:{}"}})", server.port()));

    killAgainAndAgain({
        .approach = [&]() -> Process& {
            // Each round goes back to the shipped set; otherwise an update completed by the last
            // check would leave nothing to do.
            copyFolder(Common::INITIAL_PATH(), installed);
            return desktop.start(options);
        },
        .isUnderWay = [&] { return fs::exists(installed / Path(Common::UPDATER_CACHE_PATH()).filename()); },
        .checkAfterwards = [&] { expectAStartWith(newer, options); },
    });
}

TEST_F(Killed, WhileSavingItContinuesWithTheOldSaveOrTheNew) {
    constexpr int Slot = 1;
    const Path ownSaves = Path(Application::folders().data) / "rcd";
    // The taps are recorded in the test's own game and replayed in the program, so both must meet
    // the same screens in the same order.
    const Taps signingIn = rehearse([&] { game.signIn(); });
    game.startNewGame();
    // The campfire is straight ahead of the start.
    for (int steps = 0; steps < 30 && !canTap("btn_opbtn0"); ++steps) holdKeys({0, 1}, 0.2f);
    game.save();
    game.quitToTitle();
    game.wait(5);  // for the messages to fade
    Taps toTheSaveButton = rehearse([&] {
        game.continueGame(Slot);
        game.tap("btn_opbtn0");
        game.wait(1);
        game.tap("btn_save");
    });
    // The last tap is taken off the list: it sets off the save, and must wait until the stepper is
    // watching.
    const Sight saveButton = toTheSaveButton.back();
    toTheSaveButton.pop_back();
    game.quitToTitle();
    copyFolder(ownSaves, data / "rcd");
    // The same place below the program's data folder as the save path has below the test's own.
    const Path slots = data / Path(GameRecords::inst().savepath).lexically_relative(Application::folders().data);

    // What the program has left is read here, from a copy, so that the program finds it untouched.
    const auto readSave = [&] {
        copyFolder(data / "rcd", ownSaves);
        GameRecords& records = GameRecords::inst();
        records.load();
        // Three things must agree after a kill: the slot is sound, the player's file loads, and
        // the list of saves bears the same time as that file.
        EXPECT_TRUE(GameData::inst().recordIsSound(Slot));
        const DateTime time = records.loadGameData<PlayerData>("p1.dat").value().saveTime;
        EXPECT_TRUE(records.get(Slot) && records.get(Slot)->saveTime.text("s") == time.text("s"))
            << "the list disagrees";
        return std::pair(records.readSlotFile("p1.dat"), records.readSlotFile("m1.dat"));
    };
    const auto continueToTheCampfire = [&]() -> Process& {
        // The program forgets that the player has agreed and seen the introduction, so the taps stay the same.
        fs::remove(data / "preferences.json");
        Process& program = desktop.start();
        desktop.perform(signingIn);
        desktop.perform(toTheSaveButton);
        desktop.await(saveButton);
        EXPECT_EQ(program.output(), "");
        return program;
    };

    auto before = readSave();
    int olds = 0, news = 0;
    killAgainAndAgain({
        .approach = continueToTheCampfire,
        .begin = [&] { desktop.click(saveButton.point); },
        .isUnderWay =
            [&] {
                return fs::exists(slots / "journal") || !filesEndingIn(slots, {".tmp", ".new"}).empty();
            },
        .checkAfterwards =
            [&] {
                const auto after = readSave();
                // The player's file decides which save this is. If it is the old one, the world's
                // file must be the old one too; a mixture of the two fails.
                const bool isOld = after.first == before.first;
                EXPECT_TRUE(!isOld || after.second == before.second) << "the old player is in the new world";
                EXPECT_LE(filesEndingIn(slots, {".tmp"}).size(), 1u);
                ++(isOld ? olds : news);
                // The next round starts from this state, so the old save is whatever the last kill
                // left, not the one from the beginning.
                before = after;
            },
    });
    // The last state is otherwise only read by the test; here the program itself has to continue
    // from it.
    continueToTheCampfire();
    // One less, for the first round, which was left to finish its save.
    fmt::print("saves: {} old, {} new\n", olds, news - 1);
}

}  // namespace
}  // namespace test
