/*
 * Opens bundles and serves their assets from one shared cache. Loads go through loadEntry, which
 * hands out the cached asset while it and what it refers to are current, and otherwise decodes it.
 * Decoding calls resolve for the references it meets, which leads back into loadEntry. The library
 * singleton holds the cache, the open bundles and the stack of keys being loaded, by which circles
 * are found.
 */
#include "engine/assets/bundle.h"

#include <algorithm>
#include <map>

#include "engine/assets/bundle_format.h"
#include "engine/assets/template.h"
#include "engine/base/log.h"
#include "engine/runtime/application.h"
#include "engine/runtime/frame_loop.h"

namespace engine {

namespace {

using detail::BundleIndex;
using Entry = BundleIndex::Entry;

/// A decoded asset, with what its references led to at the time.
struct Decoded {
    std::shared_ptr<Asset> asset;
    // Weak, so that this record does not count as a user of the referenced asset and keep
    // unloadUnusedAssets from dropping it.
    std::map<std::string, std::weak_ptr<Asset>> references;
};

/// The hash is part of the key, so the old form of an updated asset is never found again.
using AssetKey = std::pair<Hash128, std::string>;
AssetKey keyOf(const Entry& entry) { return {entry.hash, toLower(entry.name)}; }

class OpenBundle;

struct Library {
    // Weak, as callers own their bundles: one that nobody holds any more is passed over by locate.
    std::vector<std::weak_ptr<OpenBundle>> open;
    std::map<AssetKey, Decoded> decoded;
    std::vector<AssetKey> loading;
    std::shared_ptr<OpenBundle> builtIn;
};

Library& library() {
    static Library instance;
    return instance;
}

template <class T, class Load>
std::shared_ptr<const Pending<T>> loadLater(Load load) {
    auto pending = std::make_shared<Pending<T>>();
    post([pending, load] {
        // Set before done, so that whoever sees done finds the result in place.
        pending->result = load();
        pending->done = true;
    });
    return pending;
}

class OpenBundle final : public Bundle, public std::enable_shared_from_this<OpenBundle> {
public:
    /// `folder` is put before the names that callers ask for.
    OpenBundle(std::shared_ptr<InputStream> stream, std::string folder)
        : stream_(std::move(stream)), index_(*stream_), folder_(std::move(folder)) {}

    std::vector<std::string> assetNames() const override {
        std::vector<std::string> names;
        for (const Entry& entry : index_.entries()) names.push_back(toLower(entry.name));
        return names;
    }

    std::shared_ptr<Asset> loadAsset(std::string_view name) override {
        const Entry* entry = find(folder_ + std::string(name));
        return entry ? loadEntry(*entry) : nullptr;
    }

    std::shared_ptr<const Pending<Asset>> loadAssetAsync(std::string_view name) override {
        return loadLater<Asset>(
            [self = shared_from_this(), name = std::string(name)] { return self->loadAsset(name); });
    }

    void unload(bool forgetLoaded) override {
        if (this == library().builtIn.get()) return;
        stream_.reset();
        if (!forgetLoaded) return;
        // The key is only hash and name, so this also drops an identical asset loaded through
        // another bundle, and its next load decodes it afresh.
        for (const Entry& entry : index_.entries()) library().decoded.erase(keyOf(entry));
    }

    const Entry* find(std::string_view name) const { return stream_ ? index_.find(name) : nullptr; }

    const Entry* findScene(std::string_view name) const {
        if (!stream_) return nullptr;
        const std::string file = std::string(name) + std::string(SceneExtension);
        for (const Entry& entry : index_.entries()) {
            // Hall matches levels/Hall.scene but not levels/OldHall.scene. Without a slash, npos +
            // 1 wraps to 0 and the whole name is compared.
            if (entry.name.substr(entry.name.rfind('/') + 1) == file) return &entry;
        }
        return nullptr;
    }

    std::shared_ptr<Asset> loadEntry(const Entry& entry);

    bool isOpen() const { return stream_ != nullptr; }

private:
    std::shared_ptr<Asset> resolve(const std::string& path);
    bool isCurrent(const Decoded& decoded);
    Decoded decode(const Entry& entry);

