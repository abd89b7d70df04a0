/*
 * Answers three questions the path searches ask of the units on the map: whether a step pays the
 * adjacency cost, whether a friendly unit holds a cell, and whether a position taken up gets an
 * edge in the record.
 */
#include "engine/paths/path_search.h"

#include "engine/game.h"

namespace qz7 {

bool adjacency_cost_applies(Game& game, const Ref<Unit>& a_unit, const MapPosition& next) {
    // The unit is read without a test, so callers must rule out a null one first.
    if (game.country(a_unit->country_id)->mobilization != Game::full_mobilization) return false;
    const int32_t kind = a_unit->type_id;
    const bool friendly = game.friendly_unit(a_unit);
    if (!game.adjacent_units(2, next, kind, kind, a_unit->country_id, friendly, friendly, true)) return false;
    return !(game.options->fog_of_war && game.adjacent_hidden_unit(next, kind, 1));
}

bool held_by_friendly_unit(Game& game, const MapPosition& next) {
    const Ref<Unit> there = game.unit_at(next);
    return there && game.friendly_unit(there);
}

bool path_edge_recorded(Game& game, bool avoid_friendly_units, const MapPosition& start,
                        const MapPosition& current, const MapPosition& predecessor) {
    if (!avoid_friendly_units) return true;
    const Ref<Unit> here = game.unit_at(current);
    const Ref<Unit> before = game.unit_at(predecessor);
    // Both ends must pass, and start is exempt at either end since the moving unit may itself
    // stand there.
    return (current == start || !here || game.enemy_unit(here)) &&
           (predecessor == start || !before || game.enemy_unit(before));
}

}  // namespace qz7
