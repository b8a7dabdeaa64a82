#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "support/app/process.h"

namespace test {

/// How the screen looks around a point.
struct Sight {
    engine::Vec2 point;
    std::vector<engine::Texture::Pixel> pixels;

    static Sight of(const engine::Texture& screen, engine::Vec2 point);
    bool resembles(const Sight& other) const;
};

using Taps = std::vector<Sight>;

/// Plays in this process, to learn where each tap goes and how the screen looks there just before it.
Taps rehearse(const std::function<void()>& play);

/// A display of its own (Xvfb), on which the real program is started and worked by mouse and keys (xdotool).
class VirtualDesktop {
public:
    /// This process's own screen takes the same size, for rehearsals.
    explicit VirtualDesktop(int width = 960, int height = 540);

    /// Starts `holdout` on `dataFolder`, filling the display, with the tests' seed.
    Process& start(const Process::Command& furtherOptions = {});
    static std::filesystem::path dataFolder();

    /// At a screen point.
    void click(engine::Vec2 point) const;
    void holdKey(const std::string& key, float seconds) const;

    engine::Texture screenshot() const;
    bool shows(const Sight& sight) const { return Sight::of(screenshot(), sight.point).resembles(sight); }
    /// Throws when it does not come to show.
    void await(const Sight& sight) const;
    /// Makes each tap once the screen looks as it did in the rehearsal, and clicks again where a click was not taken:
    /// the next tap's look, or else `then`'s, did not come. Throws when `then` does not come to show.
    void perform(const Taps& taps, const std::optional<Sight>& then = {}) const;

private:
    Process::Command onDisplay(const Process::Command& command) const;

    int width_, height_;
    Process server_;
    std::string display_;
    std::optional<Process> program_;
};

}  // namespace test
