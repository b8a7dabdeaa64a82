#include "foundation/resources/tzab.h"

#include <map>

#include "foundation/resources/tz_decode_stream.h"

namespace game {

namespace {

std::map<std::shared_ptr<Bundle>, std::shared_ptr<TzAssetBundle>> assetBundleDic;
std::map<tzab::Request, std::shared_ptr<TzAssetBundle>> asyncAssetBundleDic;

std::shared_ptr<TzAssetBundle> wrapFile(const std::string& path, const std::string& key) {
    std::shared_ptr<InputStream> file = InputStream::openFile(path);
    if (!file) return nullptr;
    auto wrapper = std::make_shared<TzAssetBundle>();
    wrapper->stream = std::make_shared<TzDecodeStream>(std::move(file), key);
    return wrapper;
}

}  // namespace

std::shared_ptr<TzAssetBundle> TzAssetBundle::load(const std::string& path, const std::string& key) {
    auto wrapper = wrapFile(path, key);
    if (wrapper) wrapper->assetBundle = Bundle::open(wrapper->stream);
    return wrapper;
}

std::shared_ptr<TzAssetBundle> TzAssetBundle::loadAsync(const std::string& path, const std::string& key) {
    auto wrapper = wrapFile(path, key);
    if (wrapper) wrapper->asyncRequest = Bundle::openAsync(wrapper->stream);
    return wrapper;
}

void TzAssetBundle::unload(bool unloadcreated) {
    if (assetBundle) assetBundle->unload(unloadcreated);
    assetBundle.reset();
    stream.reset();
}

std::shared_ptr<Bundle> tzab::loadBundle(const std::string& path) {
    const auto wrapper = TzAssetBundle::load(path, scramble::key());
    if (!wrapper || !wrapper->assetBundle) return nullptr;
    assetBundleDic.emplace(wrapper->assetBundle, wrapper);
    return wrapper->assetBundle;
}

tzab::Request tzab::loadBundleAsync(const std::string& path) {
    const auto wrapper = TzAssetBundle::loadAsync(path, scramble::key());
    if (!wrapper) return nullptr;
    asyncAssetBundleDic.emplace(wrapper->asyncRequest, wrapper);
    return wrapper->asyncRequest;
}

void tzab::asyncLoadDone(const Request& request) {
    const auto entry = asyncAssetBundleDic.extract(request);
    if (!entry || !request->result) return;
    entry.mapped()->assetBundle = request->result;
    assetBundleDic.emplace(request->result, entry.mapped());
}

void tzab::abandon(const Request& request) {
    asyncAssetBundleDic.erase(request);
    if (request->done) return unload(request->result, true);
    post([request] { abandon(request); });
}

void tzab::unload(const std::shared_ptr<Bundle>& ab, bool unloadCreated) {
    if (!ab) return;
    if (const auto entry = assetBundleDic.extract(ab)) {
        entry.mapped()->unload(unloadCreated);
    } else {
        ab->unload(unloadCreated);
    }
}

}  // namespace game
