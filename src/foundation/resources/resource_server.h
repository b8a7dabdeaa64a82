#pragma once

#include <string>

namespace game {

/// The server that hot updates and videos come from.
struct ResourceServer {
    static constexpr const char* BasePath = "/r0620";

    /// "http://", the setting `resourceHost` and `BasePath`. While that setting is empty, the first call
    /// starts serving the shipped package on a loopback port for the rest of the run, and that is the address.
    static std::string baseUrl();
};

}  // namespace game
