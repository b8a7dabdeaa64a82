#pragma once

namespace game {

/// Where things are loaded from: the bundles, the package's built-in resources, or both in that order.
enum class emLoadPattern : int { AssetBundle = 0, Original = 1, All = 2 };

class ILoadPattern {
public:
    virtual ~ILoadPattern() = default;

    virtual emLoadPattern ResourcesLoadPattern() const = 0;
    virtual emLoadPattern SceneLoadPattern() const = 0;
};

/// The same source for assets and scenes.
template <emLoadPattern Source>
class UniformLoadPattern final : public ILoadPattern {
public:
    emLoadPattern ResourcesLoadPattern() const override { return Source; }
    emLoadPattern SceneLoadPattern() const override { return Source; }
};

using DefaultLoadPattern = UniformLoadPattern<emLoadPattern::All>;
using AssetBundleLoadPattern = UniformLoadPattern<emLoadPattern::AssetBundle>;
using OriginalResourcesLoadPattern = UniformLoadPattern<emLoadPattern::Original>;

}  // namespace game
