/*
 * Answers questions about the bundles in a manifest: their names, their direct and indirect
 * dependencies, and their hashes.
 */
#include <algorithm>

#include "engine/assets/bundle.h"

namespace engine {

ENGINE_ASSET(BundleManifest, manifest);

std::vector<std::string> BundleManifest::allBundles() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : bundles) names.push_back(name);
    return names;
}

// `reached` is both the queue and the record of names seen, so cycles end. If a needs b and c, and
// b needs d and a, the result for a is b, c, d. A name missing from the manifest is listed but
// leads no further.
std::vector<std::string> BundleManifest::allDependencies(const std::string& bundle) const {
    std::vector<std::string> reached{bundle};
    for (std::size_t next = 0; next < reached.size(); ++next) {
        const auto found = bundles.find(reached[next]);
        if (found == bundles.end()) continue;
        for (const std::string& name : found->second.dependencies) {
            if (std::ranges::find(reached, name) == reached.end()) reached.push_back(name);
        }
    }
    reached.erase(reached.begin());
    return reached;
}

Hash128 BundleManifest::hashOf(const std::string& bundle) const {
    const auto found = bundles.find(bundle);
    return found == bundles.end() ? Hash128{} : Hash128::parse(found->second.hash);
}

}  // namespace engine
