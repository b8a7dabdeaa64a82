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

/// A display of its own (Xvfb), on which the real program is started and worked by mouse and keys (xdotool).
class VirtualDesktop {
public:
    static constexpr int Width = 960, Height = 540;

    VirtualDesktop();

    /// Starts `holdout` on `dataFolder`, filling the display, with the tests' seed.
    Process& start();
    static std::filesystem::path dataFolder();

    /// At a screen point.
    void click(engine::Vec2 point) const;
    void holdKey(const std::string& key, float seconds) const;

    engine::Texture screenshot() const;
    bool shows(const Sight& sight) const { return Sight::of(screenshot(), sight.point).resembles(sight); }

private:
    Process::Command onDisplay(const Process::Command& command) const;

    Process server_;
    std::string display_;
    std::optional<Process> program_;
};

}  // namespace test
