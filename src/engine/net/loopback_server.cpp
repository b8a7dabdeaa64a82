/*
 * Serves one folder with httplib, on a listener thread and a small pool of workers. The
 * pre-routing handler hands each request to `answer` and reports it handled, so no routes are
 * needed. `locate` turns the address into a real path inside the folder, `answer` picks the
 * status, and `sendFile` supplies the body in blocks. The constructor binds the port before the
 * thread starts, so `port` and `url` are valid as soon as the object exists.
 */
#include "engine/net/loopback_server.h"

#include <fmt/format.h>
#include <httplib.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <thread>

#include "engine/net/http.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* Address = "127.0.0.1";
constexpr std::size_t Workers = 4;
constexpr std::size_t BlockBytes = 256 << 10;

/// The library takes the ranges on trust, so only one that lies inside the file may reach it.
bool canServe(const httplib::Ranges& ranges, off_t size) {
    if (ranges.empty()) return true;
    // The library writes a missing number as -1. "bytes=100-" arrives as (100, -1) and needs a
    // file of more than 100 bytes; "bytes=-500", the last 500 bytes, arrives as (-1, 500).
    const auto [first, last] = ranges.front();
    return ranges.size() == 1 && size > 0 && (first < 0 ? last > 0 : first < size && last < size);
}

void sendFile(const Path& path, std::size_t size, httplib::Response& response) {
    // Shared, because the library calls the block sender after this function has returned, and a
    // stream cannot be copied into it.
    auto file = std::make_shared<std::ifstream>(path, std::ios::binary);
    if (!*file) {
        response.status = httpStatus::Forbidden;
    } else if (size > 0) {
        const auto sendBlock = [file](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            // Sends at most one block a call, and the library asks again from the next offset. A
            // short read, as when the file has shrunk, answers false and breaks off the response.
            std::string block(std::min(length, BlockBytes), '\0');
            file->seekg(static_cast<std::streamoff>(offset));
            return file->read(block.data(), std::ssize(block)) && sink.write(block.data(), block.size());
        };
        response.set_content_provider(size, "application/octet-stream", sendBlock);
    }
}

}  // namespace

class LoopbackServer::Implementation {
public:
    Implementation(Path folder, std::string prefix) : prefix(std::move(prefix)), folder_(std::move(folder)) {
        server_.new_task_queue = [] { return new httplib::ThreadPool(Workers); };
        server_.set_keep_alive_max_count(1);          // an idle connection would hold up the shutdown
        server_.set_socket_options([](socket_t) {});  // by default, others could share the port
        server_.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
            answer(request, response);
            return httplib::Server::HandlerResponse::Handled;
        });
        // Done on the caller's thread, so a failure throws from the constructor.
        port = server_.bind_to_any_port(Address);
        if (port < 0) throw std::runtime_error("no loopback port is free");
        listener_ = std::jthread([this] {
            server_.listen_after_bind();
            ended_ = true;
        });
    }

    ~Implementation() {
        // A stop that comes before the listening would be lost.
        while (!server_.is_running() && !ended_) std::this_thread::yield();
        server_.stop();
    }

    const std::string prefix;
    int port = 0;

private:
    std::optional<Path> locate(const std::string& address) const {
        // The prefix must end at a slash or at the end of the address: "/files" matches "/files/a"
        // but not "/filesystem".
        if (address != prefix && !address.starts_with(prefix + "/")) return std::nullopt;
        // System calls would take the path to end at the zero byte.
        if (address.find('\0') != std::string::npos) return std::nullopt;
        std::error_code noRoot, noFile;
        // Resolved anew for each request, since the folder may appear later.
        const Path root = fs::canonical(folder_, noRoot);
        const Path found = fs::canonical(root.string() + address.substr(prefix.size()), noFile);
        // Both paths are free of links and ".." by now, and they are compared by whole components:
        // below a root of /data/web, /data/website/a is refused, though its text begins the same.
        if (noRoot || noFile || std::ranges::mismatch(root, found).in1 != root.end()) return std::nullopt;
        return found;
    }

    void answer(const httplib::Request& request, httplib::Response& response) const {
        const std::optional<Path> path = locate(request.path);
        struct stat file {};
        if (request.method != "GET" && request.method != "HEAD") {
            response.status = httpStatus::MethodNotAllowed;
        } else if (!path || stat(path->c_str(), &file) != 0) {
            response.status = httpStatus::NotFound;
        } else if (!S_ISREG(file.st_mode)) {
            response.status = S_ISDIR(file.st_mode) ? httpStatus::Ok : httpStatus::NotFound;
        } else if (parseHttpDate(request.get_header_value("If-Modified-Since")) == file.st_mtime) {
            // Only the exact time counts, so a file replaced by an older one is sent again. A
            // header that is no date yields no value and matches no file.
            response.status = httpStatus::NotModified;
        } else if (!canServe(request.ranges, file.st_size)) {
            response.status = httpStatus::RangeNotSatisfiable;
        } else {
            response.status = request.ranges.empty() ? httpStatus::Ok : httpStatus::PartialContent;
            response.set_header("Last-Modified", formatHttpDate(file.st_mtime));
            response.set_header("Accept-Ranges", "bytes");
            sendFile(*path, static_cast<std::size_t>(file.st_size), response);
        }
    }

    const Path folder_;
    httplib::Server server_;
    // Also set when listening fails, so the destructor does not wait forever for a server that
    // will not run.
    std::atomic<bool> ended_ = false;
    // Declared last, so it is joined before the server and the flag that its thread uses are
    // destroyed.
    std::jthread listener_;
};

LoopbackServer::LoopbackServer(Path folder, std::string prefix)
    : implementation_(std::make_unique<Implementation>(std::move(folder), std::move(prefix))) {}

LoopbackServer::~LoopbackServer() = default;

int LoopbackServer::port() const { return implementation_->port; }

std::string LoopbackServer::url() const {
    return fmt::format("http://{}:{}{}", Address, port(), implementation_->prefix);
}

}  // namespace engine
