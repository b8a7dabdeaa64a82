/*
 * Keeps one host for the whole process and supplies the base behaviour: looking up a class throws,
 * and a call on the activity only leaves a line in the log.
 */
#include "engine/host/host_calls.h"

#include <stdexcept>

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/host/device_slot.h"

namespace engine {

using Slot = detail::DeviceSlot<HostCalls>;

HostCalls& HostCalls::current() { return Slot::current(); }
// Destroys the previous host, so references taken from `current` before this call dangle.
void HostCalls::install(std::unique_ptr<HostCalls> host) { Slot::installed = std::move(host); }

std::shared_ptr<HostClass> HostCalls::findClass(std::string_view name) {
    throw std::runtime_error(format("The host has no class {0}", name));
}

void HostCalls::callActivity(std::string_view method) { Log::info(format("Host activity: {0}", method)); }

}  // namespace engine
