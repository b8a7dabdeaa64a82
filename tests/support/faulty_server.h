#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/loopback_server.h"

namespace test {

/// A loopback server behind a relay that notes the requests and spoils the answers on demand.
class FaultyServer {
public:
    struct Fault {
        std::string answer;                         ///< raw bytes to send in place of the server's
        std::size_t bodyBytes = std::string::npos;  ///< cuts the body off after that many
        bool stall = false;                         ///< then keeps the connection open until the client gives up
        bool silent = false;                        ///< sends nothing at all
    };
    static Fault notFound() { return {.answer = "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone"}; }
    static Fault body(const std::string& bytes);
    static Fault cutAfter(std::size_t bytes) { return {.bodyBytes = bytes}; }
    static Fault stallAfter(std::size_t bytes) { return {.bodyBytes = bytes, .stall = true}; }
    static Fault silence() { return {.stall = true, .silent = true}; }

    explicit FaultyServer(const std::filesystem::path& folder);
    ~FaultyServer();

    /// Without a closing slash.
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    /// For every request of that path, such as "/a.txt", until `heal`.
    void spoil(const std::string& path, Fault fault);
    /// Also forgets the requests so far.
    void heal();

    /// The paths asked for, in order.
    std::vector<std::string> paths() const;
    /// The whole heads of the requests for one path.
    std::vector<std::string> requests(const std::string& path) const;

private:
    void relay(int client, std::stop_token stop);

    engine::LoopbackServer server_;
    int listener_ = -1, port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Fault> faults_;
    std::vector<std::pair<std::string, std::string>> requests_;
    std::jthread acceptor_;
};

/// Sends raw bytes to a loopback port and answers all that comes back.
std::string talkTo(int port, const std::string& request);

}  // namespace test
