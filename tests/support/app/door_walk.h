#pragma once

#include "support/app/playtest.h"

namespace test {

/// Sets the player 3 m before the door of the map's row `id` (on the map he is on), walks at it until its button
/// shows, taps it, walks in and back out, and wants it shut until the tap, open after it and still open behind him.
void expectOpenedByItsButtonAndLeftOpen(Playtest& game, int id);

}  // namespace test
