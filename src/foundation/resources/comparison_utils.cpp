/*
 * Works out which bundle files to fetch, delete or put back. One function compares an old set with
 * a new one, the other checks an installed set against its own manifests. Both only fill lists of
 * names and leave the files alone. Installed files are judged by their hash, through holdsBundle,
 * and not by what the old manifest says of them.
 */
#include "foundation/resources/comparison_utils.h"

#include "foundation/resources/common.h"

namespace game {

namespace {

// Where one bundle name occurs. The installedNative flag needs both the old manifest's native mark
// and the file on disk, so a native bundle whose file was lost is fetched again.
struct Presence {
    bool inOld = false, inNew = false;
    bool installedNative = false, newNative = false;
};

bool isInstalled(const std::string& name) { return fileExists(Common::GetFileFullName(name)); }

}  // namespace

bool ComparisonUtils::holdsBundle(const std::string& name, const Hash128& hash) {
    // A default hash means that none is known, and then no file counts as a match.
    return hash != Hash128{} && Hash128::ofFile(Common::GetFileFullName(name)) == hash;
}

void ComparisonUtils::CompareAndCalcDifferenceFiles(std::vector<std::string>& download_files,
                                                    std::vector<std::string>& delete_files,
                                                    const BundleManifest* old_manifest,
                                                    const BundleManifest* new_manifest,
                                                    const ResourcesManifest* old_resourcesmanifest,
                                                    const ResourcesManifest* new_resourcesmanifest,
                                                    emCompareMode compareMode) {
    download_files.clear();
    delete_files.clear();
    // Without a new set nothing is listed, or each old bundle would look dropped and be deleted.
    if (!new_manifest || !new_resourcesmanifest) return;

    OrderedMap<std::string, Presence> table;
    if (old_manifest) {
        for (const std::string& name : old_manifest->allBundles()) table[name].inOld = true;
    }
    for (const std::string& name : new_manifest->allBundles()) table[name].inNew = true;
    if (old_resourcesmanifest) {
        for (const std::string& name : old_resourcesmanifest->nativeBundles()) {
            if (isInstalled(name)) table[name].installedNative = true;
        }
    }
    for (const std::string& name : new_resourcesmanifest->nativeBundles()) table[name].newNative = true;

    std::vector<std::string> candidates;
    for (const auto& [name, is] : table) {
        // Taken without a hash check. A bundle that has just become native is listed here even if
        // its file is installed. New bundles that are not native are listed in both modes, so the
        // launch filters them afterwards.
        if ((is.inNew && !is.inOld) || (is.newNative && !is.installedNative)) {
            download_files.push_back(name);
        } else if (is.inOld && is.inNew) {
            // In OnlyInitial mode a bundle that is in both sets but not native is neither fetched
            // nor deleted.
            if (compareMode == emCompareMode::All || is.newNative) candidates.push_back(name);
        } else if (is.inOld && isInstalled(name)) {
            delete_files.push_back(name);
        }
    }
    // The installed file is what counts: an update that broke off may have left one that its manifest does not
    // describe.
    for (const std::string& name : candidates) {
        if (!holdsBundle(name, new_manifest->hashOf(name))) download_files.push_back(name);
    }
}

// Adds to the list without clearing it first, unlike the function above.
void ComparisonUtils::CompareAndCalcRecoverFiles(std::vector<std::string>& recover_files,
                                                 const ResourcesManifest* resourcesmanifest,
                                                 const BundleManifest* main_manifest) {
    if (!resourcesmanifest) return;
    for (const auto& [name, bundle] : resourcesmanifest->Data.AssetBundles) {
        if (!bundle.IsNative) continue;
        const Hash128 hash = main_manifest ? main_manifest->hashOf(name) : Hash128{};
        // With no known hash an installed file is accepted as it is, whereas the comparison above
        // would fetch it again.
        if (!isInstalled(name) || (hash != Hash128{} && !holdsBundle(name, hash))) {
            recover_files.push_back(name);
        }
    }
}

}  // namespace game
