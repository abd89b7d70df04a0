#pragma once
// How a plan gathers units: one phase walks the side's units nearest an origin first and takes each
// that passes the phase's tests until the plan holds what it wants. The first fill of a new plan
// and the refills of every plan pass are tables of such phases (plan_activation.cpp,
// plan_refills.cpp); the garrisons take the units standing on their goals instead.
#include <optional>

#include "engine/game.h"

namespace qz7::plan_fills {

// Which units a phase takes.
enum class Joiner {
    regular,          // land units of the plan's country, neither special nor garrisons
    engineers,        // the country's engineers not building a fortification
    transport_ships,  // the country's ships of ship_kind, above strength 5 with the strength test
    fleet_ships,      // the country's warships of fleet_unit_id (16 to 20 for 0), above strength 5
};

// Which marked units a phase may take from another plan: none, those the plan's steal code opens,
// or every one but those of another Fortify plan.
enum class Marks { unmarked, steal_permission, all_but_fortify };

// How the phase links a candidate to its reference: by land (in its land area and, unless the unit
// must board for a goal, over the side's own ground), by sea or a sea loop of the plan's waypoints,
// or by sea alone.
enum class Link { land, sea_or_loop, sea };

struct Phase {
    MapPosition origin{};
    Joiner joiner = Joiner::regular;
    int32_t ship_kind = 0;
    bool strength_test = false;
    int32_t fleet_unit_id = 0;
    Marks marks = Marks::unmarked;
    // The fill ends when the plan's size (with regular_stop, its size less its special units) reaches
    // the target: the chosen size of a new plan, or else the plan's initial_size as it stands.
    std::optional<int32_t> chosen_size = std::nullopt;
    bool regular_stop = false;
    int32_t special_count = 0;
    Link link = Link::land;
    MapPosition link_to{};
    // Land units must be able to board for this goal; the tiles the phase takes count as gone for
    // the searches of the later candidates.
    std::optional<MapPosition> boarding_goal = std::nullopt;
    bool commando_alternative = false;
    // Each ship taken is given its own copy of the plan's goals as its waypoints.
    bool write_waypoints = false;
};

// The special units the plan holds, on the map and on the sea loops.
int32_t special_count(Game& game, const Ref<PlanEvent>& plan);
// The phase for the plan, which must be in force.
void fill(Game& game, const Ref<PlanEvent>& plan, const Phase& phase);
// Every unit of the side to move standing on one of the plan's goals joins it, unless a plan of a
// kind that keeps its units (Garrison, Fortify, the build-ups but Fleet, the sea operations) holds
// it; the loser wants one unit fewer unless the unit is a special one.
void fill_garrison(Game& game, const Ref<PlanEvent>& plan);
// A refilled plan still short of what it wants is given up.
void remove_if_short(Game& game, const Ref<PlanEvent>& plan);

}  // namespace qz7::plan_fills
