#pragma once
// What the computer's ships share when they make for safety: the nearest safe port, whether it is
// worth the voyage, the tile of their range nearest it, the voyage itself with what it meets, and the
// ship spent at its end.
#include <cstdint>
#include <optional>

#include "engine/core/list.h"
#include "engine/core/ref.h"
#include "engine/records/small_records.h"

namespace qz7 {

class Game;
class MainWindow;
class Unit;

// The nearest port no enemy threatens, a free one in reach first; else any port of the side.
std::optional<MapPosition> safe_port_for(MainWindow& w, const Unit& ship, const MapPosition& position);

// A ship in the port, or one step from a port that another unit holds, stays.
bool worth_sailing(MainWindow& w, const MapPosition& position, const MapPosition& port);

// The tile of the window's unit_movement_list nearest the port, a safe one first; the operate list is
// emptied (ships never go by rail).
std::optional<MapPosition> tile_towards_port(MainWindow& w, const MapPosition& position,
                                             const MapPosition& port);

// The line "#PROTECTIVE_MOVEMENT=(step): ship -> port", shown when the player may see the move.
void draw_ship_line(MainWindow& w, int32_t step, const Unit& ship, const MapPosition& from,
                    const MapPosition& destination, const MapPosition& port);

// The ship on `from` sails over the window's unit_movement_list towards `to`. A hidden enemy beside
// the end of its way strikes first when it gains by it (a diving submarine never, nor against a
// destroyer; a carrier without aircraft never); else the ship of a fully mobilized owner strikes once.
// After a quiet voyage the warships of a fully mobilized owner attack while strikes and targets last.
// Answers where the way ended.
MapPosition sail_to_safety(MainWindow& w, const MapPosition& from, const MapPosition& to);

// The ship has done its turn: out of the plan that marks its old tile, no action points, no strikes;
// a carrier keeps what strikes it had left as intercepts.
void spend_ship(MainWindow& w, const Ref<Unit>& ship, const MapPosition& from);

}  // namespace qz7
