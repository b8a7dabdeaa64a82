/*
 * Relays HTTP requests to a real loopback server and can replace, cut, delay or withhold the
 * answers. One thread accepts connections and gives each its own relay thread, which reads a
 * request head, notes it, looks up the fault for its path and answers. The notes and faults are
 * shared with the test's thread under one mutex. A single stop token ends the waiting in the
 * acceptor and the relays.
 */
#include "support/faulty_server.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/base/text.h"

namespace test {

namespace {

constexpr std::string_view EndOfHead = "\r\n\r\n";

sockaddr_in loopback(int port) {
    return {.sin_family = AF_INET,
            .sin_port = htons(static_cast<std::uint16_t>(port)),
            .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

bool awaitInput(int socket, std::stop_token stop) {
    pollfd watched{.fd = socket, .events = POLLIN};
    while (!stop.stop_requested()) {
        // The wait is cut into 10 ms slices so that a stop request is noticed. A closed connection
        // also counts as input, so true promises no bytes.
        if (poll(&watched, 1, 10) > 0) return true;
    }
    return false;
}

bool receiveMore(int socket, std::string& bytes, std::stop_token stop = {}) {
    char block[1 << 16];
    // A stop, an error and the end of the stream all give false, which ends the callers' loops.
    const ssize_t count = awaitInput(socket, stop) ? recv(socket, block, sizeof block, 0) : 0;
    if (count > 0) bytes.append(block, static_cast<std::size_t>(count));
    return count > 0;
}

void sendAll(int socket, std::string_view bytes) { send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

}  // namespace

std::string talkTo(int port, const std::string& request) {
    const int connection = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = loopback(port);
    std::string answer;
    if (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        sendAll(connection, request);
        // Reads until the other side closes, so the answer needs no parsing. A failed connection
        // gives an empty string.
        while (receiveMore(connection, answer)) {
        }
    }
    close(connection);
    return answer;
}

FaultyServer::Fault FaultyServer::body(const std::string& bytes) {
    // Even for no bytes this answer is not empty, which matters because relay takes an empty one
    // as "ask the server".
    return {.answer = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(bytes.size()) + "\r\n\r\n" + bytes};
}

FaultyServer::FaultyServer(const std::filesystem::path& folder)
    : server_(folder), listener_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address = loopback(0);
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    // Port 0 lets the system choose a free port, and getsockname then writes the chosen one back
    // into the address.
    if (bind(listener_, generic, size) || listen(listener_, SOMAXCONN) || getsockname(listener_, generic, &size)) {
        throw std::system_error(errno, std::generic_category(), "relay");
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::jthread([this](std::stop_token stop) {
        // Leaving the lambda destroys this list, which joins the relays before the acceptor itself
        // ends.
        std::vector<std::jthread> relays;
        while (awaitInput(listener_, stop)) {
            relays.emplace_back([this, stop, client = accept(listener_, nullptr, nullptr)] {
                relay(client, stop);
                close(client);
            });
        }
    });
}

FaultyServer::~FaultyServer() {
    // Assigning an empty thread requests the stop and joins. This comes before the close, as the
    // acceptor still polls the listener, and before the members that the relays use are destroyed.
    acceptor_ = {};
    close(listener_);
}

void FaultyServer::relay(int client, std::stop_token stop) {
    std::string head;
    // The head must end the bytes received so far, so this serves requests without a body.
    while (!head.ends_with(EndOfHead)) {
        if (!receiveMore(client, head, stop)) return;
    }
    // "GET /a.txt HTTP/1.1" splits at the spaces into the path "/a.txt" at index 1.
    const std::string path = engine::split(head, ' ').at(1);
    Fault fault;
    {
        const std::scoped_lock lock(mutex_);
        requests_.emplace_back(path, head);
        // The fault is copied so that the lock is not held during the slow network work below. A
        // path with no fault gets a default one, which passes the server's answer on.
        fault = faults_[path];
    }

    if (!fault.silent) {
        std::string answer = fault.answer.empty() ? talkTo(server_.port(), head) : fault.answer;
        if (fault.bodyBytes != std::string::npos) {
            // The head stays whole, with its old Content-Length: "hello" cut after 2 sends "he"
            // but still announces 5. The test for npos also keeps this sum from wrapping around.
            answer = answer.substr(0, answer.find(EndOfHead) + EndOfHead.size() + fault.bodyBytes);
        }
        sendAll(client, answer);
    }
    // The client's closing of the connection ends this wait, as does a stop.
    if (fault.stall) awaitInput(client, stop);
}

void FaultyServer::spoil(const std::string& path, Fault fault) {
    const std::scoped_lock lock(mutex_);
    faults_[path] = std::move(fault);
}

void FaultyServer::heal() {
    const std::scoped_lock lock(mutex_);
    faults_.clear();
    requests_.clear();
}

std::vector<std::string> FaultyServer::paths() const {
    const std::scoped_lock lock(mutex_);
    std::vector<std::string> paths;
    for (const auto& [path, head] : requests_) paths.push_back(path);
    return paths;
}

std::vector<std::string> FaultyServer::requests(const std::string& wanted) const {
    const std::scoped_lock lock(mutex_);
    std::vector<std::string> heads;
    for (const auto& [path, head] : requests_) {
        if (path == wanted) heads.push_back(head);
    }
    return heads;
}

}  // namespace test
