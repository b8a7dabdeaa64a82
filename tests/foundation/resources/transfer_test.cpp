#include <gmock/gmock.h>
#include <sys/resource.h>

#include <barrier>
#include <csignal>
#include <fstream>

#include "foundation/resources/asset_bundle_downloader.h"
#include "foundation/resources/common.h"
#include "foundation/resources/file_download.h"
#include "foundation/resources/url_verifier.h"
#include "support/faulty_server.h"
#include "support/foundation/bundle_sets.h"
#include "support/frames.h"
#include "support/sandbox.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using namespace testing;
using namespace test;
using Code = HttpAsyDownload::emErrorCode;

constexpr int Trailer = 32;

struct Transfer : Test {
    Transfer() { writeFile(served / "file", bytes); }

    Code fetch() {
        download.Start();
        return outcome(download);
    }
    static Code outcome(const FileDownload& of) {
        EXPECT_TRUE(waitUntil([&] { return of.IsDone(); }));
        return of.ErrorCode();
    }

    const Path served = Sandbox::folder() / "served", root = Sandbox::folder() / "local";
    const Path target = root / "file", partial = root / "file.download";
    const std::string bytes = noise(8000);
    FaultyServer server{served};
    FileDownload download{server.url() + "/", root, "file"};
};

TEST_F(Transfer, ABodyCutShortFailsAndIsResumedWithARange) {
    writeFile(target, "old");
    server.spoil("/file", FaultyServer::cutAfter(5000));
    EXPECT_EQ(fetch(), Code::DownloadError);
    EXPECT_EQ(readFile(target), "old");
    EXPECT_THAT(readFile(partial)->substr(5000), MatchesRegex("0{14}6[0-9]{10}0{7}"));

    server.spoil("/file", FaultyServer::cutAfter(1000));
    EXPECT_EQ(fetch(), Code::DownloadError);
    server.heal();
    EXPECT_EQ(fetch(), Code::None);
    EXPECT_THAT(server.requests("/file"),
                ElementsAre(HasSubstr("If-Modified-Since: "), HasSubstr("Range: bytes=6000-")));
    EXPECT_EQ(download.TotalSize(), 8000);
    EXPECT_EQ(download.CompletedSize(), 2000);
    EXPECT_THAT(filesIn(root), ElementsAre(Pair("file", bytes)));
}

TEST_F(Transfer, StartsOverWhenTheFileChangedOrThePartialOneHasNoTrailer) {
    server.spoil("/file", FaultyServer::cutAfter(5000));
    fetch();
    server.heal();
    writeFile(served / "file", "changed");
    fs::last_write_time(served / "file", fs::file_time_type::clock::now() + std::chrono::hours(1));
    EXPECT_EQ(fetch(), Code::None);
    EXPECT_EQ(readFile(target), "changed");

    for (const std::string& left : {noise(100), std::string(Trailer, '0')}) {
        server.heal();
        writeFile(partial, left);
        EXPECT_EQ(fetch(), Code::None);
        EXPECT_THAT(server.requests("/file"), ElementsAre(Not(HasSubstr("If-Modified-Since"))));
        EXPECT_EQ(readFile(target), "changed");
    }
}

TEST_F(Transfer, ResumesBeyondFourGigabytes) {
    server.spoil("/file", FaultyServer::cutAfter(1));
    fetch();
    const std::string trailer = readFile(partial)->substr(1);
    fs::resize_file(partial, 5'000'000'000);
    std::ofstream(partial, std::ios::app) << trailer;
    fetch();
    EXPECT_THAT(server.requests("/file"), Contains(HasSubstr("Range: bytes=5000000000-")));
}

TEST_F(Transfer, EndsByWhatTheServerAnswers) {
    const struct {
        std::string answer;
        Code code;
        std::optional<std::string> file;
    } cases[] = {
        {FaultyServer::notFound().answer, Code::NoResponse},
        {"this is not HTTP\r\n\r\n", Code::DownloadError},
        {"HTTP/1.1 304 Not Modified\r\n\r\n", Code::Abort},
        {"HTTP/1.1 200 OK\r\n\r\nno length", Code::None, "no length"},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n0\r\n\r\n", Code::None, "ab"},
        {FaultyServer::body("").answer, Code::None, ""},
    };
    for (const auto& [answer, code, file] : cases) {
        server.spoil("/file", {answer});
        EXPECT_EQ(fetch(), code) << answer;
        EXPECT_EQ(readFile(target), file) << answer;
        EXPECT_FALSE(fileExists(partial)) << answer;
    }
}

TEST_F(Transfer, AFileLongerThanItMayBeIsRefusedAsSoonAsThatShowsAndNotKept) {
    writeFile(target, "old");
    const std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    const struct {
        std::string answer;  ///< empty for the file as served, 8000 bytes with their length
        std::int64_t longest;
        Code code;
    } cases[] = {
        {"", 7999, Code::DownloadError},
        {chunked + "64\r\n" + std::string(100, 'a') + "\r\n64\r\n" + std::string(100, 'b') + "\r\n0\r\n\r\n", 150,
         Code::DownloadError},
        {"", 8000, Code::None},
    };
    for (const auto& [answer, longest, code] : cases) {
        server.heal();
        if (!answer.empty()) server.spoil("/file", {answer});
        HttpAsyDownload transfer(server.url() + "/");
        transfer.Start(root, "file", {.longest = longest});
        ASSERT_TRUE(waitUntil([&] { return transfer.IsDone(); }));
        EXPECT_EQ(transfer.ErrorCode(), code) << longest;
        EXPECT_FALSE(fileExists(partial)) << longest;
        EXPECT_TRUE(readFile(target) == (code == Code::None ? bytes : "old")) << longest;
    }
}

TEST_F(Transfer, SilenceIsATimeOutBeforeTheResponseAndAResumableErrorAfterIt) {
    server.spoil("/mute", FaultyServer::silence());
    server.spoil("/file", FaultyServer::stallAfter(100));
    FileDownload mute(server.url() + "/", root, "mute");
    mute.Start();
    EXPECT_EQ(fetch(), Code::DownloadError);
    EXPECT_EQ(outcome(mute), Code::TimeOut);
    EXPECT_THAT(filesIn(root), ElementsAre(Pair("file.download", SizeIs(100 + Trailer))));
}

TEST_F(Transfer, CancelAndAbortKeepWhatHasArrived) {
    server.spoil("/file", FaultyServer::stallAfter(100));
    int kept = 0;
    for (auto [stop, code] : {std::pair(&FileDownload::Cancel, Code::Cancel), {&FileDownload::Abort, Code::Abort}}) {
        download.Start();
        ASSERT_TRUE(waitUntil([&] { return download.CompletedSize() == 100; }));
        (download.*stop)();
        EXPECT_EQ(outcome(download), code);
        EXPECT_EQ(fs::file_size(partial), (kept += 100) + Trailer);
    }
}

TEST_F(Transfer, AResumedTransferThatStallsBeforeItsFirstByteKeepsThePartialFile) {
    server.spoil("/file", FaultyServer::cutAfter(100));
    ASSERT_EQ(fetch(), Code::DownloadError);

    server.spoil("/file", FaultyServer::stallAfter(0));
    download.Start();
    ASSERT_TRUE(waitUntil([&] { return download.TotalSize() == std::ssize(bytes); }));
    download.Cancel();
    EXPECT_EQ(outcome(download), Code::Cancel);
    EXPECT_THAT(filesIn(root), ElementsAre(Pair("file.download", SizeIs(100 + Trailer))));
}

TEST_F(Transfer, AWriteThatFailsMidwayIsDiskFullAndTheNextAttemptIsWhole) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tight{3000, usual.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tight);
    const Code code = fetch();
    setrlimit(RLIMIT_FSIZE, &usual);
    EXPECT_EQ(code, Code::DiskFull);
    EXPECT_EQ(fetch(), Code::None);
    EXPECT_EQ(readFile(target), bytes);
}

