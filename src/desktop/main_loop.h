#pragma once

namespace engine {

class Window;

/// Runs and draws frames at the application's target rate, sleeping in between, until it wants to quit.
void runMainLoop(Window& window);

}  // namespace engine
