#pragma once

#include <string>
#include <vector>

#include "engine/assets/bundle.h"
#include "foundation/resources/manifests.h"

namespace game {

/// What to fetch and what to delete when one set of bundles replaces the installed one.
struct ComparisonUtils {
    /// Which of the bundles in both sets are compared: those native in the new set, or all.
    enum class emCompareMode : int { OnlyInitial = 0, All = 1 };

    /// Empties both lists first, and leaves them so without the new manifests. The old ones may be null. A bundle
    /// that both sets list is kept only when its installed file has the new hash, whatever the old manifest says.
    static void CompareAndCalcDifferenceFiles(std::vector<std::string>& download_files,
                                              std::vector<std::string>& delete_files,
                                              const BundleManifest* old_manifest, const BundleManifest* new_manifest,
                                              const ResourcesManifest* old_resourcesmanifest,
                                              const ResourcesManifest* new_resourcesmanifest,
                                              emCompareMode compareMode);

    /// Appends the bundles that are native by their own flag and have no installed file, or, with the main
    /// manifest of the installed set, a file without the hash that it gives (an update may have broken off
    /// after it had replaced some of the bundles).
    static void CompareAndCalcRecoverFiles(std::vector<std::string>& recover_files,
                                           const ResourcesManifest* resourcesmanifest,
                                           const BundleManifest* main_manifest = nullptr);

    /// The installed file of the bundle has that hash, which is not the zero one.
    static bool holdsBundle(const std::string& name, const Hash128& hash);
};

}  // namespace game
