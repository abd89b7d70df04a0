#pragma once
// Steps the computer's ships share on their voyages: the submarine's mode for the move, the way round
// a taken loop tile, and the waypoint reached.
#include <cstdint>
#include <optional>

#include "engine/records/small_records.h"

namespace qz7 {

class Game;
class Sub;
template <class T>
class List;

// Under fog of war a submarine on a tile outside every zone, or of a zone with both rough weather and
// a rough sea, or in a game without weather, sails surfaced: the enemy cannot see it anyway.
bool fog_hides_surfaced_submarine(Game& g, const MapPosition& position);

// Mode 0 with the type's action points, fewer when short of supply (never fewer than 1 for a type of 1).
void surface_submarine(Sub& submarine);
// Mode 1 with two thirds of the action points it has, plus one.
void dive_submarine(Sub& submarine);

// A taken loop tile with a free loop neighbour gives way to that neighbour.
MapPosition loop_detour(Game& g, const MapPosition& target, int32_t country_id);

// The next waypoint (the list's second position) is dropped once reached: it is the reference tile, or
// both lie on the country's sea loops within three sea steps. With a length, only from the plan's turn
// length - 1 on (a length of 0 always).
void advance_waypoint(Game& g, List<MapPosition>& waypoints, const MapPosition& reference, int32_t country_id,
                      std::optional<int32_t> length, int32_t turns_passed);

}  // namespace qz7