TEST_F(Transfer, TheAddressCheckTakesTheFirstThatAnswers) {
    const std::string good = server.url() + "/";
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"nonsense", "http://127.0.0.1:1/", good + "missing/", good, good + "file"}, good},
        {{good + "missing/"}, ""},
        {}};
    for (const auto& [addresses, expected] : cases) {
        URLVerifier verifier(addresses);
        verifier.Start();
        ASSERT_TRUE(waitUntil([&] { return verifier.IsDone(); }));
        EXPECT_EQ(verifier.URL(), expected);
    }
}

struct Batch : Transfer {
    Batch() { writeSet(served, "1", {{"a"}, {"b"}, {.name = "c", .compressed = true}}); }

    bool start(AssetBundleDownloader::Names names) {
        return batch.Start(root, std::move(names), Common::LoadResourcesManifestByPath(set / "ResourcesManifest.cfg"),
                           Common::LoadMainManifestByPath(set / "AssetBundle"));
    }
    emErrorCode ended() {
        EXPECT_TRUE(waitUntil([&] { return batch.IsDone(); }));
        return batch.ErrorCode();
    }

    const Path set = served / "AssetBundle";
    AssetBundleDownloader batch{server.url() + "/AssetBundle/"};
};

TEST_F(Batch, RunsTwoAtATimeFromTheEndOfTheList) {
    server.spoil("/AssetBundle/b", FaultyServer::silence());
    server.spoil("/AssetBundle/c.7z", FaultyServer::silence());
    start({"a", "b", "c"});
    EXPECT_THAT(batch.DownloadingList(), ElementsAre("c", "b"));
    EXPECT_THAT(batch.UncompleteDownloadList(), ElementsAre("a"));

    batch.Cancel();
    server.heal();
    start({"a", "b", "c"});
    EXPECT_EQ(ended(), emErrorCode::None);
    EXPECT_THAT(batch.CompleteDownloadList(), UnorderedElementsAre("a", "b", "c"));
    EXPECT_EQ(batch.TotalSize(), fs::file_size(set / "a") + fs::file_size(set / "b") + fs::file_size(set / "c.7z"));
    EXPECT_EQ(batch.CompletedSize(), batch.TotalSize());
    EXPECT_THAT(filesIn(root), ElementsAre(Key("a"), Key("b"), Pair("c", *readFile(set / "c"))));
}

TEST_F(Batch, ANameThatTheManifestLacksFailsItAtOnce) {
    EXPECT_FALSE(start({"unknown", "a"}));
    EXPECT_EQ(ended(), emErrorCode::DownloadFailed);
    EXPECT_THAT(server.paths(), IsEmpty());
    EXPECT_TRUE(start({}));
    EXPECT_EQ(ended(), emErrorCode::None);
}

TEST_F(Batch, TwoTransfersThatFailTogetherDoNotBlockEachOther) {
    // Neither gets past its last step until the other is there too.
    std::barrier together(2);
    setFileFaultHook([&](std::string_view, const Path&) {
        together.arrive_and_wait();
        return make_error_code(std::errc::no_space_on_device);
    });
    for (int round = 0; round < 30; ++round) {
        start({"c", "a", "b"});
        ASSERT_EQ(ended(), emErrorCode::DiskFull);
        batch.Abort();
        EXPECT_THAT(batch.FailedDownloadList(), UnorderedElementsAre("a", "b"));
    }
    setFileFaultHook({});
}

}  // namespace
}  // namespace game
