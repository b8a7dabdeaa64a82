#pragma once

#include <functional>
#include <string>

#include "engine/base/math.h"

namespace engine {

/// The running program and what its host tells it.
struct Application {
    /// Where things are kept; none ends with a slash. The host sets them before anything else runs.
    struct Folders {
        std::string data;     ///< private and lasting: saves, logs, installed bundles
        std::string cache;    ///< may be emptied between runs
        std::string package;  ///< read-only: what the program was shipped with
    };
    static const Folders& folders();
    static void setFolders(Folders folders);

    static std::string identifier();
    static std::string version();

    /// In pixels. Screen points start bottom left. 1280×720 until the host says otherwise.
    static Vec2 screenSize();
    static void setScreenSize(int width, int height);

    /// Frames a second that the host should aim at; -1 leaves it to the host.
    static int targetFrameRate();
    static void setTargetFrameRate(int rate);
    /// Whether the host should keep the screen from going to sleep.
    static bool keepsScreenAwake();
    static void keepScreenAwake(bool awake);

    /// Shows a web page in the browser. Anything but an http or https address is refused with a warning.
    static bool openUrl(const std::string& url);
    /// The host's way to do that; without one nothing opens.
    static void setUrlOpener(std::function<void(const std::string&)> opener);

    /// Asks the host to end the program after this frame.
    static void quit();
    static bool wantsToQuit();
    /// `shutDown` is under way.
    static bool isQuitting();

    /// The host's notices, passed on to every live component.
    static void notifyPaused(bool paused);
    static void notifyFocused(bool focused);
    static void notifyMemoryLow();
};

}  // namespace engine
