#pragma once
// What the compiler derives instead of letting authors write it: step directions between neighbour
// cells (for the edge bits of rivers, roads and rails) and who controls a tile or unit at the start.
#include <cstdint>
#include <optional>

#include "engine/core/values.h"

namespace qz7::campaign {

// Compass directions and the edge bit each one sets: bit d of `edge_id` links towards direction d.
enum Direction : int32_t { kNorth, kNorthEast, kEast, kSouthEast, kSouth, kSouthWest, kWest, kNorthWest };

// The neighbour of p in direction d (odd columns lie half a row lower than even ones; E and W are two
// columns away).
MapPosition neighbour(const MapPosition& p, Direction d);

// The direction from a to its neighbour b, or nothing when b is not one of a's eight neighbours.
std::optional<Direction> direction_between(const MapPosition& a, const MapPosition& b);

constexpr Direction opposite(Direction d) { return static_cast<Direction>((d + 4) % 8); }

// The coastline drawn inside a cell (bits 0 to 15 of its tile's `edge_id`) that closes the land steps
// out of it toward the `closed` sides and keeps those toward the `open` sides (bit d of each: compass
// direction d); sides in neither face water, where the land steps do not matter. On a coast cell
// (`coast`) the coastline also keeps every step of ships into it and of units taking to its water. The
// fewest bits that do it, or nothing when no coastline can.
std::optional<int32_t> coastline_closing(uint8_t closed, uint8_t open, bool coast);

// The political facts the control rules read from a country.
struct CountryFacts {
    int32_t id = 0;
    int32_t parent_id = 0;
    int32_t alignment = 0;      // 0 neutral, 1 Axis, 2 Allied
    int32_t mobilization = 0;   // percent; 100 = at war
};

// The control of a tile owned by the country: the sea is nobody's (0); a country at war controls its
// own tiles, a minor at war through its major; everything else is held by neutral control (9).
int32_t tile_control_id(const CountryFacts& owner);

// The control of a unit of the country: a minor at war serves its major; any other unit its own country.
int32_t unit_control_id(const CountryFacts& owner);

}  // namespace qz7::campaign
