#pragma once

#include <memory>
#include <string>

#include "engine/base/fields.h"
#include "engine/base/files.h"

namespace engine {

class LoopbackServer;

/// A text that nobody can guess. It does not follow the game's seed.
std::string unguessableToken();

/// Cloud storage in a local folder: for each user, the stored files and an index of them. Its operations
/// throw when they fail.
class LocalCloud {
public:
    struct File {
        std::string space;  ///< a user has one file in each namespace
        std::string customName, customData, uid, roleId;
        std::string fileUrl;  ///< only in a list, and good for this run only

        void fields(Fields& f) {
            f("namespace", space);
            ENGINE_FIELDS(f, customName, customData, uid, roleId, fileUrl);
        }
    };
    /// By save id, oldest first.
    using Files = OrderedMap<std::string, File>;

    explicit LocalCloud(Path folder);
    ~LocalCloud();

    /// Stores a copy of `source` for `file.uid`, and answers its save id, which is never used again.
    std::string save(File file, const Path& source);
    /// The first list that holds a file starts the loopback server.
    Files list(const std::string& uid);
    void remove(const std::string& uid, const std::string& saveId);

private:
    struct Index;

    Path folderOf(const std::string& uid) const;
    Index readIndex(const std::string& uid) const;
    void writeIndex(const std::string& uid, const Index& index) const;

    Path folder_;
    std::unique_ptr<LoopbackServer> server_;
};

}  // namespace engine
