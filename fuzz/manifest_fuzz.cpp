// The description files of a bundle set, and what an update works out from them.

#include "foundation/resources/asset_bundle_manager.h"
#include "foundation/resources/common.h"
#include "foundation/resources/comparison_utils.h"
#include "foundation/resources/download_content.h"
#include "harness.h"
#include "support/sandbox.h"

namespace fuzz {

namespace {

// Both are loaded once by prepare and then only read, so every input is compared with the same
// shipped set.
std::shared_ptr<BundleManifest> shippedMain;
std::shared_ptr<ResourcesManifest> shipped;

// Works out the difference from the shipped set to the given one in both modes. The two lists are
// not looked at afterwards: what is tested is that the comparison copes with the input.
void compareWithShipped(const BundleManifest& main, const ResourcesManifest& resources) {
    std::vector<std::string> fetch, remove;
    for (auto mode : {ComparisonUtils::emCompareMode::OnlyInitial, ComparisonUtils::emCompareMode::All}) {
        ComparisonUtils::CompareAndCalcDifferenceFiles(fetch, remove, shippedMain.get(), &main, shipped.get(),
                                                       &resources, mode);
    }
}

void readAsMainManifest(std::string_view text) {
    BundleManifest manifest;
    // Text that is no manifest may be refused by throwing. Once it has parsed, nothing is wrapped
    // any more, so an exception from the lookups or the comparison is a finding.
    if (!attempt([&] { manifest = fromJson<BundleManifest>(text); })) return;
    for (const std::string& name : manifest.allBundles()) manifest.allDependencies(name), manifest.hashOf(name);
    // The input takes the place of one manifest while the other stays the shipped one;
    // readAsResourcesManifest does it the other way round.
    compareWithShipped(manifest, *shipped);
}

void readAsResourcesManifest(const std::string& file) {
    const auto manifest = Common::LoadResourcesManifestByPath(file);
    // A null manifest is how the loader refuses a file, and it ends this part quietly.
    if (!manifest) return;
    compareWithShipped(*shippedMain, *manifest);
    AssetBundleManager::CompareVersion(manifest->Data.strVersion, "1.0");
    for (const std::string& name : manifest->nativeBundles()) {
        // Thrown on purpose: nothing up to run catches it, so libFuzzer reports a manifest that
        // was accepted with such a name.
        if (!isSafeRelativePath(name)) throw std::logic_error("a bundle's name leads out of its folder: " + name);
    }
    for (const auto& [name, scene] : manifest->Data.Scenes) manifest->GetAssetBundleNameBySceneLevelName(name);
}

}  // namespace

std::vector<std::string> prepare() {
    shippedMain = Common::LoadMainManifestByPath(Common::GetInitialFileFullName(Common::MAIN_MANIFEST_FILE_NAME));
    shipped = Common::LoadResourcesManifestByPath(Common::GetInitialFileFullName(Common::RESOURCES_MANIFEST_FILE_NAME));
    // A copy, so that the seed can shrink to two bundles while shipped stays whole for the
    // comparisons.
    ResourcesManifestData brief = shipped->Data;
    brief.AssetBundles.clear();
    // Find's answer is dereferenced unchecked, so both names have to be in the shipped manifest.
    for (const char* name : {"std_ab", "scene_map1_ab"}) brief.AssetBundles[name] = *shipped->Find(name);
    // Offers a seed for each kind of text that run reads, down to a transfer that stopped halfway.
    return {shippedAssets(Common::MAIN_MANIFEST_FILE_NAME).front().second,
            toJson(brief),
            toJson(ResourcesPackagesData{{{"all", {"all", {"assets/res/cfg/item.csv"}}}}}),
            toJson(DownloadCacheData{{{"ui_ab", {"ui_ab", Hash128::of("ui").text()}}}}),
            toJson(SceneConfigData{"map1", {{"assets/res/obj/obj1.prefab"}}}),
            "the start of a broken transfer00000000000000639090774000000000"};
}

void run(std::string_view input) {
    // The file is named as the target plus the temporary extension, so that the DownloadContent
    // made for the target in the last step has a file of that name beside it.
    const std::string target = test::Sandbox::folder() / "input", file = target + DownloadContent::TEMP_EXTENSION_NAME;
    putFile(file, input);
    // Every reader gets the same bytes, whichever kind they were meant for, so each also meets the
    // seeds of the others.
    readAsMainManifest(input);
    readAsResourcesManifest(file);
    Common::LoadResourcesPackagesByPath(file);
    DownloadCache().Load(file);
    SceneConfig().LoadFromString(input);
    DownloadContent{target};
}

}  // namespace fuzz
