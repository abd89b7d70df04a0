// Where a unit of the side to move goes this turn on its way to a destination it may not reach: the
// farthest safe tile of its path that uses its action points up (or lies at the destination), else
// the safe tile of its movement range nearest the destination, and an operational move instead when
// that brings it nearer still and far enough from the ordinary answer to be worth it.
#include <memory>

#include "engine/core/error_log.h"
#include "engine/core/query_counters.h"
#include "engine/core/shortcuts.h"
#include "engine/game.h"
#include "engine/game/unit_map_guard.h"
#include "engine/paths/land_distance_floor.h"
#include "engine/paths/sea_distance.h"
#include "engine/positions/destination_safety.h"

namespace qz7 {

namespace {

using MoveEdges = List<Ref<MapEdge>>;

// Serves both as the distance of nothing found and as the opening bound; comparisons are strict,
// so a tile 1000 or more away is never chosen.
constexpr float kFarAway = 1000.0f;

// Which distance ranks the tiles: hex for air units, land for other land units, naval for the
// rest.
enum class Measure { hex, land, naval };

// Holds references to the caller's unit and destination, so it must not outlive the call that
// builds it.
struct DestinationSearch {
    Game& g;
    const Ref<Unit>& unit;
    const MapPosition& destination;
    bool neutral_destination;
    Measure own;
    // Mutable because naval(), which is const, builds it on first use; after that one flood serves
    // every tile asked about.
    mutable std::unique_ptr<SeaDistancesTo> to_destination{};

