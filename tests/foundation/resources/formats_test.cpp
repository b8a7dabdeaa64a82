#include <gmock/gmock.h>

#include "engine/assets/bundle_writer.h"
#include "foundation/resources/common.h"
#include "foundation/resources/comparison_utils.h"
#include "foundation/resources/file_helper.h"
#include "foundation/resources/tz_decode_stream.h"
#include "support/foundation/bundle_sets.h"
#include "support/sandbox.h"

namespace game {
namespace {

using namespace testing;

std::shared_ptr<ResourcesManifest> manifestOf(const std::string& json) {
    const Path file = test::Sandbox::folder() / "manifest.cfg";
    writeFile(file, json);
    return Common::LoadResourcesManifestByPath(file);
}

TEST(Manifests, AreLookedUpInTheirOwnOrder) {
    const auto manifest = manifestOf(
        "\xEF\xBB\xBF"
        R"({"strVersion":"1.0.12","AssetBundles":{
        "z":{"AssetBundleName":"z","Assets":["a"],"Scenes":["s"],"Size":5000000000,"IsStartupLoad":true},
        "y":{"AssetBundleName":"y","Assets":["a"],"Scenes":["s"]}, "x":{"AssetBundleName":"x","Assets":null}},
        "Scenes":{"Map":{"SceneLevelName":"Map","ScenePath":"s"}}})");
    ASSERT_TRUE(manifest);
    EXPECT_THAT(manifest->GetAllAssetBundleName("a"), ElementsAre("z", "y"));
    EXPECT_EQ(manifest->GetAssetBundleNameBySceneLevelName("Map"), "z");
    EXPECT_EQ(manifest->GetAssetBundleNameBySceneLevelName("map"), "");
    EXPECT_EQ(manifest->GetAssetBundleSize("z"), 5000000000);
    EXPECT_TRUE(manifest->IsPermanent("z"));
    EXPECT_FALSE(manifest->IsPermanent("y") || manifest->IsPermanent("unknown"));

    EXPECT_TRUE(manifestOf("{}"));
    EXPECT_FALSE(manifestOf("not JSON") || manifestOf(""));
}

TEST(Manifests, WithANameThatLeavesTheFolderOrClashesWithTheSetsOwnFilesAreRefused) {
    const Path file = test::Sandbox::folder() / "main";
    const auto loads = [&](const std::vector<std::string>& names, const std::string& dependency) {
        BundleManifest main;
        for (const std::string& name : names) main.bundles[name].dependencies = {dependency};
        writeFile(file, writeMainBundle(main));
        return Common::LoadMainManifestByPath(file) != nullptr;
    };
    const auto listed = [](const std::vector<std::pair<std::string, std::string>>& records) {
        std::string json;
        for (const auto& [key, name] : records) {
            json += format(R"({0}"{1}":{{"AssetBundleName":"{2}"}})", json.empty() ? "" : ",", key, name);
        }
        return manifestOf(R"({"AssetBundles":{)" + json + "}}") != nullptr;
    };
    EXPECT_TRUE(loads({"a_ab", "B_ab"}, "b") && listed({{"a_ab", "a_ab"}, {"B_ab", "B_ab"}}));
    for (const std::string bad : {"/etc/x", "../x", "a/../../x", "", "ui/a", "AssetBundle", "assetbundle",
                                  "ResourcesManifest.cfg", "RESOURCESPACKAGE.CFG", "UpdaterCache", "updatercache/x",
                                  "Cache", "Cache/x", "a_ab.download", "a_ab.DOWNLOAD", "a_ab.7z", "a.7z.b"}) {
        EXPECT_FALSE(loads({bad}, "b") || loads({"a"}, bad)) << bad;
        EXPECT_FALSE(listed({{bad, bad}}) || listed({{"a", bad}}) || listed({{bad, "a"}})) << bad;
    }
    EXPECT_FALSE(loads({"a_ab", "A_ab"}, "b") || listed({{"a_ab", "a_ab"}, {"A_ab", "A_ab"}}));
}

TEST(Versions, CompareByWholeNumbersFromTheLeft) {
    const struct {
        const char *first, *second;
        int order;
    } cases[] = {{"1.2", "1.10", -1}, {"1.2.0", "1.2", 1}, {"2.0", "2.0", 0}, {"2", "1.9", 1},
                 {"", "1", -1},       {"1", "", 1},        {"", "", -1},      {"1.x", "1.0", 0}};
    for (auto [first, second, order] : cases) {
        EXPECT_EQ(AssetBundleManager::CompareVersion(first, second), order) << first << " " << second;
    }
}

