#pragma once

#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace engine {

/// The program's window, with the renderer that draws into it.
class Window {
public:
    struct Options {
        std::string title;
        int width = 1280, height = 720;
        bool offscreen = false;  ///< needs no display; for tests, benchmarks and screenshots
        /// Smooth edges and finer shadows even on a software rasteriser, where they are slow.
        bool alwaysFine = false;
    };

    /// Throws, with one line for the user, when there is no display or no OpenGL ES 3.0.
    explicit Window(const Options& options);
    ~Window();

    /// Tells the engine the size that the window has now. Call it after a resize.
    void updateScreenSize();
    /// Draws the scene and the interface as they stand, and shows them.
    void draw();
    /// Draws the same into a picture.
    Texture screenshot();
    /// Draw calls that the last drawing took.
    int drawCalls() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace engine
