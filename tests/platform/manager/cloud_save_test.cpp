#include <gmock/gmock.h>
#include <httplib.h>

#include "core/host.h"
#include "core/save/game_records.h"
#include "core/state/game_data.h"
#include "desktop/stand_ins.h"
#include "engine/base/settings.h"
#include "platform/manager/sdk_manager.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using testing::IsEmpty;

/// Promises a whole file, sends half of it and hangs up.
class CuttingServer {
public:
    explicit CuttingServer(const std::string& file) {
        server_.Get("/", [file](const httplib::Request&, httplib::Response& response) {
            // The full size is announced but only half is written; returning false then ends the
            // connection, so the client can notice the gap.
            response.set_content_provider(file.size(), "application/octet-stream",
                                          [file](size_t, size_t, httplib::DataSink& sink) {
                                              sink.write(file.data(), file.size() / 2);
                                              return false;
                                          });
        });
        // Binding before the thread starts makes the port known, so url is complete before anyone
        // uses it.
        url = format("http://127.0.0.1:{0}/", server_.bind_to_any_port("127.0.0.1"));
        // The constructor waits until the server runs, because stop has no effect on one that has
        // not started; the thread would then never end.
        thread_ = std::jthread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    // listen_after_bind returns only after stop, and the thread's destructor waits for it, so stop
    // has to come first.
    ~CuttingServer() { server_.stop(); }

    std::string url;

private:
    httplib::Server server_;
    // Declared last, so the thread is joined before the server it uses is destroyed.
    std::jthread thread_;
};

/// Answers with a gigabyte of zeros, announced or in chunks without a length, and counts what it sends.
class FloodingServer {
public:
    static constexpr std::size_t Gigabyte = std::size_t(1) << 30;

    FloodingServer() {
        server_.Get("/announced", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(Gigabyte, "application/octet-stream",
                                          [this](size_t offset, size_t, httplib::DataSink& sink) {
                                              // The last block is shortened so that the total
                                              // matches the announced length.
                                              return send(sink, std::min(block_.size(), Gigabyte - offset));
                                          });
        });
        server_.Get("/chunked", [this](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("application/octet-stream",
                                                  [this](size_t offset, httplib::DataSink& sink) {
                                                      // No length is announced here; done marks the end
                                                      // once a gigabyte has gone out.
                                                      if (offset < Gigabyte) return send(sink, block_.size());
                                                      sink.done();
                                                      return true;
                                                  });
        });
        url = format("http://127.0.0.1:{0}/", server_.bind_to_any_port("127.0.0.1"));
        thread_ = std::jthread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~FloodingServer() { server_.stop(); }

    std::string url;
    // Atomic because the server's threads add to it while the test reads it.
    std::atomic<std::size_t> sent = 0;

private:
    bool send(httplib::DataSink& sink, std::size_t bytes) {
        // A failed write means that the client has hung up. Those bytes are not counted, and false
        // ends the transfer.
        if (!sink.write(block_.data(), bytes)) return false;
        sent += bytes;
        return true;
    }

    // One block of 65536 zeros is sent again and again, so a gigabyte needs no memory of its own.
    // It is declared before the server and thread and so outlives them.
    const std::string block_ = std::string(64 << 10, '\0');
    httplib::Server server_;
    std::jthread thread_;
};

/// The real bridge, stand-in, slot files and downloader.
struct CloudSave : testing::Test, Host {
    CloudSave() {
        installStandIns();
        Host::install(this);
    }
    // Host keeps a plain pointer to this fixture, which must be withdrawn before the object is
    // gone.
    ~CloudSave() override { Host::install(nullptr); }
    std::string userFolder() override { return manager().login_rcdpath; }

    static SDKManager& manager() { return SDKManager::Instance(); }