TEST(ResourcePaths, AreCutAndJoined) {
    EXPECT_EQ(Common::CalcAssetBundleDownloadURL("http://h/r"), "http://h/r/AssetBundle/");
    EXPECT_EQ(Common::CalcAssetBundleDownloadURL("http://h/r/"), "http://h/r/AssetBundle/");
    EXPECT_EQ(FileHelper::AbsoluteToRelativePath("Assets/Resources/", R"(x\Assets\Resources\ui\a)"), "ui/a");
    EXPECT_EQ(FileHelper::AbsoluteToRelativePath("Assets", R"(x\y)"), "x/y");
    EXPECT_EQ(FileHelper::GetPathWithoutExtension("Assets/Res/ui.old/panel"), "Assets/Res/ui");
}

std::string decoded(const std::string& file, std::size_t step) {
    TzDecodeStream stream(InputStream::ofBytes(file), scramble::key());
    std::string bytes, block(step, '\0');
    while (const std::size_t count = stream.read(block.data(), step)) bytes.append(block, 0, count);
    return bytes;
}

TEST(ScrambledStream, RestoresABundleInReadsOfAnySizeAndPassesOtherFilesThrough) {
    const std::string plain = test::noise(577);
    const std::string scrambled = scramble::bundle(plain);
    const std::string restored = std::string(plain).replace(14, 3, "T.z");
    for (std::size_t step : {1, 7, 100, 4096}) EXPECT_EQ(decoded(scrambled, step), restored) << step;

    for (const std::string& other : {plain, scrambled.substr(0, 576), scrambled.substr(0, 130), std::string()}) {
        EXPECT_EQ(decoded(other, 100), other) << other.size();
    }
}

TEST(BundleComparison, SortsEveryBundleIntoFetchDeleteOrKeepByWhatIsInstalled) {
    enum Fate { Keep, Fetch, Delete };
    // Contents by version; 0 means that the set lacks the bundle, or that no file is installed.
    const struct {
        std::string name;
        int oldVersion, newVersion, installed;
        bool wasNative, isNative;
        Fate onlyInitial, all;
    } cases[] = {
        {"same", 1, 1, 1, true, true, Keep, Keep},
        {"changed", 1, 2, 1, true, true, Fetch, Fetch},
        {"lost", 1, 1, 0, true, true, Fetch, Fetch},
        {"added", 0, 1, 0, false, false, Fetch, Fetch},
        {"dropped", 1, 0, 1, true, false, Delete, Delete},
        {"dropped and lost", 1, 0, 0, true, false, Keep, Keep},
        {"remote changed", 1, 2, 1, false, false, Keep, Fetch},
        {"remote lost", 1, 1, 0, false, false, Keep, Fetch},
        {"now native", 1, 1, 1, false, true, Fetch, Fetch},
        {"left newer by a broken update", 1, 1, 2, true, true, Fetch, Fetch},
        {"remote left newer", 1, 1, 2, false, false, Keep, Fetch},
        {"damaged", 1, 1, 3, true, true, Fetch, Fetch},
        {"already fetched", 1, 2, 2, true, true, Keep, Keep},
    };
    const auto content = [](const std::string& name, int version) { return format("{0} {1}", name, version); };
    BundleManifest oldMain, newMain;
    ResourcesManifest oldSet, newSet;
    for (const auto& c : cases) {
        if (c.oldVersion) oldMain.bundles[c.name].hash = Hash128::of(content(c.name, c.oldVersion)).text();
        if (c.newVersion) newMain.bundles[c.name].hash = Hash128::of(content(c.name, c.newVersion)).text();
        oldSet.Data.AssetBundles[c.name].IsNative = c.wasNative;
        newSet.Data.AssetBundles[c.name].IsNative = c.isNative;
        if (c.installed) writeFile(Common::GetFileFullName(c.name), content(c.name, c.installed));
    }

    using Mode = ComparisonUtils::emCompareMode;
    for (Mode mode : {Mode::OnlyInitial, Mode::All}) {
        std::vector<std::string> fetch, drop;
        ComparisonUtils::CompareAndCalcDifferenceFiles(fetch, drop, &oldMain, &newMain, &oldSet, &newSet, mode);
        for (const auto& c : cases) {
            const Fate fate = mode == Mode::All ? c.all : c.onlyInitial;
            EXPECT_EQ(std::ranges::count(fetch, c.name), fate == Fetch) << c.name;
            EXPECT_EQ(std::ranges::count(drop, c.name), fate == Delete) << c.name;
        }
    }
}

}  // namespace
}  // namespace game
