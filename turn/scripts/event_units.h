#pragma once
// What the scripts that bring units share: the template a new unit starts from, the summary of its
// attack and defence values, and the free sea tile a ship is moved to.
#include <cstdint>
#include <optional>

#include "engine/game.h"

namespace qz7 {

// A copy of the template of the kind in the country's set (a major's own, else its side's minor set),
// owned by the country and commanded by its parent. A minor on no side has no set: a failure.
Ref<Unit> event_unit_template(Game& g, int32_t country_id, int32_t kind);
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
