#include "support/app/virtual_desktop.h"

#include <thread>

#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/base/text.h"
#include "engine/runtime/application.h"
#include "support/app/screenshots.h"
#include "support/folders.h"
#include "support/sandbox.h"
#include "support/ui_driver.h"

namespace test {

using namespace engine;

Sight Sight::of(const Texture& screen, Vec2 point) {
    constexpr int Reach = 12;
    Sight sight{point};
    for (int down = -Reach; down <= Reach; ++down) {
        for (int across = -Reach; across <= Reach; ++across) {
            const int x = std::clamp(toInt(point.x) + across, 0, screen.width() - 1);
            const int y = std::clamp(screen.height() - toInt(point.y) + down, 0, screen.height() - 1);
            sight.pixels.push_back(screen.pixels()[y * screen.width() + x]);
        }
    }
    return sight;
}

bool Sight::resembles(const Sight& other) const {
    constexpr int MeanDifference = 24;  // of the three colours together; the world moves behind some controls
    int difference = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const Texture::Pixel a = pixels[i], b = other.pixels[i];
        difference += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    return difference < MeanDifference * std::ssize(pixels);
}

Taps rehearse(const std::function<void()>& play) {
    Taps taps;
    Finger::witness = [&](Vec2 point) { taps.push_back(Sight::of(takeScreenshot(), point)); };
    play();
    Finger::witness = {};
    return taps;
}

VirtualDesktop::VirtualDesktop(int width, int height)
    : width_(width),
      height_(height),
      server_({"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-noreset", "-fbdir", Sandbox::folder(), "-screen", "0",
               format("{0}x{1}x24", width_, height_)}) {
    Application::setScreenSize(width, height);
    // It prints the number of the display it found free, once that is ready.
    const bool ready = eventually([&] {
        for (const std::string& line : split(server_.output(), '\n')) {
            if (parseInt(line)) display_ = ":" + line;
        }
        return !display_.empty();
    });
    if (!ready) throw std::runtime_error("Xvfb did not start: " + server_.output());
}

std::filesystem::path VirtualDesktop::dataFolder() { return Sandbox::folder() / "real"; }

Process::Command VirtualDesktop::onDisplay(const Process::Command& command) const {
    Process::Command whole{"env", "DISPLAY=" + display_, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"};
    whole.insert(whole.end(), command.begin(), command.end());
    return whole;
}

Process& VirtualDesktop::start(const Process::Command& furtherOptions) {
    Process::Command command{buildFolder() / "bin/holdout",     "--data-dir", dataFolder(), "--seed", "1", "--size",
                             format("{0}x{1}", width_, height_)};
    command.insert(command.end(), furtherOptions.begin(), furtherOptions.end());
    return program_.emplace(onDisplay(command));
}

void VirtualDesktop::click(Vec2 point) const {
    const std::string x = std::to_string(toInt(point.x)), y = std::to_string(height_ - toInt(point.y));
    Process::run(onDisplay({"xdotool", "mousemove", x, y, "sleep", "0.1", "click", "1"}));
}

void VirtualDesktop::holdKey(const std::string& key, float seconds) const {
    Process::run(onDisplay({"xdotool", "keydown", key, "sleep", format("{0}", seconds), "keyup", key}));
}

void VirtualDesktop::await(const Sight& sight) const {
    if (eventually([&] { return shows(sight); }, 120)) return;
    throw std::runtime_error(format("nothing came to tap at {0}, {1}; the program printed: {2}", sight.point.x,
                                    sight.point.y, program_ ? program_->output() : ""));
}

void VirtualDesktop::perform(const Taps& taps, const std::optional<Sight>& then) const {
    for (std::size_t i = 0; i < taps.size(); ++i) {
        const Sight& tap = taps[i];
        const Sight* next = i + 1 < taps.size() ? &taps[i + 1] : then ? &*then : nullptr;
        await(tap);
        // Where the next tap looks as this one did, as "tap to go on" does from line to line, the screen of before the
        // click would pass for it, and a loaded machine draws the next frame late: the next click would then come
        // before this one was taken, and count for it. So there this look has to go first.
        const bool alike = next && next->resembles(tap);
        // A panel is drawn once before it listens, and a slow machine may drop a click into that frame.
        for (int tries = 0; tries < 3 && shows(tap); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            click(tap.point);
            if (!next || eventually([&] { return alike ? !shows(tap) : shows(*next); }, alike ? 10 : 30)) break;
            if (alike && tries == 2) {
                throw std::runtime_error(format("a click at {0}, {1} was not taken", tap.point.x, tap.point.y));
            }
        }
    }
    if (then) await(*then);
}

Texture VirtualDesktop::screenshot() const {
    // The file ends with the pixels: blue, green, red and a spare byte each.
    const std::string file = readFile(Sandbox::folder() / "Xvfb_screen0").value();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&file.at(file.size() - width_ * height_ * 4));
    Texture screen(width_, height_, {});
    for (Texture::Pixel& pixel : screen.edit()) {
        pixel = {bytes[2], bytes[1], bytes[0], 255};
        bytes += 4;
    }
    return screen;
}

}  // namespace test
