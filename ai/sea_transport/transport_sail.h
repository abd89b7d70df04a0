#pragma once
// The one sail of a loaded transport of the computer towards the tile chosen for it: its line, the
// move, a hidden enemy (and, for landing craft, an enemy capital ship in plain sight) met where it
// ends, and the landing craft's strikes from there. The callers book the plan marks and waypoints.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/records/small_records.h"

namespace qz7 {

class MainWindow;
class PlanEvent;
class Transport;
class Unit;

// "#TRANSPORT=" step, then under fog of war the transport's kind only; else its name (its kind when it
// has none) and the resource on the plan's goal.
std::string transport_line(MainWindow& w, const Transport& t, const PlanEvent& plan, const char* step);

// Sails `t` from `p` for `d` over the window's unit_movement_list; `code` is the range the playback
// retraces. The line is left out when both ends are watched tiles under fog of war. Landing craft also
// meet an adjacent enemy capital ship without fog, and without a meeting strike while strikes last.
// Answers where the transport stands; none when it was sunk.
std::optional<MapPosition> sail_transport(MainWindow& w, const MapPosition& p, const MapPosition& d,
                                          const Ref<Transport>& t, const PlanEvent& plan, int32_t code,
                                          const char* step, bool landing_craft);

// The weakest enemy in reach of `from`, struck while `u` has strikes, sought again once the one struck
// is gone. After a move the attacks are of the after-move kind and only enemies the unit may attack
// after moving count; else they are made where it lies. Does nothing unless `u`'s owner is fully
// mobilized.
void strike_while_strikes_last(MainWindow& w, const MapPosition& from, Unit& u, bool after_move);

}  // namespace qz7
