/*
 * Runs whole updates of installed asset bundles against a local server that can be told to
 * misbehave, then compares the installed folder, the loaded texts and the recorded requests with
 * what was served. The fixture launches version 1.9 and publishes 1.10, with bundles that stay,
 * change, arrive compressed, are added or are dropped. A typical failure test spoils an answer or
 * hooks a file step, checks the error code, then removes the fault and proves that the next
 * attempt completes. The installed folder outlives a test, so a fresh start means emptying it and
 * launching again.
 */
#include <gmock/gmock.h>

#include "engine/assets/bundle_writer.h"
#include "engine/base/compression.h"
#include "engine/base/settings.h"
#include "foundation/resources/common.h"
#include "foundation/resources/resource_server.h"
#include "support/faulty_server.h"
#include "support/foundation/bundle_sets.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/sandbox.h"

namespace game {
namespace {

using namespace testing;
using engine::Ref;
using namespace test;
using State = Updater::emState;

struct HotUpdate : Test {
    HotUpdate() {
        std::filesystem::remove_all(Common::PATH());  // what an earlier test of the same run installed
        ship("1.9", {{"same", {{"same.txt", "same"}}},
                     {.name = "changed", .assets = {{"changed.txt", "old"}}, .startUp = true},
                     {"packed", {{"packed.txt", "old"}}},
                     {"dropped", {{"dropped.txt", "old"}}}});
        launch();
        // As text "1.10" sorts before "1.9", so accepting this set while refusing 1.8.7 takes a
        // comparison number by number, 10 against 9.
        publish("1.10");
    }

