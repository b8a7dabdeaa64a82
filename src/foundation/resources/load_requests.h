#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/runtime/scenes.h"
#include "foundation/prelude.h"

/// Loads that take several frames. Wait for one with `while (!request->IsDone()) co_await nextFrame();`.
/// A load that is under way when the bundle manager shuts down is never done.
namespace game {

/// What the bundle manager keeps of a load under way.
struct AsyncLoader {
    std::string AssetBundleName;
    bool UnloadAssetBundle = true;
    bool IsDone = false;
    float Progress = 0;
};

struct AssetAsyncLoader : AsyncLoader {
    std::string AssetName;         ///< in lower case
    std::string OrignalAssetName;  ///< as the caller gave it
    std::shared_ptr<engine::Asset> Asset;
};

struct SceneAsyncLoader : AsyncLoader {
    std::string SceneName;
    engine::LoadMode LoadMode = engine::LoadMode::Single;
};

class AssetLoadRequest {
public:
    explicit AssetLoadRequest(std::shared_ptr<const AssetAsyncLoader> loader) : loader_(std::move(loader)) {}

    bool IsDone() const { return loader_->IsDone; }
    float Progress() const { return loader_->Progress; }
    /// Null until it is done, when the load failed, and when the asset is not a `T`.
    template <class T = engine::Asset>
    std::shared_ptr<T> Asset() const {
        return std::dynamic_pointer_cast<T>(loader_->Asset);
    }
    /// A file holds one asset, so this is that one or none.
    std::vector<std::shared_ptr<engine::Asset>> AllAssets() const {
        return loader_->Asset ? std::vector{loader_->Asset} : std::vector<std::shared_ptr<engine::Asset>>{};
    }
    const std::string& AssetName() const { return loader_->AssetName; }
    const std::string& OrignalAssetName() const { return loader_->OrignalAssetName; }
    const std::string& AssetBundleName() const { return loader_->AssetBundleName; }

private:
    std::shared_ptr<const AssetAsyncLoader> loader_;
};

/// The load of a scene from a bundle, or from the package.
class SceneLoadRequest {
public:
    explicit SceneLoadRequest(std::shared_ptr<const SceneAsyncLoader> loader) : loader_(std::move(loader)) {}
    explicit SceneLoadRequest(std::shared_ptr<const SceneLoad> operation) : ao_(std::move(operation)) {}

    bool IsDone() const { return loader_ ? loader_->IsDone : ao_ && ao_->done; }
    float Progress() const { return loader_ ? loader_->Progress : ao_ ? ao_->progress : 0; }

private:
    std::shared_ptr<const SceneAsyncLoader> loader_;
    std::shared_ptr<const SceneLoad> ao_;
};

}  // namespace game
