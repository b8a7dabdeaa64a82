#pragma once

#include <memory>
#include <string>

#include "engine/assets/bundle.h"
#include "foundation/prelude.h"

namespace game {

class TzDecodeStream;

/// An open bundle, or one being opened, with the file that it reads from.
struct TzAssetBundle {
    std::shared_ptr<Bundle> assetBundle;
    std::shared_ptr<TzDecodeStream> stream;
    std::shared_ptr<const Pending<Bundle>> asyncRequest;

    /// Null when there is no such file.
    static std::shared_ptr<TzAssetBundle> load(const std::string& path, const std::string& key);
    static std::shared_ptr<TzAssetBundle> loadAsync(const std::string& path, const std::string& key);
    void unload(bool unloadcreated);
};

/// Opens and closes bundle files, scrambled with the setting `scrambleKey` or plain. Main thread only.
struct tzab {
    using Request = std::shared_ptr<const Pending<Bundle>>;

    /// Null when the file is missing or is no bundle.
    static std::shared_ptr<Bundle> loadBundle(const std::string& path);
    /// Null when the file is missing. Call `asyncLoadDone` once the request is done, or `abandon`.
    static Request loadBundleAsync(const std::string& path);
    static void asyncLoadDone(const Request& request);
    /// Gives up a request: its bundle is closed as soon as it has opened.
    static void abandon(const Request& request);
    /// Also closes the file. Takes any bundle, or none.
    static void unload(const std::shared_ptr<Bundle>& ab, bool unloadCreated);
};

}  // namespace game