    // Must stay declared before index_, which is constructed from it. Null once the bundle is
    // unloaded.
    std::shared_ptr<InputStream> stream_;
    BundleIndex index_;
    std::string folder_;
};

std::shared_ptr<OpenBundle> tryToOpen(std::shared_ptr<InputStream> stream, std::string folder = "") {
    try {
        if (!stream) throw std::runtime_error("its file is missing");
        return std::make_shared<OpenBundle>(std::move(stream), std::move(folder));
    } catch (const std::exception& failure) {
        Log::error(std::string("A bundle cannot be opened: ") + failure.what());
        return nullptr;
    }
}

struct Location {
    std::shared_ptr<OpenBundle> bundle;
    const Entry* entry = nullptr;
};

/// The newest bundle is asked first and the built-in one last.
template <class Find>
Location locate(Find find) {
    for (auto held = library().open.rbegin(); held != library().open.rend(); ++held) {
        const std::shared_ptr<OpenBundle> bundle = held->lock();
        if (const Entry* entry = bundle ? find(*bundle) : nullptr) return {bundle, entry};
    }
    // The call to builtIn comes first because it may open or replace the bundle that
    // library().builtIn holds.
    return Bundle::builtIn() ? Location{library().builtIn, find(*library().builtIn)} : Location{};
}

Location locateScene(std::string_view name) {
    return locate([&](const OpenBundle& bundle) { return bundle.findScene(name); });
}

// Prefers the bundle of the referring document, even over newer ones. The path ui/a.png is looked
// up as Assets/Res/ui/a.png.
std::shared_ptr<Asset> OpenBundle::resolve(const std::string& path) {
    const std::string name = std::string(ContentRoot) + path;
    if (const Entry* own = find(name)) return loadEntry(*own);
    const auto [bundle, entry] = locate([&](const OpenBundle& other) { return other.find(name); });
    return entry ? bundle->loadEntry(*entry) : nullptr;
}

/// An asset whose own bytes are unchanged is still out of date when one that it refers to was updated.
bool OpenBundle::isCurrent(const Decoded& decoded) {
    // Resolving a reference loads it, which checks its own references in turn, so an update deep
    // down is noticed here. If A refers to B in another bundle and a newer bundle brings B with a
    // new hash, resolve gives a different object and A is decoded again. A reference that leads to
    // nothing also counts as out of date.
    return std::ranges::all_of(decoded.references, [&](const auto& reference) {
        const std::shared_ptr<Asset> now = resolve(reference.first);
        return now && now == reference.second.lock();
    });
}

Decoded OpenBundle::decode(const Entry& entry) {
    std::string_view path = entry.name;
    if (toLower(path).starts_with(toLower(ContentRoot))) path.remove_prefix(ContentRoot.size());

    Decoded decoded;
    decoded.asset = decodeAsset(std::string(path), BundleIndex::read(*stream_, entry), [&](const std::string& other) {
        std::shared_ptr<Asset> asset = resolve(other);
        decoded.references[other] = asset;
        return asset;
    });
    return decoded;
}

std::shared_ptr<Asset> OpenBundle::loadEntry(const Entry& entry) {
    Library& all = library();
    const AssetKey key = keyOf(entry);
    // Checked before the key is pushed, or each load would find itself. If A refers to B and B to
    // A, the inner load of A is logged and B gets null for it.
    const bool isCircular = std::ranges::find(all.loading, key) != all.loading.end();
    std::shared_ptr<Asset> asset;
    all.loading.push_back(key);
    try {
        if (isCircular) throw std::runtime_error("it refers to itself");
        auto known = all.decoded.find(key);
        // The iterator outlasts the nested loads that isCurrent starts, since inserting into a
        // std::map leaves iterators valid.
        if (known == all.decoded.end() || !isCurrent(known->second)) {
            known = all.decoded.insert_or_assign(key, decode(entry)).first;
        }
        asset = known->second.asset;
    } catch (const std::exception& failure) {
        Log::error("The asset " + std::string(entry.name) + " cannot be loaded: " + failure.what());
    }
    all.loading.pop_back();
    return asset;
}

}  // namespace

std::shared_ptr<Bundle> Bundle::open(std::shared_ptr<InputStream> stream) {
    // Clears out bundles that were dropped or unloaded. The new one goes to the back, where locate
    // begins.
    std::erase_if(library().open, [](const auto& held) { return held.expired() || !held.lock()->isOpen(); });
    std::shared_ptr<OpenBundle> bundle = tryToOpen(std::move(stream));
    if (bundle) library().open.push_back(bundle);
    return bundle;
}

std::shared_ptr<const Pending<Bundle>> Bundle::openAsync(std::shared_ptr<InputStream> stream) {
    return loadLater<Bundle>([stream] { return open(stream); });
}

std::shared_ptr<Bundle> Bundle::builtIn() {
    static std::string openedIn;
    const std::string& package = Application::folders().package;
    // Opens on first use and again when the package folder changes. A failed attempt leaves null,
    // so the next call tries again.
    if (!library().builtIn || openedIn != package) {
        openedIn = package;
        const auto stream = InputStream::openFile(Path(package) / BuiltInFile);
        // With this folder in front, a request for "font" looks up "Assets/Res/builtin/font".
        library().builtIn = stream ? tryToOpen(stream, std::string(ContentRoot).append(BuiltInFolder)) : nullptr;
    }
    return library().builtIn;
}

std::shared_ptr<Template> Bundle::loadScene(std::string_view name) {
    const auto [bundle, entry] = locateScene(name);
    return entry ? std::dynamic_pointer_cast<Template>(bundle->loadEntry(*entry)) : nullptr;
}

bool Bundle::hasScene(std::string_view name) { return locateScene(name).entry != nullptr; }

// A use count of 1 means that only the cache holds the asset. When a material is the last user of
// a texture, dropping the material frees the texture for this pass or the next, and the loop ends
// once a pass drops nothing.
void unloadUnusedAssets() {
    // Dropping an asset may leave those it referred to unused in turn.
    while (std::erase_if(library().decoded, [](const auto& known) { return known.second.asset.use_count() == 1; })) {
    }
}

}  // namespace engine
