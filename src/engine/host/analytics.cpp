/*
 * Provides the default analytics client, which turns each call into one line of the log through
 * `report`. Calls reach the client held in the device slot, and `install` puts another in its
 * place.
 */
#include "engine/host/analytics.h"

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/host/device_slot.h"

namespace engine {

using Slot = detail::DeviceSlot<Analytics>;

Analytics& Analytics::current() { return Slot::current(); }
void Analytics::install(std::unique_ptr<Analytics> client) { Slot::installed = std::move(client); }

void Analytics::start(std::string_view /*applicationKey*/, std::string_view channel) {
    // Stored before reporting, so the diagnostics of this very line name the new channel.
    channel_ = channel;
    report("start on channel", channel);
}

void Analytics::event(std::string_view name) { report("event", name); }
void Analytics::startLevel(std::string_view level) { report("level start", level); }
void Analytics::finishLevel(std::string_view level) { report("level finish", level); }

void Analytics::report(std::string_view kind, std::string_view name) const {
    // With diagnostics on, an event "jump" on channel "beta" logs: Analytics: event jump (channel
    // "beta", not sent).
    const std::string diagnostics = logEnabled_ ? format(" (channel \"{0}\", not sent)", channel_) : "";
    Log::info(format("Analytics: {0} {1}{2}", kind, name, diagnostics));
}

}  // namespace engine