    void signIn() {
        manager().login();
        // The login is answered during these frames and sets the folder name; loading records
        // earlier would look in the wrong place.
        test::runFrames();
        records.load();
    }
    GameRecord saveSlot(int index, int days, int startMap = 1) {
        // The creation time is fixed, so slots with the same startMap count as the same game
        // whatever their number. days marks a save everywhere: in the summary, the save time, the
        // player's exp and the key of a farm.
        const GameRecord slot{index, DateTime({2026, 1, 2}), DateTime::now().plusDays(days), startMap, days, days};
        PlayerData player;
        player.exp = days;
        MapData world;
        world.mFarmDatas[days] = std::make_shared<FarmData>();
        records.saveSlot({records.packGameData(player, format(GameData::saveFileName, index)),
                          records.packGameData(world, format(GameData::mapDataFileName, index))},
                         slot);
        return slot;
    }
    /// Every file of the user's folder, by name.
    std::map<std::string, std::string> localFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& file : fs::directory_iterator(records.savepath))
            files[file.path().filename()] = readFile(file).value_or("");
        return files;
    }

    // Takes the manager's own field by reference, so the wait sees it change. The extra frames let
    // work begun by the answer finish before files are compared.
    static bool succeeds(const enumSDKState& state) {
        EXPECT_TRUE(test::waitUntil([&] { return state != enumSDKState::progress; }));
        test::runFrames(5);
        return state == enumSDKState::ok;
    }
    // Returns the manager's list itself: a test that alters an entry alters what the next download
    // uses, and calling list again brings the unaltered entries back.
    static std::vector<CloudSaveData>& list() {
        manager().CloudSaveLoad();
        EXPECT_TRUE(succeeds(manager().cloudSaveLoadState));
        return manager().cloudSaveDataList;
    }
    static bool upload(const GameRecord& slot) {
        manager().CloudSaveUp(slot);
        return succeeds(manager().cloudSaveUpState);
    }
    /// The first entry of the list as it stands.
    static bool download() {
        manager().cloudsaveDownload(manager().cloudSaveDataList.at(0).saveId);
        return succeeds(manager().cloudSaveDownloadState);
    }

    GameRecords& records = GameRecords::inst();
};

TEST_F(CloudSave, ASlotComesBackByteForByteInALaterRun) {
    const Path kept = Path(Application::folders().cache) / "kept";
    // Runs in the child process of ASSERT_EXIT, so the second half shares nothing with it but the
    // disk. _Exit skips all cleanup and passes the upload's outcome on as the exit code.
    const auto firstRun = [&] {
        signIn();
        const bool uploaded = upload(saveSlot(12, 30));
        // Moving the folder away leaves the later run without local slots but keeps the files for
        // comparison.
        fs::rename(records.savepath, kept);
        std::_Exit(uploaded ? 0 : 1);
    };
    ASSERT_EXIT(firstRun(), testing::ExitedWithCode(0), "");

    signIn();
    ASSERT_THAT(records.records, IsEmpty());
    ASSERT_EQ(list().size(), 2u);
    ASSERT_TRUE(download());

    // Slot 12 comes back as slot 1, the first free number, with unchanged contents.
    EXPECT_EQ(localFiles().at("p1.dat"), readFile(kept / "p12.dat"));
    EXPECT_EQ(localFiles().at("m1.dat"), readFile(kept / "m12.dat"));
    records.load();
    ASSERT_EQ(records.records.size(), 1u);
    EXPECT_EQ(records.get(1)->days, 30);
    EXPECT_EQ(records.get(1)->saveId, manager().cloudSaveDataList[0].saveId);
    ASSERT_TRUE(GameData::inst().load(1));
    EXPECT_EQ(GameData::inst().playerData.exp, 30);
}

TEST_F(CloudSave, ADownloadReplacesOnlyTheSlotOfTheSameGame) {
    signIn();
    const GameRecord uploaded = saveSlot(2, 5);
    ASSERT_TRUE(upload(uploaded));
    const auto atUpload = localFiles();

    saveSlot(2, 6);
    list();
    // The local slot is newer, yet it has the creation time and map of the copy, so it is
    // replaced, slot list included.
    ASSERT_TRUE(download());
    EXPECT_EQ(localFiles(), atUpload);
    EXPECT_EQ(*records.get(2), uploaded);

    // Slot 1 differs only in its starting map, and slot 2 leaves the list. The copy matches no
    // slot now and goes to 3, as 1 is in use and 2 still has its files.
    saveSlot(1, 9, /*startMap=*/2);
    records.del(2);
    ASSERT_TRUE(download()) << "begun at the same moment on another map: another game";
    EXPECT_EQ(records.get(1)->days, 9);
    EXPECT_EQ(localFiles().at("p3.dat"), atUpload.at("p2.dat"));
    EXPECT_EQ(records.get(3)->saveId, manager().cloudSaveDataList[0].saveId);
}

