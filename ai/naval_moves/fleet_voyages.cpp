/*
 * Stateless helpers that work on the game, submarine or list handed to them. The fog test only
 * answers a question; the two mode setters change the submarine's mode and its action points
 * together. The detour returns another tile to head for, while the waypoint step shortens the
 * caller's list in place.
 */
#include "ai/naval_moves/fleet_voyages.h"

#include "engine/game.h"

namespace qz7 {

bool fog_hides_surfaced_submarine(Game& g, const MapPosition& position) {
    const Options& o = *g.options;
    if (!o.fog_of_war) return false;
    const int32_t zone = g.campaign->weather_map->item(position);
    if (!o.weather || zone == 0) return true;
    // List positions count from 1, so zone 0 must be ruled out before this lookup.
    const Weather& w = *g.campaign->weather_zone_list->i_th(zone);
    return w.secondary != 0 && w.sea != 0;
}

void surface_submarine(Sub& submarine) {
    const int32_t ap = submarine.combat_target_info->ap;
    submarine.set_mode(0);
    // With a type value of 6, supply 6 gives 6 points, supply 3 gives 5 and supply 0 gives 3; a
    // type of 1 keeps its point, since either cut would leave 0.
    if (submarine.supply > 5 || ap == 1)
        submarine.set_action_points(ap);
    else if (submarine.supply > 0)
        submarine.set_action_points(ap - 1);
    else
        submarine.set_action_points(ap / 2);
}

void dive_submarine(Sub& submarine) {
    submarine.set_mode(1);
    // Integer division on the current points: 5 become 4, and 1 stays 1.
    submarine.set_action_points(2 * submarine.action_points / 3 + 1);
}

MapPosition loop_detour(Game& g, const MapPosition& target, int32_t country_id) {
    if (!g.has_unit(target) || !g.is_loop_position(target, country_id) ||
        !g.adjacent_loop(target, country_id, true))
        return target;
    return g.adjacent_loop_position(target, country_id, true).value_or(target);
}

void advance_waypoint(Game& g, List<MapPosition>& waypoints, const MapPosition& reference, int32_t country_id,
                      std::optional<int32_t> length, int32_t turns_passed) {
    if (waypoints.count() <= 1) return;
    if (length && *length != 0 && turns_passed < *length - 1) return;
    const MapPosition next = waypoints.i_th(2);
    const bool reached =
        next == reference ||
        (g.position_within_range_of_other_position(next, reference, 3, Game::naval_type_id) &&
         g.is_loop_position(next, country_id) && g.is_loop_position(reference, country_id));
    if (reached) waypoints.remove_i_th(2);
}

}  // namespace qz7
