/*
 * Keeps what the host and the program tell each other in one shared record, and passes the host's
 * notices on to the components of the world. Most calls only store or return a value: the host has
 * to read the frame rate, the screen wish and the wish to quit and act on them. shutDown is the
 * exception, as it empties the world itself.
 */
#include "engine/runtime/application.h"

#include "engine/base/build_info.h"
#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/base/text.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/world.h"

namespace engine {

namespace {

struct {
    Application::Folders folders;
    Vec2 screenSize{1280, 720};
    int targetFrameRate = -1;
    bool keepsScreenAwake = false, wantsToQuit = false, isQuitting = false;
    std::function<void(const std::string&)> urlOpener;
} host;

// Spaces and control characters are refused anywhere in the address. Comparing as unsigned char
// lets bytes above 127 through, which would be negative in a signed char. The scheme is tested in
// lower case, so capitals pass.
bool isWebAddress(const std::string& url) {
    const std::string lower = toLower(url);
    const bool printable = std::ranges::none_of(url, [](unsigned char c) { return c <= ' ' || c == 0x7F; });
    return printable && (lower.starts_with("http://") || lower.starts_with("https://"));
}

}  // namespace

const Application::Folders& Application::folders() { return host.folders; }
void Application::setFolders(Folders folders) { host.folders = std::move(folders); }

std::string Application::identifier() { return Settings::text("applicationId"); }
std::string Application::version() { return build::version; }

Vec2 Application::screenSize() { return host.screenSize; }
void Application::setScreenSize(int width, int height) {
    // Never below 1, so a window shrunk to nothing still gives a size one can divide by.
    host.screenSize = Vec2(std::max(width, 1), std::max(height, 1));
}

int Application::targetFrameRate() { return host.targetFrameRate; }
void Application::setTargetFrameRate(int rate) { host.targetFrameRate = rate; }
bool Application::keepsScreenAwake() { return host.keepsScreenAwake; }
void Application::keepScreenAwake(bool awake) { host.keepsScreenAwake = awake; }

bool Application::openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        Log::warning("Not a web address: \"" + url + "\"");
        return false;
    }
    if (host.urlOpener) host.urlOpener(url);
    // True means the address was accepted, even when no opener is set.
    return true;
}

void Application::setUrlOpener(std::function<void(const std::string&)> opener) { host.urlOpener = std::move(opener); }

void Application::quit() { host.wantsToQuit = true; }
bool Application::wantsToQuit() { return host.wantsToQuit; }
bool Application::isQuitting() { return host.isQuitting; }

void Application::notifyPaused(bool paused) {
    World::get().broadcast([=](Component& component) { component.applicationPaused(paused); });
}

void Application::notifyFocused(bool focused) {
    World::get().broadcast([=](Component& component) { component.applicationFocused(focused); });
}

void Application::notifyMemoryLow() { World::get().broadcast(&Component::memoryLow); }

void shutDown() {
    World& world = World::get();
    // Set before the broadcast, so that components can already see it while they answer.
    host.isQuitting = true;
    world.broadcast(&Component::applicationQuitting);
    // Newest first, since what was made later may lean on what was made before; kept objects go last.
    while (!world.roots.empty()) {
        // Searches afresh each round, since destroying an object may change the roots. With roots
        // A, K and B, of which K is kept, the order is B, A, K. The loop ends only when no root is
        // left, so one made during the teardown goes too.
        const auto passing = std::find_if_not(world.roots.rbegin(), world.roots.rend(), std::mem_fn(&Object::isKept));
        world.doom(passing == world.roots.rend() ? world.roots.back() : *passing);
        world.destroyDoomed();
    }
    host.isQuitting = false;
}

}  // namespace engine