TEST_F(CloudSave, ACopyForANewSlotTakesAFreeNumber) {
    // A slot with the largest int leaves no higher number, so one more than the highest would
    // overflow. The copy has to take a free number further down, here 2.
    constexpr int Top = std::numeric_limits<int>::max();
    signIn();
    ASSERT_TRUE(upload(saveSlot(1, 5)));
    const std::string uploaded = localFiles().at("p1.dat");
    records.del(1);
    saveSlot(Top, 9, /*startMap=*/2);
    const auto before = localFiles();

    list();
    ASSERT_TRUE(download());
    EXPECT_TRUE(localFiles().at("p2147483647.dat") == before.at("p2147483647.dat"));
    EXPECT_EQ(records.get(Top)->days, 9);
    // Number 1 still holds the files of the slot taken off the list.
    ASSERT_TRUE(records.get(2));
    EXPECT_EQ(records.get(2)->days, 5);
    EXPECT_TRUE(localFiles().at("p2.dat") == uploaded);
}

TEST_F(CloudSave, ACopyWithoutAMapFileBringsOnlyThePlayerFile) {
    signIn();
    ASSERT_TRUE(upload(saveSlot(1, 5)));
    saveSlot(1, 6);
    const std::string world = localFiles().at("m1.dat");
    // Drops the map file's entry from the manager's list, so the download knows only the player
    // file.
    list().pop_back();
    ASSERT_TRUE(download());
    EXPECT_EQ(records.loadGameData<PlayerData>("p1.dat")->exp, 5);
    // The existing slot keeps its world of day 6 beside the player of day 5.
    EXPECT_EQ(localFiles().at("m1.dat"), world);

    records.removeALlRcd();
    records.load();
    ASSERT_TRUE(download());
    // The copy makes a new slot 1 here. It gets an empty world rather than the one that earlier
    // games left under that number.
    EXPECT_TRUE(records.loadGameData<MapData>("m1.dat")->mFarmDatas.empty()) << "the world of the deleted slot";
}

TEST_F(CloudSave, AFailedDownloadLeavesSlotAndListAsTheyWere) {
    signIn();
    ASSERT_TRUE(upload(saveSlot(1, 5)));
    // Holds the uploaded map file; the slot is saved anew afterwards, so any downloaded byte
    // reaching the folder would show.
    const CuttingServer cutting(localFiles().at("m1.dat"));
    const GameRecord newer = saveSlot(1, 6);
    const auto before = localFiles();

    using Entries = std::vector<CloudSaveData>;
    // Entry 0 is the player file and entry 1 the map file. Each case spoils one field, and none
    // may change a local file or record, even if the other file arrives whole.
    const std::map<std::string, std::function<void(Entries&)>> damages = {
        {"the map file is cut halfway", [&](Entries& e) { e[1].fileUrl = cutting.url; }},
        {"the player file is gone", [](Entries& e) { e[0].fileUrl += "x"; }},
        {"the map file has no address", [](Entries& e) { e[1].fileUrl = ""; }},
        {"the file is no save", [](Entries& e) { e[0].fileUrl = Path(e[0].fileUrl).replace_filename("index.json"); }},
        {"the summary is no JSON", [](Entries& e) { e[0].customData = "{oops"; }},
        {"the summary is empty", [](Entries& e) { e[0].customData = "{}"; }},
        {"a name leaves the folder", [](Entries& e) { e[1].customName = "../m1.dat"; }},
        {"a name is the slot list's", [](Entries& e) { e[1].customName = "records.dat"; }},
        {"the player file is misnamed", [](Entries& e) { e[0].customName = "p1.dat.sh"; }},
    };
    test::LogCapture log;
    for (const auto& [what, damage] : damages) {
        // list fetches the entries afresh, so the damage of the previous case does not carry over.
        damage(list());
        EXPECT_FALSE(download()) << what;
        EXPECT_EQ(localFiles(), before) << what;
        EXPECT_THAT(records.records, testing::ElementsAre(newer)) << what;
    }
    // Refusals are expected outcomes and are not logged as exceptions.
    EXPECT_THAT(log.texts(LogType::Exception), IsEmpty());
    ASSERT_TRUE(GameData::inst().load(1));
    EXPECT_EQ(GameData::inst().playerData.exp, 6);

    // An id that is not in the list fails at once, with no wait.
    manager().cloudsaveDownload("unknown");
    EXPECT_EQ(manager().cloudSaveDownloadState, enumSDKState::fail);
    // Starts a download and leaves it running; the next call takes its place and must still
    // succeed.
    manager().cloudsaveDownload(list()[0].saveId);
    EXPECT_TRUE(download()) << "a download that replaces a running one";
}

