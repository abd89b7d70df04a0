#pragma once
// Which units a plan may gather and from which other plans: the tests that the size test of a plan
// (how many could it gather) and the fills of the computer's plan pass (which does it gather) share,
// so that the two never judge a unit apart.
#include <optional>
#include <utility>
#include <vector>

#include "engine/game.h"

namespace qz7::plan_rules {

// HQs, anti-air, artillery, rail guns, airships, air fleets and bombers, and cavalry in a campaign
// whose flag tuvo is set: a plan counts them apart from the units it fights with.
bool special_unit_type(const Game& game, int32_t unit_type);
// A land unit of the plan's country that is no special unit (garrisons included).
bool land_candidate(const Game& game, const PlanEvent& plan, const Ref<Unit>& a_unit);
// Engineers of the plan's country that are not building a fortification.
bool free_engineers(const PlanEvent& plan, const Ref<Unit>& a_unit);
// A ship of the plan's country of the kind; with the strength test above strength 5.
bool transport_ship(const PlanEvent& plan, const Ref<Unit>& a_unit, int32_t kind, bool strength_test);
// A battleship, cruiser, destroyer, carrier or submarine of the plan's country (only the kind
// unit_id names, when it names one) above strength 5, a carrier with an air group above 5 too.
bool fleet_ship(const PlanEvent& plan, const Ref<Unit>& a_unit, int32_t unit_id);
// Whether the plan may take a unit that the mark holds: every unit no plan holds; units of
// Offensive plans with steal 1 or 3, of Defensive plans with steal 2 or 3, but never of the defence
// of a capital that the enemy threatens by land; none of another kind.
bool steal_permitted(Game& game, const PlanEvent& plan, const Ref<PlanEvent>& mark);
// Whether the tile and the reference lie in one area of the connection map installed now.
bool same_land_area(const Game& game, const MapPosition& a, const MapPosition& b);
bool same_sea(const Game& game, const MapPosition& a, const MapPosition& b);

// Whether a unit comes to a goal by land over its own side's ground. The side's grounds are the areas
// of the map without enemy tiles (its own, its allies' and any not held by the enemy or the neutrals);
// those that lie nearest the goal by land, or a few steps farther, or a few steps from it in any case,
// face it. A unit on another ground would get there only by fighting across the enemy's land the whole
// way, as none of the side's armies would; a unit on no ground of the side (in a neutral's or the
// enemy's land) is not judged. The grounds are found on the first unit that needs them, by a flood
// from the goal over the land area of the connection map installed then, and kept for the object's life.
class OwnGroundReach {
  public:
    OwnGroundReach(const Game& game, const MapPosition& goal) : game_(game), goal_(goal) {}

    bool from(const MapPosition& position);

  private:
    const Game& game_;
    MapPosition goal_;
    std::optional<std::vector<int32_t>> facing_;
};
// The same sea, or one the plan's waypoints reach by a sea loop.
bool sea_link(Game& game, const PlanEvent& plan, const MapPosition& position, const MapPosition& goal);
// Whether the land unit at the position can board a transport for the goal, the units on the claimed
// tiles counted as gone; with the commando alternative a commando may also set out from a coast
// without port within 5 land steps.
bool boards(Game& game, const PlanEvent& plan, const MapPosition& position, const Unit& a_unit,
            const MapPosition& goal, const Ref<PositionList>& claimed, bool commando_alternative);

}  // namespace qz7::plan_rules
