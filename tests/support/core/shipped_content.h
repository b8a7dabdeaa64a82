#pragma once

namespace test {

/// Makes the shipped set the installed one, unless there is one, so that a launch has nothing to copy.
void linkShippedSet();

/// Launches the bundle manager on the shipped package and runs frames until it is ready, so that
/// `ResourcesManager` and `SceneResourcesManager` serve the game's real content. Throws when the launch
/// fails. A second call does nothing.
void launchShippedContent();

/// The same, and then reads all the shipped tables into `GameConfig`, with no scene. Throws when that fails.
void loadShippedTables();

}  // namespace test