    float hex(const MapPosition& q) const { return g.calculate_distance_between_positions(q, destination); }
    float land(const MapPosition& q) const {
        return g.calculate_distance_between_land_positions(q, destination, true, neutral_destination);
    }
    float measured(const MapPosition& q) const {
        switch (own) {
            case Measure::hex:
                return hex(q);
            case Measure::land:
                return land(q);
            case Measure::naval:
                return naval(q);
        }
        // Reached only by a value outside the three enumerators; it then counts as too far to be
        // chosen.
        return kFarAway;
    }
    // calculate_distance_between_naval_positions(q, destination); with the shortcuts on, the steps of
    // the tiles the backward flood from the destination reaches are taken from that one flood.
    float naval(const MapPosition& q) const {
        // Tiles in another sea than the destination go straight to the ordinary query, so they
        // never cause the flood to be built.
        if (!shortcuts_on() || g.naval_connection_map->item(q) != g.naval_connection_map->item(destination))
            return g.calculate_distance_between_naval_positions(q, destination);
        if (!to_destination) to_destination = std::make_unique<SeaDistancesTo>(g, destination);
        if (const std::optional<int32_t> steps = to_destination->steps_from(q)) return static_cast<float>(*steps);
        return g.calculate_distance_between_naval_positions(q, destination);
    }
    // Measured from the destination, not from the start: a limit of 3 keeps a tile 3 away from the
    // destination and drops one 4 away. Zero means no limit.
    bool within(const MapPosition& q, int32_t limit) const {
        return limit == 0 || hex(q) <= static_cast<float>(limit);
    }
};

bool is_land_unit(const Unit& u) { return dynamic_cast<const LandUnit*>(&u) != nullptr; }

}  // namespace

std::optional<MapPosition> Game::calculate_position_nearest_desired_destination_position(
    const MapPosition& start, const MapPosition& destination, const Ref<MoveEdges>& movement_list,
    const Ref<PositionList>& operate_list, int32_t max_distance, int32_t max_operate_distance,
    int32_t operate_separation, bool avoid_threats, bool accept_farther, bool require_air_supply) try {
    QZ7_COUNT_QUERY("calculate_position_nearest_desired_destination_position");
    // The destination's unit and the moving unit are read before the lift below; afterwards the
    // start would appear empty, and with it the destination if the two are the same tile.
    const Ref<Tile> dest_tile = tile_at(destination);
    const Ref<Unit> dest_unit = unit_at(destination);
    const Ref<Unit> u = unit_at(start);
    if (!u) throw RuntimeFailure("no unit stands on the start of the search");
    // The unit stands aside for the whole search, so that its own tile counts as free and it does not
    // block its own way; it is back on its tile however the search ends.
    UnitMapGuard lifted(*this);
    lifted.lift(start);

    DestinationSafety safety(*this, u, require_air_supply);
    const bool land_unit = is_land_unit(*u);
    const bool air = flying_group(safety.group());
    const bool fog = options->fog_of_war;
    // With a friend on the destination, a land or naval path that fails its check is kept and not
    // searched again, so the walk along it can still find a stop short of the goal.
    const bool friend_on_destination = dest_unit && friendly_unit(dest_unit);
    const DestinationSearch search{*this, u, destination, dest_tile->control_id == neutral_country_id,
                                   air ? Measure::hex : land_unit ? Measure::land : Measure::naval};

    Ref<MoveEdges> path;
    // Across different regions no path is sought; it stays null and the movement range decides.
    if (land_unit && land_connection_map->item(start) == land_connection_map->item(destination)) {
        if (air) {
            path = calculate_generic_path_list(start, destination);
            if (!valid_generic_path_list(u, start, destination, path, fog, true)) path = Ref<MoveEdges>();
        } else {
            const bool neutral = search.neutral_destination;
            path = calculate_land_path_list(start, destination, u, true, true, true, true, false, neutral);
            if (!valid_land_path_list(u, start, destination, path, fog, true) && !friend_on_destination) {
                // The second attempt differs from the first in a single flag. If this path fails
                // its check too, it is dropped.
                path = calculate_land_path_list(start, destination, u, true, true, true, true, true, neutral);
                if (!valid_land_path_list(u, start, destination, path, fog, true)) path = Ref<MoveEdges>();
            }
        }
    } else if (!land_unit && naval_connection_map->item(start) == naval_connection_map->item(destination)) {
        // The same two attempts as on land, here with the last flag changed.
        path = calculate_naval_path_list(start, destination, u, false, true, false, false, false);
        if (!valid_naval_path_list(u, start, destination, path, fog, true) && !friend_on_destination) {
            path = calculate_naval_path_list(start, destination, u, false, true, false, false, true);
            if (!valid_naval_path_list(u, start, destination, path, fog, true)) path = Ref<MoveEdges>();
        }
    }

    std::optional<MapPosition> best_pos;
    float best = kFarAway;
    // The land distances no nearer than the best so far are left unmeasured.
    std::optional<LandDistanceFloor> floor;
    const auto no_nearer = [&](const MapPosition& q, float limit) {
        // Until a bound below 1000 exists there is nothing to beat, so the floor is not built and
        // every tile is measured.
        if (!(limit < kFarAway)) return false;
        if (!floor) floor.emplace(*this, destination, true, search.neutral_destination);
        return floor->at_least(q, limit);
    };
    if (path) {
        const Ref<PositionList> covered =
            calculate_shortest_unit_movement_path_restricted_by_action_points(u, start, destination, path, fog, true);
        const float action_points = static_cast<float>(u->action_points);
        // Lists count from 1. Walking from the far end means the first tile that passes every test
        // is the farthest one, and the loop stops there.
        for (int32_t i = covered->count(); i >= 1; --i) {
            const MapPosition q = covered->i_th(i);
            if (!search.within(q, max_distance)) continue;
            const float weight = return_edge_list_weight(path, q);
            // With 6 action points, a tile reached at weight 5 is passed over and one at weight 6
            // is kept; the destination and tiles within 1 of it are exempt, as stopping there
            // early loses nothing.
            if (weight != action_points && q != destination && search.hex(q) > 1.0f) continue;
            if (!open_stop(q)) continue;
            const Ref<Tile> t = tile_at(q);
            // A path may cross tiles of a type the unit cannot end on, so the type is checked for
            // the stop itself.
            if (t->type_id != land_and_water_tile_type_id && t->type_id != u->type_id) continue;
            if (air && !friendly_tile(t)) continue;
            if (!safety.fit_for_move(q, avoid_threats)) continue;
            best_pos = q;
            best = weight;
            break;
        }
    }

    float op_best = kFarAway;
    if (!best_pos || !operate_list->is_empty()) {
        // Unless a farther tile is acceptable, candidates must be strictly nearer than the start.
        // A path weight stored above is a cost and not a distance, so it is replaced here before
        // anything is compared with it.
        const float d0 = accept_farther ? kFarAway : search.measured(start);
        best = d0;
        op_best = d0;
    }

    if (!best_pos) {
        // Walked backwards with a strict comparison, so the later entry wins a tie: of distances
        // 4, 3, 3 in list order, the third is kept.
        for (int32_t i = movement_list->count(); i >= 1; --i) {
            const MapPosition q = movement_list->i_th(i)->node2;
            if (!search.within(q, max_distance) || !open_stop(q)) continue;
            if (search.own == Measure::land && no_nearer(q, best)) continue;
            const float d = search.measured(q);
            // Safety is asked only of a tile that would improve on the best, and an unsafe one
            // leaves the bound as it was.
            if (!(d < best) || !safety.fit_for_move(q, avoid_threats)) continue;
            best = d;
            best_pos = q;
        }
    }

    std::optional<MapPosition> op_pos;
    if (land_unit && !operate_list->is_empty()) {
        for (const MapPosition& q : *operate_list) {
            if (!search.within(q, max_operate_distance)) continue;
            // Air units, and every unit under quick_logic, are ranked by hex distance here, which
            // also bypasses the land distance floor.
            const bool by_land = !(air || quick_logic);
            if (by_land && no_nearer(q, op_best)) continue;
            const float d = by_land ? search.land(q) : search.hex(q);
            if (!(d < op_best)) continue;
            // A tile the unit can reach by ordinary movement is not worth an operational move,
            // unless the ordinary search found no answer at all.
            if (best_pos && edge_list_has_map_position(movement_list, q)) continue;
            if (!safety.fit_for_operate(q, avoid_threats)) continue;
            op_best = d;
            op_pos = q;
        }
    }

    lifted.restore();
    // Being nearer is not enough when an ordinary answer exists: with a separation of 3, an
    // operational tile 2 away from that answer loses to it, while one 5 away wins. A separation of
    // 0 leaves the decision to distance.
    if (op_pos && op_best < best &&
        (!best_pos || operate_separation == 0 ||
         !position_within_range_of_other_position(*best_pos, *op_pos, operate_separation, 1)))
        return op_pos;
    // The start can win the search because it counted as free. Staying put is reported like
    // finding nothing, so a returned position always means a move.
    if (!best_pos || *best_pos == start) return std::nullopt;
    return best_pos;
} QZ7_ENGINE_GUARD("calculate_position_nearest_desired_destination_position")

}  // namespace qz7
