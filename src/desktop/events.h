#pragma once

#include <string>

namespace engine {

class Window;

/// Tells the engine what happened to the window since the last call: the mouse as a finger, touches, the
/// keyboard's two axes, typed text, size, focus, and the wish to quit.
void pumpEvents(Window& window);

/// Hands an address to the desktop's browser. No shell sees it.
void openInBrowser(const std::string& url);

}  // namespace engine
