/*
 * Keeps each user's saves as files beside a JSON index, in a folder named by a hash of the user
 * id. Every operation reads the index anew, and those that change it write it back, so the folder
 * holds all lasting state. The order of writes matters: a file is written before the index names
 * it and removed only after the index has dropped it.
 */
#include "desktop/local_cloud.h"

#include <algorithm>
#include <random>

#include "engine/base/format.h"
#include "engine/base/hash.h"
#include "engine/base/json.h"
#include "engine/net/loopback_server.h"

namespace engine {
namespace {

constexpr char IndexName[] = "index.json";

/// Hashed, so that ids of any form are safe in a path and in an address.
std::string folderName(const std::string& uid) { return md5Hex(uid); }

std::string fileName(const std::string& saveId) {
    // The id becomes part of a path, so only a plain name may pass.
    if (!isPlainName(saveId)) throw std::runtime_error("the cloud index is damaged");
    return saveId + ".dat";
}

}  // namespace

std::string unguessableToken() {
    std::random_device source;
    std::uniform_int_distribution<std::uint64_t> draw;
    return Hash128{draw(source), draw(source)}.text();
}

struct LocalCloud::Index {
    // Stored with the index, so that a deleted save's id is not handed out again.
    int lastId = 0;
    Files files;

    void fields(Fields& f) { ENGINE_FIELDS(f, lastId, files); }
};

LocalCloud::LocalCloud(Path folder) : folder_(std::move(folder)) {}
// Defined here, where `LoopbackServer` is a complete type, as `unique_ptr` needs.
LocalCloud::~LocalCloud() = default;

std::string LocalCloud::save(File file, const Path& source) {
    const std::optional<std::string> bytes = readFile(source);
    if (!bytes) throw std::runtime_error("cannot read " + source.string());

    Index index = readIndex(file.uid);
    const auto same =
        std::ranges::find_if(index.files, [&](const auto& each) { return each.second.space == file.space; });
    const std::string replaced = same != index.files.end() ? same->first : "";
    // `replaced` is empty when the namespace is new, and then nothing is erased, since ids are
    // numbers.
    index.files.erase(replaced);
    index.lastId = safeAdd(index.lastId, 1);
    const std::string saveId = std::to_string(index.lastId);
    index.files[saveId] = file;

    // In this order the index never names a file that is not there.
    writeFile(folderOf(file.uid) / fileName(saveId), *bytes);
    writeIndex(file.uid, index);
    // Should the new id equal the old one, the file just written has to stay.
    if (!replaced.empty() && replaced != saveId) removeFile(folderOf(file.uid) / fileName(replaced));
    return saveId;
}

LocalCloud::Files LocalCloud::list(const std::string& uid) {
    Files files = readIndex(uid).files;
    for (auto file = files.begin(); file != files.end(); ++file) {
        // Any user of the machine can reach the port, but not the path.
        if (!server_) server_ = std::make_unique<LoopbackServer>(folder_, '/' + unguessableToken());
        file.value().fileUrl = format("{0}/{1}/{2}", server_->url(), folderName(uid), fileName(file->first));
    }
    return files;
}

void LocalCloud::remove(const std::string& uid, const std::string& saveId) {
    Index index = readIndex(uid);
    if (index.files.erase(saveId) == 0) throw std::runtime_error("no such save");
    writeIndex(uid, index);
    removeFile(folderOf(uid) / fileName(saveId));
}

Path LocalCloud::folderOf(const std::string& uid) const { return folder_ / folderName(uid); }

LocalCloud::Index LocalCloud::readIndex(const std::string& uid) const {
    const Path path = folderOf(uid) / IndexName;
    // A user without an index starts with no files, and the first save gets id 1.
    return fileExists(path) ? fromJson<Index>(readFile(path).value_or("")) : Index();
}

void LocalCloud::writeIndex(const std::string& uid, const Index& index) const {
    writeFile(folderOf(uid) / IndexName, toJson(index));
}

}  // namespace engine
