/*
 * Runs the download manager against a local server that can be told to misbehave, and checks
 * results, messages and the files left on disk. The fixture writes four source files, and a test
 * queues some with add, begins with start and waits in ended until the completion callback has
 * filled results. The manager is a single shared instance, so subscriptions and queued tasks
 * belong to it and not to the fixture. Tests that provoke failures also look at the target and
 * temporary folders, where no partial file may remain.
 */
#include "foundation/download/download_manager.h"

#include <gmock/gmock.h>

#include "support/faulty_server.h"
#include "support/foundation/bundle_sets.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/sandbox.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using namespace testing;
using namespace test;

struct DownloadQueue : Test {
    DownloadQueue() {
        for (const char* name : {"a", "b", "c", "d"}) writeFile(served / name, std::string(1536, *name));
    }

    static DownloadManager& manager() { return DownloadManager::Instance(); }
    void add(const std::string& name) { manager().AddDownload(server.url() + "/" + name, local / name); }
    // The temporary jthread joins at the end of its statement, so the error listener is in place
    // before the downloads start. The signal is looked up on the calling thread, not on the new
    // one.
    void start() {
        // From another thread, as any subscriber may.
        std::jthread([this, &onError = manager().OnError] {
            onError.add([this](const std::string& error) { errors.push_back(error); });
        });
        manager().StartDownloads([this](const DownloadManager::Results& all) { results = all; });
    }
    // Needs results to be empty beforehand; a second run in one test has to reset it or this
    // returns at once.
    bool ended() {
        return waitUntil([&] { return results.has_value(); });
    }

    // Declared before server, which is constructed from served.
    const Path served = Sandbox::folder() / "served", local = Sandbox::folder() / "local";
    const Path temporary = Path(Application::folders().cache) / "DownloadCache";
    FaultyServer server{served};
    std::optional<DownloadManager::Results> results;
    std::vector<std::string> errors;
    LogCapture log;
};

TEST_F(DownloadQueue, FetchesThreeAtATimeAndKeepsWhatItReplaces) {
    writeFile(local / "a", "old");
    for (const char* name : {"a", "b", "c", "d"}) add(name);
    std::string lastReport;
    manager().OnProgress.add([&](const DownloadProgress& progress) { lastReport = progress.text(); });
    start();
    // Three of the four tasks are taken up as soon as the run starts, which leaves one in the
    // queue.
    EXPECT_EQ(manager().GetStatus().queueCount, 1);
    manager().StartDownloads([](auto&) { ADD_FAILURE() << "a second start is ignored"; });
    ASSERT_TRUE(ended());

    // The served files arrive unchanged, and the file that a replaced stays beside it as a backup.
    auto expected = filesIn(served);
    expected["a.backup"] = "old";
    EXPECT_EQ(filesIn(local), expected);
    EXPECT_THAT(*results, Contains(Property(&DownloadResult::text, "✓ d -> " + (local / "d").string() + " (1.5 KB)")));
    EXPECT_THAT(lastReport, StartsWith("下载进度: 4/4 (100.00"));
    EXPECT_EQ(manager().GetStatus().totalProgress, 1);
    // The callback handed to the start is dropped once the run has completed.
    EXPECT_TRUE(manager().OnAllComplete.empty());
    EXPECT_TRUE(fs::is_empty(temporary));
}

TEST_F(DownloadQueue, AFileFailsAfterThreeAttemptsAndLeavesItsTargetWhole) {
    for (const char* name : {"a", "b", "c"}) writeFile(local / name, "old");
    server.spoil("/a", FaultyServer::notFound());
    server.spoil("/b", FaultyServer::cutAfter(100));
    // Makes the rename step fail for c alone, after its download has worked, so the failure comes
    // from moving the file and not from the network. The path is captured by value because the
    // hook is kept beyond this statement.
    setFileFaultHook([unwritable = local / "c"](std::string_view step, const Path& path) {
        return step == "rename" && path == unwritable ? make_error_code(std::errc::io_error) : std::error_code();
    });
    for (const char* name : {"a", "b", "c", "d"}) add(name);
    start();
    ASSERT_TRUE(ended());

    // The downloads overlap, so the order of their errors is not fixed.
    EXPECT_THAT(errors, UnorderedElementsAre("下载失败: a - ProtocolError: HTTP 404 (尝试 3/3)",
                                             StartsWith("下载失败: b - ConnectionError: "),
                                             StartsWith("下载失败: c - 文件移动失败: ")));
    EXPECT_THAT(server.requests("/a"), SizeIs(3));
    for (const char* name : {"a", "b", "c"}) EXPECT_EQ(readFile(local / name), "old");
    EXPECT_EQ(manager().GetStatus().completedCount, 1);
    EXPECT_TRUE(fs::is_empty(temporary));
}

