#pragma once

namespace qz7::smoke {

// The driver's step of the player's first game screen. A run of checks hands the game back there when
// it is done; the driver starts the next run the options ask for, and ends the turn after the last.
inline constexpr int kPlayersScreenStep = 4;

}  // namespace qz7::smoke
