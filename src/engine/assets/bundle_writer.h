#pragma once

#include <string>
#include <vector>

#include "engine/assets/bundle.h"

namespace engine {

struct PackedAsset {
    /// Such as "Assets/Res/ui/PanelMain.prefab". It is found in any case. A ".scene" is also a scene of the
    /// bundle, named by its file name without extension.
    std::string name;
    std::string bytes;
};

/// The bytes of a plain bundle, fit for `scramble::bundle`. The order of `assets` does not matter.
/// Throws when two have the same name.
std::string writeBundle(std::vector<PackedAsset> assets);

/// The bytes of a set's main bundle, which holds only its manifest.
std::string writeMainBundle(const BundleManifest& manifest);

}  // namespace engine
