/*
 * Opens an SDL window with an OpenGL ES 3.0 context and paints frames into it. Parts brings up the
 * video subsystem, the surface and the painter in that order, and they go in reverse. The drawable
 * size stored by updateScreenSize is what later painting uses. Drawing and taking a screenshot
 * share one paint step; the first then presents the result and the second reads it back.
 */
#include "desktop/window.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "desktop/gl/frame_painter.h"
#include "engine/runtime/application.h"

namespace engine {

namespace {

constexpr int SamplesOnHardware = 4;
constexpr int LeastWidth = 320, LeastHeight = 180;

/// Holds SDL's video subsystem.
class Video {
public:
    explicit Video(bool offscreen) {
        // Override priority beats even a driver set in the environment, while the default priority
        // below gives way to one.
        if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // Without this folder Wayland cannot work, and its library would print a complaint of its own.
        if (!SDL_getenv("XDG_RUNTIME_DIR"))
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,kmsdrm", SDL_HINT_DEFAULT);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            throw std::runtime_error(std::string("there is no display: ") + SDL_GetError());
        }
        // With no display SDL falls back on a driver that shows nothing, which is of use only when asked for.
        const std::string_view driver = SDL_GetCurrentVideoDriver();
        const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        // A "dummy" driver is refused when no hint is set, or when the hint is a list such as
        // "x11,kmsdrm"; it passes when the hint is exactly "dummy".
        if ((driver == "offscreen" || driver == "dummy") && (!wanted || driver != wanted)) {
            // The destructor does not run after a throw from the constructor, so the subsystem is
            // released here.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw std::runtime_error("there is no display to open a window on");
        }
    }
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

/// A window, hidden at first, with its context.
struct Surface {
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window{nullptr, SDL_DestroyWindow};
    // Declared after the window, so that it is deleted before it.
    std::unique_ptr<void, void (*)(void*)> context{nullptr, SDL_GL_DeleteContext};

    /// Answers whether it worked.
    bool open(const Window::Options& options, int samples) {
        // On a second opening the old context must go before its window.
        context.reset();
        window.reset();
        // The attributes count only for windows and contexts created after them.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        for (auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN));
        if (window) context.reset(SDL_GL_CreateContext(window.get()));
        return context != nullptr;
    }
    void makeCurrent() const { SDL_GL_MakeCurrent(window.get(), context.get()); }
};

bool isSoftwareRasteriser() {
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // Without a current context the name is null, which is taken as empty.
    const std::string_view name = text ? text : "";
    return std::ranges::any_of(std::array{"llvmpipe", "softpipe", "Software"},
                               [&](const char* mark) { return name.find(mark) != std::string_view::npos; });
}

}  // namespace

struct Window::Parts {
    explicit Parts(const Options& options) : video(options.offscreen), offscreen(options.offscreen) {
        // Whether smooth edges are affordable is known only once there is a context.
        bool opened = surface.open(options, 0);
        const bool fine = opened && (options.alwaysFine || !isSoftwareRasteriser());
        // The sample count is fixed when a window is created, so smooth edges need a second
        // window. If that fails, a plain one is opened, yet the painter is still told to draw
        // finely.
        if (fine) opened = surface.open(options, SamplesOnHardware) || surface.open(options, 0);
        if (!opened) throw std::runtime_error(std::string("OpenGL ES 3.0 is not available: ") + SDL_GetError());
        painter.emplace(fine);
    }
    // The members are destroyed after this body, the painter first, so its context must be current
    // by then.
    ~Parts() { surface.makeCurrent(); }

    void paint() {
        surface.makeCurrent();
        drawCalls = painter->paint(width, height);
    }

    // The order of these members matters: the painter needs the surface's context, and the surface
    // needs the video subsystem.
    Video video;
    Surface surface;
    std::optional<gl::FramePainter> painter;
    bool offscreen;
    int width = 0, height = 0, drawCalls = 0;
};

Window::Window(const Options& options) : parts_(std::make_unique<Parts>(options)) {
    if (!options.offscreen) {
        SDL_Window* window = parts_->surface.window.get();
        // A window asked for at 200 wide gets 200 as its minimum, so that the limit does not
        // enlarge it.
        SDL_SetWindowMinimumSize(window, std::min(LeastWidth, options.width), std::min(LeastHeight, options.height));
        SDL_ShowWindow(window);
        // A swap then waits for the screen's refresh.
        SDL_GL_SetSwapInterval(1);
    }
    // Until this call the size is 0 by 0.
    updateScreenSize();
}

Window::~Window() = default;

void Window::updateScreenSize() {
    SDL_GL_GetDrawableSize(parts_->surface.window.get(), &parts_->width, &parts_->height);
    Application::setScreenSize(parts_->width, parts_->height);
}

void Window::draw() {
    parts_->paint();
    // Offscreen there is nothing to present, so this waits for the drawing to finish instead.
    parts_->offscreen ? glFinish() : SDL_GL_SwapWindow(parts_->surface.window.get());
}

Texture Window::screenshot() {
    // Painted anew, since the back buffer's contents are undefined after a swap.
    parts_->paint();
    const int width = parts_->width, height = parts_->height;
    Texture picture(width, height, {});
    const auto pixels = picture.edit();
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (int row = 0; row < height / 2; ++row) {
        // OpenGL reads the bottom row first, so the rows are mirrored: of 5 rows, 0 swaps with 4,
        // 1 with 3, and 2 stays.
        std::ranges::swap_ranges(pixels.subspan(row * width, width), pixels.subspan((height - 1 - row) * width, width));
    }
    // Blending can leave any alpha behind; the picture is to be opaque.
    for (Texture::Pixel& pixel : pixels) pixel.a = 255;
    return picture;
}

int Window::drawCalls() const { return parts_->drawCalls; }

}  // namespace engine
