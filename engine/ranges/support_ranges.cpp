// Anti-air units and artillery that cover a position: by country, by the enemy side, and the tiles
// an anti-air unit covers. A unit never covers the tile it stands on.
#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "engine/core/numeric.h"
#include "engine/core/query_counters.h"
#include "engine/game.h"
#include "engine/game/unit_index.h"
#include "engine/ranges/range_walk.h"
#include "engine/records/exact_class.h"
#include "engine/ranges/step_edge_fill.h"

namespace qz7 {

namespace {

// Answers which units cover a tile by putting the occupied tiles one at a time through a single
// test, covers. One walk stops at the first unit that passes, the other gathers the position of
// each that does. The enemy queries add a layer on top: enemy_cover picks the countries that count
// and calls the per-country query back for each, stopping at the first hit. The range list works
// the other way round, flooding outward from one unit by step cost, so it measures in steps where
// covers uses rounded distance.
enum class Support { anti_air, artillery };

// A unit qualifies by owner or by controller: matching either nation_id or controller_id is
// enough. A caller interested in just one of them must therefore pass an id for the other that no
// unit carries, or units of that other country slip in.
bool covers(Game& game, Support kind, const MapPosition& pos, const MapPosition& target, int32_t nation_id,
            int32_t controller_id, int32_t partner_id, bool ready_only) {
    // Occupancy has to be settled before the cell is read, as the tests below dereference the unit
    // without a null check.
    if (pos == target || !game.has_unit(pos)) return false;
    const Ref<Unit>& u = game.unit_cell_at(pos);
    // The unit's own fields first: most units on the map are of another country, and the test of the
    // artillery's class is the dearest.
    if (u->country_id != nation_id && u->control_id != controller_id) return false;
    if (kind == Support::anti_air) {
        if (u->id != Game::anti_air_id) return false;
    } else {
        // Yields null for a unit of another class, so the null test must stay first in the
        // condition below, ahead of the reads of id and mode.
        const auto* gun = exact_class<Artillery>(*u);
        if (gun == nullptr || gun->id == Game::rail_gun_id || gun->mode != Game::covering_artillery_mode)
            return false;
    }
    // The country looked up is the unit's controller, not its owner. A controller that is not
    // cooperative lends cover to partner_id only when it is that partner itself.
    if (!game.country(u->control_id)->cooperative && u->control_id != partner_id) return false;
    if (u->strength < 5) return false;
    // Without ready_only, a unit that has spent its turn still counts. With it, anti-air needs
    // action points left, and artillery needs both action points and strikes.
    if (ready_only && u->action_points <= 0) return false;
    if (ready_only && kind == Support::artillery && u->strikes <= 0) return false;
    // The distance is rounded before it is compared, so a fraction can fall either way: with a
    // strike range of 2, a distance of 2.4 becomes 2 and is covered, while 2.5 becomes 3 and is
    // not.
    return round_half_away(game.calculate_distance_between_positions(pos, target)) <= game.strike_range_of(u);
}

// Only an occupied tile covers: the scans walk the units on the map, in the order of a scan of it.
bool any_covering(Game& game, Support kind, const MapPosition& target, int32_t nation_id, int32_t controller_id,
                  int32_t partner_id, bool ready_only) {
    for (const MapPosition& p : game.prepared_unit_index().units(game)) {
        if (covers(game, kind, p, target, nation_id, controller_id, partner_id, ready_only)) return true;
    }
    return false;
}

Ref<PositionList> covering_list(Game& game, Support kind, const MapPosition& target, int32_t nation_id,
                                int32_t controller_id, int32_t partner_id, bool ready_only) {
    auto result = make_ref<PositionList>();
    result->compare_objects();
    // No early exit here, unlike any_covering: each covering unit is wanted, and the list keeps
    // the order of the walk. It comes back empty, not null, when nothing covers.
    for (const MapPosition& p : game.prepared_unit_index().units(game)) {
        if (covers(game, kind, p, target, nation_id, controller_id, partner_id, ready_only)) result->extend(p);
    }
    return result;
}

// Enemy majors at war with the country cover with the units they control; an enemy minor covers only
// what it owns, with its own units.
template <class Scan>
bool enemy_cover(Game& game, const MapPosition& target, int32_t nation_id, Scan&& scan) {
    // An occupied target belongs to its occupant's country, whoever holds the tile; the tile's own
    // country decides only when it is empty. This choice matters to the minors' loop alone.
    const int32_t owner = game.has_unit(target) ? game.unit_at(target)->country_id : game.tile_at(target)->country_id;
    // The enemy side follows from whose turn it is, not from nation_id, which serves only in the
    // war test for majors.
    const int32_t enemy = game.campaign->axis_turn ? Game::allied_alignment : Game::axis_alignment;
    for (int32_t i = Game::first_major_country_id; i <= Game::last_major_country_id; ++i) {
        if (game.alignment_of(i) == enemy &&
            (game.at_full_belligerence(nation_id, i) || game.valid_minor_belligerence(nation_id, i)) &&
            scan(0, i))
            return true;
    }
    for (int32_t i = Game::first_minor_country_id; i <= Game::last_minor_country_id; ++i) {
        // At most one minor gets through, the target's owner, and no war test applies to it. The 0
        // fills the controller's place, as it fills the nation's place for majors above.
        if (game.alignment_of(i) == enemy && i == owner && scan(i, 0)) return true;
    }
    return false;
}

}  // namespace

bool Game::anti_air_within_range_of_position(const MapPosition& target, int32_t nation_id, int32_t controller_id,
                                             int32_t partner_id, bool ready_only) try {
    QZ7_COUNT_QUERY("anti_air_within_range_of_position");
    return any_covering(*this, Support::anti_air, target, nation_id, controller_id, partner_id, ready_only);
} QZ7_ENGINE_GUARD("anti_air_within_range_of_position")

Ref<PositionList> Game::anti_air_position_within_range_of_position(const MapPosition& target, int32_t nation_id,
                                                                   int32_t controller_id, int32_t partner_id,
                                                                   bool ready_only) try {
    QZ7_COUNT_QUERY("anti_air_position_within_range_of_position");
    return covering_list(*this, Support::anti_air, target, nation_id, controller_id, partner_id, ready_only);
} QZ7_ENGINE_GUARD("anti_air_position_within_range_of_position")

bool Game::enemy_anti_air_within_range_of_position(const MapPosition& target, int32_t nation_id, int32_t partner_id,
                                                   bool ready_only) try {
    QZ7_COUNT_QUERY("enemy_anti_air_within_range_of_position");
    return enemy_cover(*this, target, nation_id, [&](int32_t nation, int32_t controller) {
        return anti_air_within_range_of_position(target, nation, controller, partner_id, ready_only);
    });
} QZ7_ENGINE_GUARD("enemy_anti_air_within_range_of_position")

bool Game::artillery_within_range_of_position(const MapPosition& target, int32_t nation_id, int32_t controller_id,
                                              int32_t partner_id, bool ready_only) try {
    return any_covering(*this, Support::artillery, target, nation_id, controller_id, partner_id, ready_only);
} QZ7_ENGINE_GUARD("artillery_within_range_of_position")

Ref<PositionList> Game::artillery_position_within_range_of_position(const MapPosition& target, int32_t nation_id,
                                                                    int32_t controller_id, int32_t partner_id,
                                                                    bool ready_only) try {
    return covering_list(*this, Support::artillery, target, nation_id, controller_id, partner_id, ready_only);
} QZ7_ENGINE_GUARD("artillery_position_within_range_of_position")

bool Game::enemy_artillery_within_range_of_position(const MapPosition& target, int32_t nation_id,
                                                    int32_t partner_id, bool ready_only) try {
    return enemy_cover(*this, target, nation_id, [&](int32_t nation, int32_t controller) {
        return artillery_within_range_of_position(target, nation, controller, partner_id, ready_only);
    });
} QZ7_ENGINE_GUARD("enemy_artillery_within_range_of_position")

Ref<List<Ref<MapEdge>>> Game::calculate_anti_air_range_list(const MapPosition& start) try {
    QZ7_COUNT_QUERY("calculate_anti_air_range_list");
    const Ref<Unit> u = unit_at(start);
    // Without a unit there is no range to fill; an empty list would pass for a grounded unit.
    if (!u) throw RuntimeFailure("no unit at the start of the range");
    // Each step costs 1 whatever the terrain, so the fill is bounded by the number of steps from
    // the start and the unit's strike range.
    return step_edge_fill(start, map_width, map_height,
                          [&](const MapPosition& current, const MapPosition& next, const Ref<IntegerMap>& costs,
                              const Ref<IntegerMap>& visited) {
                              return queueable_anti_air_range_tile(u, 1, start, current, next, costs, visited);
                          });
} QZ7_ENGINE_GUARD("calculate_anti_air_range_list")

bool Game::queueable_anti_air_range_tile(const Ref<Unit>& a_unit, int32_t step_cost, const MapPosition&,
                                         const MapPosition& current, const MapPosition& next,
                                         const Ref<IntegerMap>& costs, const Ref<IntegerMap>& visited) try {
    // The cost of entering next by way of current. With a strike range of 3, a current tile at
    // cost 2 gives 3 and next may be queued; one at cost 3 gives 4 and the fill goes no further
    // there.
    const int32_t reached = costs->item(current) + step_cost;
    bool r = reached <= strike_range_of(a_unit);
    // A tile already visited is queued again only for a strictly lower cost. Accepting an equal
    // one would let neighbours at the same cost keep queueing the same tiles. The stored cost of
    // next is consulted only once it has been visited.
    if (visited->item(next) != 0) r = r && reached < costs->item(next);
    return r;
} QZ7_ENGINE_GUARD("queueable_anti_air_range_tile")

}  // namespace qz7
