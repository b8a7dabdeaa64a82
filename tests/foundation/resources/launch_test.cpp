#include <gmock/gmock.h>

#include "foundation/resources/common.h"
#include "foundation/resources/package_copy.h"
#include "support/foundation/bundle_sets.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using namespace testing;
using engine::Ref;
using namespace test;
using State = AssetBundleManager::emPreprocessState;

auto installedAre(auto... names) { return UnorderedElementsAre(Key(names)...); }

TEST(Launch, InstallsTheNativeBundlesOverWhateverWasThere) {
    ship("1.0", {{"a", {{"a.txt", "A"}}}, {"b", {{"b.txt", "B"}}}, {.name = "remote", .native = false}});
    writeFile(Common::GetFileFullName("UpdaterCache/stale"), "x");

    AssetBundleManager& manager = AssetBundleManager::Instance();
    const auto information = manager.preprocessInformation();
    EXPECT_EQ(information->State, State::Install);
    EXPECT_EQ(loadText("a.txt"), "<none>");
    EXPECT_FALSE(manager.Relaunch());
    ASSERT_TRUE(waitUntil([&] { return information->Progress == 2 && information->Total == 2; }));
    ASSERT_TRUE(waitUntil([&] { return manager.IsReady(); }));

    EXPECT_EQ(information->State, State::Completed);
    EXPECT_EQ(manager.strVersion(), "1.0");
    EXPECT_THAT(filesIn(Common::PATH()), installedAre("AssetBundle", "ResourcesManifest.cfg", "a", "b"));
    EXPECT_EQ(loadText("b.txt"), "B");
}

TEST(Launch, LeavesANewerInstalledSetAlone) {
    ship("1.10", {{"a", {{"a.txt", "newer"}}}});
    launch();
    ship("1.9", {{"a", {{"a.txt", "older"}}}, {"b"}});
    EXPECT_EQ(launch().strVersion(), "1.10");
    EXPECT_EQ(loadText("a.txt"), "newer");
    EXPECT_FALSE(fileExists(Common::GetFileFullName("b")));
}

TEST(Launch, ANewerPackageMayListBundlesThatOnlyTheServerHas) {
    ship("1.0", {{"a"}});
    launch();
    ship("1.1", {{"a"}, {.name = "remote", .native = false}});
    fs::remove(Common::GetInitialFileFullName("remote"));
    EXPECT_EQ(launch().strVersion(), "1.1");
}

TEST(Launch, OpensOnlyTheStartUpBundlesThatNeedNoOthers) {
    ship(
        "1",
        {{.name = "alone", .startUp = true}, {.name = "needy", .dependencies = {"plain"}, .startUp = true}, {"plain"}});
    AssetBundleManager& manager = launch();
    EXPECT_TRUE(manager.FindLoadedAssetBundle("alone"));
    EXPECT_FALSE(manager.FindLoadedAssetBundle("needy") || manager.FindLoadedAssetBundle("plain"));
}

TEST(Launch, AFailureHasItsCodeServesNothingAndLetsTheNextStartInstallAfresh) {
    const auto lose = [](const char* name) { return [=] { fs::remove(Common::GetInitialFileFullName(name)); }; };
    const auto damage = [](const char* name) {
        return [=] {
            launch();
            writeFile(Common::GetFileFullName(name), "junk");
        };
    };
    const auto fillDisk = [] {
        setFileFaultHook([](std::string_view, const Path& path) {
            return path.filename() == "a" ? make_error_code(std::errc::no_space_on_device) : std::error_code();
        });
    };
    const struct {
        std::function<void()> spoil;
        emErrorCode code;
        const char* message;
    } cases[] = {
        {lose("a"), emErrorCode::WriteException, "[AssetBundleManager] - WriteException\nWriteException!"},
        {lose("AssetBundle"), emErrorCode::WriteException, "WriteException, AssetBundle, "},
        {fillDisk, emErrorCode::DiskFull, "Disk Full!"},
        {damage("ResourcesManifest.cfg"), emErrorCode::LoadResourcesManifestFailed, "load ResourcesManifest file!"},
        {damage("AssetBundle"), emErrorCode::LoadMainManifestFailed, "Can't load MainManifest file!"},
    };
    for (const auto& [spoil, code, message] : cases) {
        SCOPED_TRACE(message);
        ship("1", {{"a", {{"a.txt", "A"}}}});
        fs::remove_all(Common::PATH());
        spoil();
        LogCapture log;
        AssetBundleManager& manager = launch();
        EXPECT_EQ(manager.ErrorCode(), code);
        EXPECT_TRUE(log.contains(message));
        EXPECT_EQ(manager.strVersion(), "");
        EXPECT_EQ(loadText("a.txt"), "<none>");
        EXPECT_THAT(filesIn(Common::PATH()), Each(Key("a")));

        setFileFaultHook({});
        ship("1", {{"a", {{"a.txt", "A"}}}});
        launch();
        EXPECT_EQ(loadText("a.txt"), "A");
    }
}

TEST(PackageCopy, KeepsAtMostThirtyCopiesInFlight) {
    ship("1", {});
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) writeFile(Common::GetInitialFileFullName(names.emplace_back(std::to_string(i))), "x");
    std::atomic<int> begun = 0;
    std::atomic<bool> released = false;
    setFileFaultHook([&](std::string_view step, const Path&) {
        begun += step == "create";
        released.wait(false);
        return std::error_code();
    });

    int reports = 0;
    const Ref<AssetBundleBatchCopy> batch = AssetBundleBatchCopy::Create();
    batch->start(batch->StartBatchCopy(names, [&](const AssetBundleBatchCopy&) { ++reports; }));
    EXPECT_TRUE(waitUntil([&] { return begun >= 30; }));
    EXPECT_FALSE(waitUntil([&] { return begun > 30; }, 0.1f));
    released = true;
    released.notify_all();
    ASSERT_TRUE(waitUntil([&] { return batch->isDone; }));
    setFileFaultHook({});
    EXPECT_EQ(reports, 40);
    EXPECT_THAT(filesIn(Common::PATH()), SizeIs(40));
}

}  // namespace
}  // namespace game
