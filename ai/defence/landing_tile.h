#pragma once
// Making room ashore for a transport whose land neighbours are all taken: one friendly unit beside it
// steps aside to its nearest bump tile. The ships' protective moves and the sea lift's landings both
// ask for it; they differ in the attack after a meeting with a hidden enemy and in how the unit that
// stepped aside is booked.
#include <optional>

#include "engine/core/list.h"
#include "engine/core/ref.h"
#include "engine/records/small_records.h"

namespace qz7 {

class MainWindow;

struct LandingTileRules {
    // After a meeting the hidden enemy did not exploit, the one attack is made by any kind but a
    // headquarters of a fully mobilized owner; off: only by a unit that makes follow-up attacks.
    bool any_mobilized_kind_but_hq_attacks_after_contact = true;
    // A hidden carrier without aircraft left does not strike first.
    bool carrier_without_aircraft_holds_fire = true;
    // The unit is spent (no action points, no strikes but a gun's) and leaves the plan that marks its
    // old tile; off: it keeps its action points and strikes, the mark goes with it to where it stands
    // and the plan's entry at the old tile is removed.
    bool spend_unit = true;

    // The form of the ships' protective moves.
    static LandingTileRules protective() { return {}; }
    // The form of a sea lift's landing.
    static LandingTileRules sea_landing() { return {false, false, false}; }
};

// Moves aside the first unit, in neighbour order, on a land tile beside the transport's position that
// belongs to the side to move, has a fully mobilized owner and action points, and finds a bump tile;
// a flyer that may not fly now (no rebasing, foul weather) is passed over. The move is a quiet one:
// no line, no headquarters' attachment; a flyer neither meets a hidden enemy nor attacks. Answers the
// tile the unit left, none when no unit moved.
std::optional<MapPosition> free_ai_landing_tile(MainWindow& w, const MapPosition& transport_position,
                                                const LandingTileRules& rules);

// The same quiet move for the unit on a chosen landing tile, whoever it is, when it finds a bump tile
// over its range worked out with `scratch`. Answers whether it moved.
bool move_unit_off_landing_tile(MainWindow& w, const MapPosition& tile, const Ref<List<MapPosition>>& scratch,
                                const LandingTileRules& rules);

}  // namespace qz7
