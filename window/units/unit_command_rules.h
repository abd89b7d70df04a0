#pragma once
// Rules that the unit commands and the context menu's availability share: where a land unit can go aboard a transport, which commanders a
// headquarters can still be given, and what each costs. Plain queries on the game: nothing changes.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/values.h"

namespace qz7 {

class Game;
class Unit;
class HqStruct;

// The sea at the position is frozen (only with the weather option on).
bool iced(Game& g, const MapPosition& p);

// The template set a unit's transports are copied from: a major's own, else its side's minors' set;
// none for a minor of neither side.
std::optional<int32_t> transport_template_set(Game& g, const Unit& unit);

// Where the land unit at `from` would go aboard a new transport (amphibious: an amphibious one): the
// first admissible tile at a friendly port of strength 5 or more beside it, the port tile itself first
// when it is free; a commando without such a port goes amphibious from the first free water tile beside
// it. With skip_iced, ports in an iced sea zone are passed over. None when there is no such tile.
std::optional<MapPosition> embarkation_position(Game& g, const MapPosition& from, const Unit& unit, bool amphibious,
                                                bool skip_iced = false);

// The commanders a headquarters' country can still appoint: its list in order, without those whose name
// a headquarters of the country already bears.
std::vector<Ref<HqStruct>> sack_candidates(Game& g, const Unit& hq);

// What appointing the commander costs: a twentieth of the country's headquarters cost per rating point,
// rounded to the nearest MPP.
int32_t commander_price(Game& g, const Unit& hq, const HqStruct& commander);

// The action points a unit of its kind has at the start of a turn with its present supply.
int32_t full_action_points(const Unit& unit);

// The MPP a disbanded unit gives back to its owner.
int32_t disband_refund(const Unit& unit);

}  // namespace qz7
