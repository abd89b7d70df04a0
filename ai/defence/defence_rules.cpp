// The rules the computer's defensive moves share.
#include "ai/defence/defence_rules.h"

#include "ai/garrisons/protective_move.h"
#include "ai/regrouping/move_kernel.h"
#include "app/main_window.h"
#include "engine/core/shortcuts.h"
#include "engine/game.h"

namespace qz7 {

// Both lists belong to the window and hold one unit at a time, so this has to run again for each
// unit before its destination is sought.
void prepare_land_reach_lists(MainWindow& w, const Ref<LandUnit>& u, const MapPosition& position) {
    Game& g = *w.game;
    w.unit_movement_list = g.calculate_unit_movement_range_list(u, position, make_ref<PositionList>());
    // The list is emptied first, so a unit that may not go by rail does not inherit the tiles of
    // the one before.
    w.unit_operate_list = make_ref<PositionList>();
    if (may_operate_by_land(w, *u, position)) w.unit_operate_list = g.calculate_unit_operate_list(position);
}

namespace {

// Whether a tile of the window's reach lists lies within `hexes` of the town.
bool reach_comes_within(MainWindow& w, const MapPosition& town, float hexes) {
    Game& g = *w.game;
    // Movement edges are judged by the tile they lead to; the first tile near enough ends the
    // search.
    for (const Ref<MapEdge>& e : *w.unit_movement_list)
        if (g.calculate_distance_between_positions(e->node2, town) <= hexes) return true;
    for (const MapPosition& q : *w.unit_operate_list)
        if (g.calculate_distance_between_positions(q, town) <= hexes) return true;
    return false;
}

}  // namespace

// The window's reach lists must already be filled for the unit on this position. An empty answer
// means that the unit should stay.
std::optional<MapPosition> closing_in_destination(MainWindow& w, const MapPosition& position,
                                                  const MapPosition& town) {
    Game& g = *w.game;
    // The search answers only a tile within five hexes of the town (its two limits below), and its
    // answer is taken only when it lies in the reach lists: a reach with no tile that near is refused
    // without searching.
    if (shortcuts_on() && !reach_comes_within(w, town, 5.0f)) return std::nullopt;
    const std::optional<MapPosition> d = g.calculate_position_nearest_desired_destination_position(
        position, town, w.unit_movement_list, w.unit_operate_list, 5, 5, 5, false, false, true);
    if (!d || !reachable_this_turn(w, *d)) return std::nullopt;
    // Both comparisons are strict and by land. From 7 away a tile at 4 is taken and one at 5
    // refused; from 4 away another tile at 4 is refused, since the unit would gain nothing.
    const float near = g.calculate_distance_between_land_positions(*d, town, true, false);
    if (!(near < g.calculate_distance_between_land_positions(position, town, true, false) && near < 5.0f))
        return std::nullopt;
    return d;
}

// With k of 1.5 and a defence of 4 the bar is 6: a threat of 6 answers false, one of 6.5 true.
bool exceeds(float threat, float k, float defence) {
    const volatile float bar = k * defence;
    return threat > bar;
}

bool counts_for_plan_strength(Game& g, const Unit& u) {
    if (u.id == Game::hq_id || (u.id == Game::cavalry_id && g.campaign->tuvo)) return false;
    // This test and the next lean on the order of the unit ids: every id between the two named
    // ends is left out, so a new kind placed inside a range is left out too.
    if (u.id >= Game::anti_air_id && u.id <= Game::airships_id) return false;
    return u.id < Game::air_fleet_id || u.id > Game::strategic_bombers_id;
}

void leave_plan_after_move(Game& g, const Unit& u, const MapPosition& from, bool shrink) {
    // The mark is still found on the old tile after the move, and the unit itself is read only for
    // its kind, so it need not stand anywhere any more.
    const Ref<PlanEvent> plan = g.campaign->plan_map->item(from);
    if (!plan) return;
    // Only these two kinds of plan shrink; the entry on the tile is removed whatever the plan's
    // kind.
    if (shrink && counts_for_plan_strength(g, u) &&
        (plan->id == Game::offensive_plan_id || plan->id == Game::defensive_plan_id))
        plan->want_one_fewer();
    g.remove_entry_from_plan(from);
}

bool ai_unit_may_leave_plan(Game& g, const Unit& u, const MapPosition& position, PlanRatio ratio,
                            bool adjacency) {
    const Ref<PlanEvent> plan = g.campaign->plan_map->item(position);
    if (!plan) return true;
    if (plan->id != Game::offensive_plan_id) return false;
    // Without a threat there is nothing to divide by, so the ratio is not tested and only the
    // adjacency rule can hold the unit.
    if (plan->tactical_threat != 0.0f) {
        // The unit's share is the land defence of its tile and half the air defence. With a plan
        // defence of 30, a threat of 10 and a tile of 8 by land and 4 by air, 20 remains and the
        // ratio is 2. A bar of 1.5 lets the unit go, one of 2 does not.
        const float own =
            g.tactical_land_defence_map->item(position) + g.tactical_air_defence_map->item(position) / 2.0f;
        const volatile float without = (plan->tactical_defence - own) / plan->tactical_threat;
        const float bar = ratio == PlanRatio::cancel ? plan->cancel_ratio : plan->start_ratio;
        if (!(bar < without)) return false;
    }
    return !adjacency || !g.adjacent_units(1, position, 1, 1, u.country_id, true, true, true);
}

bool ai_unit_may_leave_guarded_resource(Game& g, const Unit& u, const MapPosition& position,
                                        bool fortification_exempt) {
    const Ref<Resource> r = g.resource_at(position);
    // Resource ids up to the mine never hold a unit; the higher ones do while an enemy can come.
    if (!r || r->id <= Game::mine_id) return true;
    if (fortification_exempt && r->id == Game::fortification_id) return true;
    // Each kind is asked for separately, with airships only under the `tuvo` flag. Partisans are
    // asked for after the loop.
    for (int32_t kind = Game::hq_id; kind <= Game::tank_group_id; ++kind) {
        if (kind == Game::airships_id && !g.campaign->tuvo) continue;
        if (g.enemy_units_within_range_of_position(1, position, u.country_id, kind, 1.0f, true, false))
            return false;
    }
    return !g.enemy_units_within_range_of_position(1, position, u.country_id, Game::partisans_id, 1.0f, true,
                                                   false);
}

bool ai_unit_may_enter_city(Game& g, const Unit& u, const Ref<Tile>& city) {
    // All three countries are dereferenced unchecked, so the tile must have a valid owner and a
    // valid controller.
    const Country& owner = *g.country(city->country_id);
    const Country& holder = *g.country(city->control_id);
    const Country& own = *g.country(u.country_id);
    if (owner.cooperative && owner.cooperative_flag == 0 && own.cooperative) return true;
    // An unoccupied city is open to the unit; the tests after this one concern occupied cities
    // alone.
    if (!g.occupied_tile(city)) return true;
    if (holder.cooperative && holder.cooperative_flag == 0 && own.cooperative) return true;
    return city->control_id == u.control_id;
}

}  // namespace qz7
