/*
 * Keeps one replaceable pointer to the installed host and builds the save folder from whichever
 * host is current at the time of the call.
 */
#include "core/host.h"

#include <stdexcept>

#include "engine/base/files.h"
#include "engine/runtime/application.h"

namespace game {

namespace {
Host* installedHost = nullptr;
}

Host& Host::current() {
    static Host& idle = *new Host();  // never destroyed, like the singletons that use it
    return installedHost ? *installedHost : idle;
}

void Host::install(Host* host) { installedHost = host; }

std::string userSaveFolder() {
    std::string name = Host::current().userFolder();
    // An empty name passes, so the result then ends in "/rcd/".
    if (!name.empty() && !engine::isPlainName(name)) throw std::runtime_error("the user folder is not a plain name");
    return engine::Application::folders().data + "/rcd/" + name;
}

}  // namespace game
