#pragma once

namespace test {

/// Launches the bundle manager on the shipped package and runs frames until it is ready, so that
/// `ResourcesManager` and `SceneResourcesManager` serve the game's real content. Throws when the launch
/// fails. A second call does nothing.
void launchShippedContent();

}  // namespace test
