#pragma once

#include <string>

#include "support/app/playtest.h"

namespace game {
class DoorControl;
}

namespace test {

/// Sets the player 3 m before the door of the map's row `id` (on the map he is on), walks at it until its button
/// shows, taps it, walks in and back out, and wants it shut until the tap, open after it and still open behind him.
void expectOpenedByItsButtonAndLeftOpen(Playtest& game, int id);

/// Takes the player to the map of the row `id` and sets him 3 m before its door, outside; answers the door.
engine::Ref<game::DoorControl> standBefore(Playtest& game, int id);

/// As `standBefore`, then sets him `from` m along the door's forward from its middle (negative: outside), where he
/// opens it by its use, so that its leaves swing away from him; answers the door.
engine::Ref<game::DoorControl> openFrom(Playtest& game, int id, float from);

/// Whether the door of the map's row `id` has him in its reach, its button on the screen.
bool buttonShows(int id);

/// Opens the door from before it, so that its leaves swing in, and sets the player `along` m in (0.55 at the least),
/// in the corner between the wall and the open leaf `leafName`. Answers where he stands, in the door's own space, for
/// messages.
std::string walkIntoTheCornerBehindItsLeaf(Playtest& game, const game::DoorControl& door, int id, float along,
                                           const char* leafName = "hinge_left");

}  // namespace test
