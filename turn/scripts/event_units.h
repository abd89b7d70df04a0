#pragma once
// What the scripts that bring units share: the summary of a new unit's attack and defence values and
// the free sea tile a ship is moved to. A new unit starts from engine/purchasing/unit_templates.h.
#include <cstdint>
#include <optional>

#include "engine/game.h"

namespace qz7 {

// The offence and defence summary values of a new unit from its attack and defence values.
void set_offence_and_defence_summary(const Game& g, Unit& u);
// The first tile within five steps by sea, in the fill's order, with no unit and no resource of the
// other side.
std::optional<MapPosition> free_sea_position_near(Game& g, const MapPosition& at);
// The position of the candidates nearest to from, strictly under the limit and not among the excluded;
// the first of equal ones.
std::optional<MapPosition> nearest_position_of(Game& g, const MapPosition& from, const List<MapPosition>& candidates,
                                               float limit, const List<MapPosition>* excluded);

}  // namespace qz7
