#pragma once
// What the player gets to see of the computer's turn. With fog of war on, the computer's side keeps
// in ai_fog_of_war_map what the player's side sees of each tile: 1 nothing, 3 the tile up close.
#include "engine/records/small_records.h"

namespace qz7 {

class Game;

// An action of the computer at the position is shown (its text, the recentring, the highlight and
// the pauses) when fog of war is off or the player's side sees the tile up close.
bool computer_action_shown(const Game& game, const MapPosition& position);
// A move of the computer stays out of sight only when fog of war is on and the player's side sees
// neither its start nor its end.
bool computer_move_hidden(const Game& game, const MapPosition& from, const MapPosition& to);

}  // namespace qz7
