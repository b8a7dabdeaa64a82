#include "foundation/resources/resource_server.h"

#include "engine/base/settings.h"
#include "engine/net/loopback_server.h"
#include "foundation/resources/common.h"

namespace game {

std::string ResourceServer::baseUrl() {
    const std::string host = Settings::text("resourceHost");
    if (!host.empty()) return "http://" + host + BasePath;
    static const LoopbackServer ownServer(Platform::STREAMING_ASSETS_PATH(), BasePath);
    return ownServer.url();
}

}  // namespace game