    // Replaces the offered set under a version of the caller's choice. The 50'000 characters of
    // noise keep "changed" longer than the 20'000 bytes after which tests interrupt it.
    void publish(const std::string& version) {
        writeSet(served, version,
                 {{"same", {{"same.txt", "same"}}},
                  {.name = "changed", .assets = {{"changed.txt", "new"}, {"big.txt", noise(50'000)}}, .startUp = true},
                  {.name = "packed", .assets = {{"packed.txt", "new"}}, .compressed = true},
                  {"added", {{"added.txt", "new"}}}});
    }
    void spoil(const std::string& file, FaultyServer::Fault fault) { server.spoil("/AssetBundle/" + file, fault); }

    /// Starts an update and cancels it when every bundle but "changed" has arrived, and 20000 bytes of that.
    Ref<Updater> cancelOnceOnlyChangedIsHalfDone() {
        spoil("changed", FaultyServer::stallAfter(20'000));
        const Ref<Updater> updater = startUpdate(server.url());
        // Joining both contents gives a string as long as the two files together. "packed" counts
        // with its compressed size, since packed.7z is what travels.
        const std::int64_t others =
            std::ssize(*readFile(served / "AssetBundle/packed.7z") + *readFile(served / "AssetBundle/added"));
        const bool arrived = waitUntil(
            [&] { return updater->DownloadCompletedSize() == others + 20'000 && updater->CurrentProgress() > 0.7f; });
        if (!arrived) ADD_FAILURE() << "the other bundles never arrived";
        updater->CancelUpdate();
        return updater;
    }
    std::vector<std::string> requests(const std::string& file) { return server.requests("/AssetBundle/" + file); }

    // Compares the names and bytes of the whole folder, so a leftover such as a dropped bundle or
    // a partial download fails it just as a missing file does. The server keeps "packed" both
    // plain and as packed.7z, and only the plain form may be installed.
    void expectUpToDate() {
        auto published = filesIn(served / "AssetBundle");
        published.erase("packed.7z");
        EXPECT_TRUE(filesIn(Common::PATH()) == published);
        EXPECT_EQ(AssetBundleManager::Instance().strVersion(), "1.10");
        for (const char* path : {"changed.txt", "packed.txt", "added.txt"}) EXPECT_EQ(loadText(path), "new") << path;
        EXPECT_EQ(loadText("dropped.txt"), "<none>");
    }
    // Removes both kinds of fault, but leaves on disk what the failed run left there, so success
    // also shows that those remains do no harm.
    void expectTheNextAttemptSucceeds() {
        server.heal();
        setFileFaultHook({});
        EXPECT_EQ(update(server.url()), emErrorCode::None);
        expectUpToDate();
    }

    const Path served = Sandbox::folder() / "served";
    FaultyServer server{served};
};

TEST_F(HotUpdate, FetchesOnlyWhatDiffersAndServesTheNewAssets) {
    EXPECT_EQ(loadText("changed.txt"), "old");
    const Ref<Updater> updater = startUpdate(server.url());
    EXPECT_FALSE(updater->StartUpdate("http://elsewhere"));
    // Takes the first state by hand, because the callback is attached only after the start and
    // could miss it.
    std::vector<State> states{updater->CurrentState()};
    float highest = 0;
    updater->OnUpdate.add([&](Updater& now) {
        if (now.CurrentState() != states.back()) states.push_back(now.CurrentState());
        // A NaN would fail the comparison below and, once stored in highest, each later one too.
        // The 1e-6 leaves room for float rounding.
        if (std::isnan(now.CurrentProgress())) return;
        EXPECT_GE(now.CurrentProgress(), highest - 1e-6f);
        highest = now.CurrentProgress();
    });
    ASSERT_TRUE(waitUntil([&] { return updater->IsDone(); }));
    // The callback expects progress never to fall, so it has to go before RestartUpdate() begins
    // again from the start.
    updater->OnUpdate.clear();

    EXPECT_THAT(states,
                ElementsAre(State::Initialize, State::VerifyURL, State::DownloadMainConfig, State::UpdateAssetBundle,
                            State::CopyCacheFile, State::Dispose, State::DisposeDone, State::Completed));
    EXPECT_FLOAT_EQ(highest, 1);
    EXPECT_THAT(server.paths(),
                UnorderedElementsAre("/AssetBundle/", "/AssetBundle/AssetBundle", "/AssetBundle/ResourcesManifest.cfg",
                                     "/AssetBundle/ResourcesPackage.cfg", "/AssetBundle/changed",
                                     "/AssetBundle/packed.7z", "/AssetBundle/added"));
    expectUpToDate();

    const auto manifest = AssetBundleManager::Instance().MainManifest();
    ASSERT_TRUE(updater->RestartUpdate() && waitUntil([&] { return updater->IsDone(); }));
    EXPECT_EQ(updater->CurrentState(), State::Completed);
    EXPECT_EQ(AssetBundleManager::Instance().MainManifest(), manifest) << "nothing differed, so no relaunch";
    expectUpToDate();
}

TEST_F(HotUpdate, NeverGoesBackToAnOlderVersion) {
    const auto before = filesIn(Common::PATH());
    publish("1.8.7");
    LogCapture log;
    // An older offer counts as success with nothing to do, so the code alone proves little. The
    // log line shows which path was taken, and the folder comparison that no byte changed.
    EXPECT_EQ(update(server.url()), emErrorCode::None);
    EXPECT_TRUE(log.contains("update hahaha"));
    EXPECT_TRUE(filesIn(Common::PATH()) == before);
}

TEST_F(HotUpdate, ResumesABundleThatWasCutOff) {
    spoil("changed", FaultyServer::cutAfter(20'000));
    EXPECT_EQ(update(server.url()), emErrorCode::DownloadFailed);
    expectTheNextAttemptSucceeds();
    // The first 20'000 bytes have the offsets 0 to 19'999, so a resumed request begins at 20000.
    // Fetching everything again would bring the same file, which is why the header is checked too.
    EXPECT_THAT(requests("changed"), Contains(HasSubstr("Range: bytes=20000-")));
}

TEST_F(HotUpdate, ACancelledRunIsTakenUpWhereItStopped) {
    const Ref<Updater> updater = cancelOnceOnlyChangedIsHalfDone();
    EXPECT_TRUE(updater->IsDone() && !updater->IsFailed());
    EXPECT_EQ(updater->CurrentState(), State::Cancel);

    expectTheNextAttemptSucceeds();
    // The cancelled run had fetched both files, so these lists can be empty only because the
    // record of requests starts afresh before the second run.
    EXPECT_THAT(requests("packed.7z"), IsEmpty());
    EXPECT_THAT(requests("added"), IsEmpty());
    EXPECT_THAT(requests("changed"), Contains(HasSubstr("Range: bytes=20000-")));
}

TEST_F(HotUpdate, TheResumeListSparesOnlyFilesThatStillHaveTheHashThatTheServerOffers) {
    cancelOnceOnlyChangedIsHalfDone();
    DownloadCache listed;
    ASSERT_TRUE(listed.Load(Common::DOWNLOADCACHE_FILE_PATH()));
    ASSERT_TRUE(listed.IsExist("packed") && listed.IsExist("added"));

    // Between the two runs the server changes one, and another is overwritten here.
    writeSet(served, "1.10",
             {{"same", {{"same.txt", "same"}}},
              {.name = "changed", .assets = {{"changed.txt", "new"}, {"big.txt", noise(50'000)}}, .startUp = true},
              {.name = "packed", .assets = {{"packed.txt", "newer"}}, .compressed = true},
              {"added", {{"added.txt", "new"}}}});
    // "packed" now has another hash on the server than in the list, while "added" keeps its listed
    // hash but no longer has the bytes for it. Both have to be fetched once more.
    writeFile(Common::GetFileFullName("added"), "damaged");
    server.heal();
    EXPECT_EQ(update(server.url()), emErrorCode::None);
    EXPECT_THAT(requests("packed.7z"), SizeIs(1));
    EXPECT_THAT(requests("added"), SizeIs(1));
    EXPECT_EQ(loadText("packed.txt"), "newer");
    EXPECT_EQ(loadText("added.txt"), "new");
}

TEST_F(HotUpdate, AResumeListThatIsDamagedOrNamesWhatTheSetLacksSparesNothing) {
    const std::string zero(32, '0');
    // The first list cannot be parsed. The second parses, but names a path that leaves the folder
    // and a bundle that the set lacks. Doubled braces come out of format() as single ones.
    for (const std::string& list :
         {std::string("{not JSON"), format(R"({{"AssetBundles":{{"../../escaped":{{"AssetBundleName":"x","Hash":"{0}"}},
                                           "unknown":{{"AssetBundleName":"unknown","Hash":"{0}"}}}}}})",
                                           zero)}) {
        std::filesystem::remove_all(Common::PATH());
        launch();
        writeFile(Common::DOWNLOADCACHE_FILE_PATH(), list);
        writeFile(Common::GetFileFullName("unknown"), "");
        server.heal();
        EXPECT_EQ(update(server.url()), emErrorCode::None);
        EXPECT_THAT(requests("added"), SizeIs(1));
        std::filesystem::remove(Common::GetFileFullName("unknown"));
        expectUpToDate();
    }
}

TEST_F(HotUpdate, AnOptionalDescriptionFileLeftByAnEarlierRunIsNotInstalledWhenTheServerHasNone) {
    // The served set has no such file, so a cached copy that got installed would show up in
    // expectUpToDate() as an extra file.
    writeFile(Common::GetUpdaterCacheFileFullName(Common::RESOURCES_PACKAGE_FILE_NAME), R"({"Packages":{}})");
    EXPECT_EQ(update(server.url()), emErrorCode::None);
    expectUpToDate();
}

TEST_F(HotUpdate, EachBadAnswerHasItsCodeAndSparesTheInstalledFile) {
    const BundleManifest published = *Common::LoadMainManifestByPath(served / "AssetBundle/AssetBundle");
    const auto listing = [&](const std::string& extra) {
        BundleManifest main = published;
        main.bundles[extra];
        return writeMainBundle(main);
    };
    const auto describing = [&](const std::string& extra) {
        ResourcesManifest resources =
            *Common::LoadResourcesManifestByPath(served / "AssetBundle/ResourcesManifest.cfg");
        resources.Data.AssetBundles[extra].AssetBundleName = extra;
        return toJson(resources.Data);
    };
    const auto body = FaultyServer::body;
    // The code tells how far a run got. Names are refused while a manifest loads if they leave the
    // folder, as "../escaped" does, or match a description file even in other case, as
    // "resourcesmanifest.cfg" does. "unlisted" passes that check and fails only at its download.
    // The last packed.7z unpacks without error, but to other contents.
    const struct {
        std::string file;
        FaultyServer::Fault fault;
        emErrorCode code;
        std::string spared = "";  ///< the installed file that must stay as it was, when not `file`
    } cases[] = {
        {"", FaultyServer::notFound(), emErrorCode::InvalidURL},
        {"AssetBundle", FaultyServer::notFound(), emErrorCode::DownloadMainConfigFileFailed},
        {"AssetBundle", body("garbage"), emErrorCode::LoadNewMainManifestFailed},
        {"AssetBundle", body(listing("../escaped")), emErrorCode::LoadNewMainManifestFailed},
        {"AssetBundle", body(listing("AssetBundle")), emErrorCode::LoadNewMainManifestFailed},
        {"AssetBundle", body(listing("resourcesmanifest.cfg")), emErrorCode::LoadNewMainManifestFailed,
         "ResourcesManifest.cfg"},
        {"AssetBundle", body(listing("Cache")), emErrorCode::LoadNewMainManifestFailed},
        {"AssetBundle", body(listing("unlisted")), emErrorCode::DownloadFailed},
        {"ResourcesManifest.cfg", body("garbage"), emErrorCode::LoadNewResourcesManiFestFailed},
        {"ResourcesManifest.cfg", body(describing("ResourcesManifest.cfg")),
         emErrorCode::LoadNewResourcesManiFestFailed},
        {"ResourcesManifest.cfg", body(describing("changed.download")), emErrorCode::LoadNewResourcesManiFestFailed},
        {"changed", FaultyServer::notFound(), emErrorCode::DownloadFailed},
        {"changed", body(noise(2000)), emErrorCode::DownloadFailed},
        {"packed.7z", body(noise(2000)), emErrorCode::DownloadFailed},
        {"packed.7z", body(lzmaCompress("another file")), emErrorCode::DownloadFailed},
    };
    for (const auto& [file, fault, code, spared] : cases) {
        SCOPED_TRACE(file + " " + enumName(code) + " " + spared);
        std::filesystem::remove_all(Common::PATH());
        launch();
        // The server's packed.7z is installed as "packed", so the ending goes before the lookup. A
        // case fills spared when the answer it spoils is not the file at risk.
        const std::string installed = Common::GetFileFullName(spared.empty() ? replaceAll(file, ".7z", "") : spared);
        const auto before = readFile(installed);
        spoil(file, fault);
        EXPECT_EQ(update(server.url()), code);
        EXPECT_TRUE(readFile(installed) == before);
        // The description still says 1.9: a failed run leaves the old set in force, even if some
        // bundles were already replaced.
        EXPECT_EQ(Common::LoadResourcesManifest()->Data.strVersion, "1.9");
        expectTheNextAttemptSucceeds();
    }
}

TEST_F(HotUpdate, ABundleThatUnpacksBeyondItsSizeIsRefusedThereEveryTime) {
    // The bomb is shorter than the bundle's compressed size, so that only its unpacking can refuse it.
    writeSet(served, "1.10",
             {{"same", {{"same.txt", "same"}}},
              {.name = "changed", .assets = {{"changed.txt", "new"}, {"big.txt", noise(50'000)}}, .startUp = true},
              {.name = "packed", .assets = {{"packed.txt", "new"}, {"noise.bin", noise(20'000)}}, .compressed = true},
              {"added", {{"added.txt", "new"}}}});
    const auto manifest = Common::LoadResourcesManifestByPath(served / "AssetBundle/ResourcesManifest.cfg");
    const std::int64_t size = manifest->GetAssetBundleSize("packed");
    // 20 << 20 is 20'971'520 zero bytes, which shrink to very little, while the 20'000 bytes of
    // noise in the real bundle hardly shrink at all.
    const std::string bomb = lzmaCompress(std::string(20 << 20, '\0'));
    ASSERT_LT(std::ssize(bomb), manifest->GetAssetBundleCompressSize("packed"));
    spoil("packed.7z", FaultyServer::body(bomb));
    std::atomic<std::uintmax_t> largest = 0;
    // Uses the hook as a probe: it measures the files whose names start with "packed" and reports
    // no error, so each step goes ahead. It refers to locals and has to be cleared before the test
    // returns, which expectTheNextAttemptSucceeds() does.
    setFileFaultHook([&](std::string_view, const Path&) {
        std::error_code ignored;
        for (const auto& file : std::filesystem::recursive_directory_iterator(Sandbox::folder() / "data", ignored)) {
            if (!file.path().filename().string().starts_with("packed")) continue;
            // A file that goes between the listing and the look has no size.
            std::error_code gone;
            const std::uintmax_t size = file.is_regular_file(ignored) ? file.file_size(gone) : 0;
            const std::uintmax_t bytes = gone ? 0 : size;
            // Raises largest to bytes without a lock, so hooks may run on several threads. A
            // failed exchange loads the current value into seen, and the loop ends once that is as
            // large.
            for (std::uintmax_t seen = largest; bytes > seen && !largest.compare_exchange_weak(seen, bytes);) {
            }
        }
        return std::error_code();
    });
    const auto installed = readFile(Common::GetFileFullName("packed"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(update(server.url()), emErrorCode::DownloadFailed);
        EXPECT_EQ(readFile(Common::GetFileFullName("packed")), installed);
    }
    // Leaves a margin of 65'536 bytes for output written before the limit is noticed. Unpacking in
    // full would reach 20'971'520.
    EXPECT_LE(largest, static_cast<std::uintmax_t>(size) + (1 << 16));
    expectTheNextAttemptSucceeds();
}

TEST_F(HotUpdate, EachFailedWriteHasItsCode) {
    // The same error is raised for each path, but the code depends on the step it strikes: bundles
    // and downloads report DiskFull, while putting ResourcesManifest.cfg in place reports
    // WriteException.
    const std::pair<std::string, emErrorCode> cases[] = {{"changed", emErrorCode::DiskFull},
                                                         {"packed.7z.download", emErrorCode::DiskFull},
                                                         {"UpdaterCache/AssetBundle", emErrorCode::DiskFull},
                                                         {"ResourcesManifest.cfg", emErrorCode::WriteException}};
    for (const auto& [file, code] : cases) {
        SCOPED_TRACE(file);
        std::filesystem::remove_all(Common::PATH());
        launch();
        setFileFaultHook([full = Common::GetFileFullName(file)](std::string_view, const Path& path) {
            return path == full ? make_error_code(std::errc::no_space_on_device) : std::error_code();
        });
        EXPECT_EQ(update(server.url()), code);
        expectTheNextAttemptSucceeds();
    }
}

TEST_F(HotUpdate, OneThatDiesAmongTheDescriptionFilesIsCompletedByTheNext) {
    namespace fs = std::filesystem;
    // With no bundle added or dropped, nothing but the description files tells the next update that there is work
    // left: the changed bundle arrived in the run that died.
    writeSet(served, "1.10",
             {{"same", {{"same.txt", "same"}}},
              {.name = "changed", .assets = {{"changed.txt", "new"}, {"added.txt", "new"}}, .startUp = true},
              {"packed", {{"packed.txt", "old"}}},
              {"dropped", {{"dropped.txt", "old"}}}});
    std::vector<Path> remains;
    // Lets the update succeed but copies the folder at each rename of a description file, so one
    // run yields several states in which it could have died. UpdaterCache/AssetBundle does not
    // match, because the whole path below PATH() is compared.
    setFileFaultHook([&](std::string_view step, const Path& path) {
        if (step == "rename" &&
            std::ranges::count(Common::CONFIG_NAME_ARRAY, path.lexically_relative(Common::PATH()))) {
            remains.push_back(Sandbox::folder() / format("remains{0}", remains.size()));
            fs::copy(Common::PATH(), remains.back(), fs::copy_options::recursive);
        }
        return std::error_code();
    });
    EXPECT_EQ(update(server.url()), emErrorCode::None);
    // Has to be cleared before the loop: the updates there rename the same files, and adding to
    // remains while iterating over it would invalidate the iteration.
    setFileFaultHook({});

    EXPECT_GE(remains.size(), 2u);
    for (const Path& left : remains) {
        fs::remove_all(Common::PATH());
        fs::rename(left, Common::PATH());
        launch();
        EXPECT_EQ(update(server.url()), emErrorCode::None);
        // added.txt now lives in the "changed" bundle, so loading it shows that the new
        // description is in force and not only the new bundle.
        EXPECT_EQ(loadText("added.txt"), "new") << left;
        EXPECT_EQ(AssetBundleManager::Instance().strVersion(), "1.10") << left;
        EXPECT_TRUE(filesIn(Common::PATH()) == filesIn(served / "AssetBundle")) << left;
    }
}

TEST_F(HotUpdate, GivesUpOnAServerThatStalls) {
    spoil("changed", FaultyServer::silence());
    EXPECT_EQ(update(server.url()), emErrorCode::DownloadFailed);
    expectTheNextAttemptSucceeds();
}

/// A set whose texts all tell its version. The server keeps one bundle compressed; another is large.
std::vector<TestBundle> versioned(const std::string& version) {
    return {{.name = "cfg_ab", .assets = {{"cfg.txt", version}}, .compressed = true},
            {"big_ab", {{"big.txt", version}, {"noise.bin", noise(200'000)}}},
            {.name = "images_ab", .assets = {{"images.txt", version}}, .startUp = true}};
}

// Breaks an update from 1.0 to 1.1 halfway, so that images_ab is new while the rest is old, then
// starts again with another offer. With 0.9 on offer, settled is 1.0, and images_ab has to return
// to its shipped bytes although the installed version never changed.
TEST(HalfDoneUpdate, EndsWithEveryFileAsItsManifestSaysWhicheverSetTheServerOffersNext) {
    const Path served = Sandbox::folder() / "served";
    FaultyServer server{served};
    ship("1.0", versioned("1.0"));
    const auto published = [](const Path& folder) {
        auto files = filesIn(folder / "AssetBundle");
        std::erase_if(files, [](const auto& file) { return file.first.ends_with(".7z"); });
        return files;
    };
    const struct {
        std::string next;  ///< what the server offers when the game starts again
        bool emptyHost;
    } cases[] = {{"1.0", false}, {"1.0", true}, {"1.1", false}, {"0.9", false}};
    for (const auto& [next, emptyHost] : cases) {
        // A server that went back beyond the installed set brings nothing: the package puts the set back.
        const bool fromPackage = emptyHost || next == "0.9";
        const std::string settled = next == "0.9" ? "1.0" : next;
        SCOPED_TRACE(next + (emptyHost ? " from the package" : ""));
        std::filesystem::remove_all(Common::PATH());
        launch();
        // The update to 1.1 installs images_ab, and then cfg_ab is missing; big_ab, which would start after
        // images_ab, waits.
        writeSet(served, "1.1", versioned("1.1"));
        server.spoil("/AssetBundle/cfg_ab.7z", FaultyServer::notFound());
        server.spoil("/AssetBundle/big_ab", FaultyServer::stallAfter(1000));
        ASSERT_EQ(update(server.url()), emErrorCode::DownloadFailed);
        // Makes sure the mixture exists; otherwise the second update would start from an untouched
        // 1.0 and prove little.
        ASSERT_EQ(readFile(Common::GetFileFullName("images_ab")), readFile(served / "AssetBundle/images_ab"));

        server.heal();
        if (next != "1.1") writeSet(served, next, versioned(next));
        launch();
        EXPECT_EQ(update(emptyHost ? ResourceServer::baseUrl() : server.url()), emErrorCode::None);
        EXPECT_EQ(AssetBundleManager::Instance().strVersion(), settled);
        auto installed = filesIn(Common::PATH());
        const auto expected = published(fromPackage ? Sandbox::folder() / "package" : served);
        // Indexing adds an empty entry for a missing file, which then differs from the expected
        // bytes. It cannot upset the next loop, since the added names are expected ones.
        for (const auto& [file, bytes] : expected) EXPECT_TRUE(installed[file] == bytes) << file;
        for (const auto& [file, bytes] : installed) EXPECT_TRUE(expected.contains(file)) << file;
        for (const char* text : {"cfg.txt", "big.txt", "images.txt"}) EXPECT_EQ(loadText(text), settled) << text;
    }
}

TEST(ResourceServer, IsTheShippedPackageUntilAHostIsSet) {
    ship("1", {{.name = "remote", .assets = {{"remote.txt", "fetched"}}, .native = false}});
    launch();
    EXPECT_EQ(loadText("remote.txt"), "<none>");
    // The bundle is not native, so launching leaves it out, and it comes from the package by the
    // same update path as from a server.
    EXPECT_EQ(update(ResourceServer::baseUrl()), emErrorCode::None);
    EXPECT_EQ(loadText("remote.txt"), "fetched");

    Settings::setText("resourceHost", "res.example:8080");
    EXPECT_EQ(ResourceServer::baseUrl(), "http://res.example:8080/r0620");
}

}  // namespace
}  // namespace game