TEST_F(CloudSave, AnAddressThatSendsAGigabyteIsCutOffAtTheLongestSlotFile) {
    signIn();
    ASSERT_TRUE(upload(saveSlot(1, 5)));
    const GameRecord newer = saveSlot(1, 6);
    const auto before = localFiles();
    const Path cache = Application::folders().cache;
    // Adds up the files under the cache folder. The error code makes a folder that does not exist
    // count as 0 bytes instead of throwing.
    const auto bytesOnTheWay = [&] {
        std::uintmax_t bytes = 0;
        std::error_code gone;
        for (const auto& file : fs::recursive_directory_iterator(cache, gone)) {
            if (file.is_regular_file(gone)) bytes += file.file_size(gone);
        }
        return bytes;
    };

    for (const char* answer : {"announced", "chunked"}) {
        FloodingServer flood;
        test::LogCapture log;
        // Only the map file's address changes, so the player file downloads normally.
        list()[1].fileUrl = flood.url + answer;
        manager().cloudsaveDownload(manager().cloudSaveDataList.at(0).saveId);
        std::uintmax_t mostOnDisk = 0;
        // The disk is measured on every round of the wait, since looking only at the end would
        // miss a large file already removed.
        ASSERT_TRUE(test::waitUntil([&] {
            mostOnDisk = std::max(mostOnDisk, bytesOnTheWay());
            return manager().cloudSaveDownloadState != enumSDKState::progress;
        })) << answer;
        test::runFrames(5);

        EXPECT_EQ(manager().cloudSaveDownloadState, enumSDKState::fail) << answer;
        EXPECT_EQ(localFiles(), before) << answer;
        EXPECT_THAT(records.records, testing::ElementsAre(newer)) << answer;
        EXPECT_TRUE(log.contains("m1.dat - DataProcessingError: the file is longer than")) << answer;
        // The extra 65536 bytes leave room for the small player file.
        EXPECT_LE(mostOnDisk, std::uintmax_t(GameRecords::LongestSlotFile + (64 << 10)))
            << answer << ": the cut-off map file beside the player file";
        EXPECT_EQ(bytesOnTheWay(), 0u) << answer;
        // Fewer than 268435456 bytes sent shows that the connection was really cut, not that the
        // rest was read and thrown away. The margin covers data already buffered on the way.
        EXPECT_LT(flood.sent, FloodingServer::Gigabyte / 4) << answer;
    }
}

TEST_F(CloudSave, TheStandInKeepsOneCopyOfAGameForItsOwnerOnly) {
    signIn();
    ASSERT_TRUE(upload(saveSlot(1, 5)));
    ASSERT_TRUE(upload(saveSlot(1, 6)));
    // Two uploads of one game leave two entries, not four: the second pair replaced the first, as
    // the summary's 6 days show.
    ASSERT_EQ(list().size(), 2u);
    const CloudSaveData copy = list()[0];
    EXPECT_EQ(copy.summary()->days, 6);
    EXPECT_FALSE(upload({.index = 9})) << "a slot without files";

    const auto deletes = [&] {
        manager().cloudsaveDel(copy.saveId);
        return succeeds(manager().cloudSaveDelState);
    };
    // The right user with a wrong ext is refused. Signing in again below restores a valid one, so
    // the next refusal is due to the other user.
    manager().login_ext = "forged";
    EXPECT_FALSE(deletes());
    Settings::setText("localUserId", "别人");
    signIn();
    EXPECT_THAT(list(), IsEmpty());
    EXPECT_FALSE(deletes());

    Settings::setText("localUserId", copy.uid);
    signIn();
    EXPECT_TRUE(deletes());
    // Deleting by the player file's id removes that entry alone; the map file's entry stays.
    EXPECT_EQ(list().size(), 1u);
}

}  // namespace
}  // namespace game
