#pragma once

#include <memory>
#include <string>

#include "engine/base/files.h"

namespace engine {

/// A static web server for one folder, on a free port of 127.0.0.1, for as long as the object lives.
///
/// A file answers 200 with its modification time, 304 to an If-Modified-Since of that time, and 206 to a
/// byte range. A folder answers 200 with no listing. Nothing outside the folder is served, links included.
class LoopbackServer {
public:
    /// Serves `folder`, which need not exist yet, below the path `prefix`: empty, or such as "/files".
    /// Throws when no port can be had.
    explicit LoopbackServer(Path folder, std::string prefix = "");
    ~LoopbackServer();

    int port() const;
    /// The folder's address without a closing slash, such as "http://127.0.0.1:40123/files".
    std::string url() const;

private:
    class Implementation;
    std::unique_ptr<Implementation> implementation_;
};

}  // namespace engine