TEST_F(DownloadQueue, AFileLongerThanItsTaskAllowsFailsAndLeavesItsTargetWhole) {
    const std::string bytes = *readFile(served / "a");
    const std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    const struct {
        const char* answer;
        // Without a fault the server sends the file itself. The chunked answer carries the same
        // bytes but announces no total, so the limit can only be noticed while reading: the chunk
        // sizes are hexadecimal, 100 for 256 and 500 for 1280, together 1536.
        std::optional<FaultyServer::Fault> fault;
    } answers[] = {
        {"with its length", std::nullopt},
        {"in chunks without a length",
         FaultyServer::Fault{.answer = chunked + "100\r\n" + bytes.substr(0, 256) + "\r\n500\r\n" + bytes.substr(256) +
                                       "\r\n0\r\n\r\n"}},
    };
    // Subscribed once, outside fetch, since fetch runs four times and a listener added in each run
    // would record the same error repeatedly.
    manager().OnError.add([this](const std::string& error) { errors.push_back(error); });
    const auto fetch = [&](std::int64_t longest) {
        errors.clear();
        results.reset();
        manager().AddDownload({server.url() + "/a", local / "a", "", longest});
        manager().StartDownloads([this](const DownloadManager::Results& all) { results = all; });
        return ended();
    };
    for (const auto& [answer, fault] : answers) {
        server.heal();
        if (fault) server.spoil("/a", *fault);
        writeFile(local / "a", "old");
        // One byte less than the file's 1536 has to fail, and the exact length further down has to
        // pass.
        ASSERT_TRUE(fetch(std::ssize(bytes) - 1)) << answer;
        EXPECT_THAT(errors,
                    ElementsAre("下载失败: a - DataProcessingError: the file is longer than 1535 bytes (尝试 3/3)"))
            << answer;
        EXPECT_EQ(filesIn(local), (std::map<std::string, std::string>{{"a", "old"}})) << answer;
        EXPECT_TRUE(fs::is_empty(temporary)) << answer;

        ASSERT_TRUE(fetch(std::ssize(bytes))) << answer;
        EXPECT_THAT(errors, IsEmpty()) << answer << ": exactly as long as it may be";
        EXPECT_EQ(readFile(local / "a"), bytes) << answer;
        // The successful run left a backup, which would upset the next answer's check that the
        // folder holds a and nothing else.
        fs::remove(local / "a.backup");
    }
}

TEST_F(DownloadQueue, ALaterAttemptMaySucceed) {
    server.spoil("/a", FaultyServer::notFound());
    add("a");
    start();
    // The log line shows that the first attempt has failed and the manager is waiting, so the
    // server recovers between two attempts. A failure that is made good later must not reach
    // OnError.
    ASSERT_TRUE(waitUntil([&] { return log.contains("等待 1 秒后重试..."); }));
    server.heal();
    ASSERT_TRUE(ended());
    EXPECT_TRUE(results->at(0).success && results->at(0).error.empty() && errors.empty());
}

TEST_F(DownloadQueue, ASilentServerIsGivenUpAfterNinetyThreeSeconds) {
    server.spoil("/a", FaultyServer::silence());
    add("a");
    start();
    // Three attempts of 30 seconds and waits of 1 and 2 seconds between them add up to 93, so
    // nothing may have ended at 92.5 and the error has to be there at 93.5.
    runSeconds(92.5f);
    EXPECT_FALSE(results);
    runSeconds(1);
    EXPECT_THAT(errors, ElementsAre("下载失败: a - 下载超时 (30秒)"));
}

TEST_F(DownloadQueue, ACancelEndsTheRunQuietlyAndTheNextOneWorks) {
    server.spoil("/a", FaultyServer::stallAfter(10));
    add("a");
    start();
    // Cancelling waits for the request to reach the server, so that a transfer is really under
    // way.
    ASSERT_TRUE(waitUntil([&] { return !server.paths().empty(); }));
    manager().CancelDownloads();
    runFrames(5);
    EXPECT_FALSE(results);
    EXPECT_TRUE(fs::is_empty(temporary));

    add("b");
    // No callback is passed here, so results can only be filled by the one from the cancelled
    // start, which stays subscribed. The cancelled a is not fetched again.
    manager().StartDownloads();
    ASSERT_TRUE(ended());
    EXPECT_THAT(filesIn(local), ElementsAre(Key("b")));
}

TEST_F(DownloadQueue, DropsEmptyTasksAndLeftoversOlderThanADay) {
    writeFile(temporary / "fresh", "x");
    writeFile(temporary / "stale", "x");
    fs::last_write_time(temporary / "stale", fs::file_time_type::clock::now() - std::chrono::hours(25));
    manager().AddDownload("", local / "a");
    start();
    // With nothing queued the run completes inside the start, so there is no waiting.
    EXPECT_THAT(results, Optional(IsEmpty()));
    EXPECT_THAT(log.texts(), ElementsAre("下载任务URL或目标路径为空", "没有下载任务"));
    EXPECT_THAT(filesIn(temporary), ElementsAre(Key("fresh")));
}

}  // namespace
}  // namespace game
