// The computer reinforces its weak fronts: land units go to the threatened cities an enemy ground
// unit can reach until half the threat is met, then air fleets and anti-air units to the cities
// threatened from the air until the whole air threat is.
#include <optional>

#include "ai/common/shared_rules.h"
#include "ai/defence/defence_rules.h"
#include "ai/garrisons/protective_move.h"
#include "ai/regrouping/move_kernel.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/paths/land_distance_floor.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// Two passes run one after the other, first over the cities threatened by land, then over those
// threatened from the air. For each city the pass walks the same sorted list of defensive units,
// filters each candidate, finds it a tile nearer the city and hands the move to
// move_computer_unit. The city's defence is a local running sum: every move adds the unit's power
// divided by its remaining distance, and the walk stops once the sum reaches the target. Threat is
// read once per city, so moves made here do not alter the target.
const MoveVariant& land_front_move() {
    static const MoveVariant v = [] {
        MoveVariant m;
        m.action_key = "#PROTECT_WEAK_FRONTS=";
        m.step_label = "(1): ";
        m.attacks = AttacksAfterMove::series;
        m.plan_upkeep = PlanUpkeep::by_phase;
        m.morale_loss = MoraleLossArithmetic::loss_rounded_to_single;
        return m;
    }();
    return v;
}

// Shares the action key with the land move, so the step label is what tells the two apart. No
// attack series is asked for here; direct_move and unit_spent are set instead.
const MoveVariant& air_front_move() {
    static const MoveVariant v = [] {
        MoveVariant m;
        m.action_key = "#PROTECT_WEAK_FRONTS=";
        m.step_label = "(2): ";
        m.direct_move = true;
        m.plan_upkeep = PlanUpkeep::by_phase;
        m.unit_spent = UnitSpent::all_strikes;
        m.morale_loss = MoraleLossArithmetic::loss_rounded_to_single;
        return m;
    }();
    return v;
}

// Corps are left out: a city only they can reach is no weak front.
bool ground_enemy_can_reach(Game& g, const MapPosition& city, int32_t country_id) {
    // One kind in reach is enough, so the search ends at the first hit. Cavalry is passed over
    // while tuvo is set, as it is when reinforcements are picked.
    for (const int32_t kind :
         {Game::hq_id, Game::garrison_id, Game::army_id, Game::commando_id, Game::engineers_id,
          Game::paratroops_id, Game::cavalry_id, Game::tank_group_id, Game::partisans_id}) {
        if (kind == Game::cavalry_id && g.campaign->tuvo) continue;
        if (g.enemy_units_within_range_of_position(1, city, country_id, kind, 1.0f, true, true)) return true;
    }
    return false;
}

// Cheap tests on the unit come first and the path measurement late, since this runs for every
// listed unit of every city. The range tests on ids rely on the order of the id constants. The
// floor must have been built for this same city.
bool may_reinforce_by_land(Game& g, const Ref<LandUnit>& u, const MapPosition& p, const MapPosition& city,
                           const Ref<Tile>& tile, LandDistanceFloor& floor) {
    // A unit of strength 5 stays where it is; one of 6 may go.
    if (!u || u->action_points == 0 || u->strength <= 5) return false;
    if (u->id == Game::hq_id || (u->id >= Game::air_fleet_id && u->id <= Game::strategic_bombers_id))
        return false;
    if (u->id == Game::cavalry_id && g.campaign->tuvo) return false;
    if (u->id >= Game::anti_air_id && u->id <= Game::airships_id) return false;
    if (const auto* e = dynamic_cast<const Engineers*>(u.get()); e && e->fortification_start_date)
        return false;
    if (const auto* t = dynamic_cast<const Paratroops*>(u.get()); t && t->prepared) return false;
    if (!ai_unit_may_leave_plan(g, *u, p, PlanRatio::cancel, true)) return false;
    if (!ai_unit_may_leave_guarded_resource(g, *u, p, false)) return false;
    // Both tiles must carry the same connection value before a land distance between them is asked
    // for.
    if (g.land_connection_map->item(p) != g.land_connection_map->item(city)) return false;
    // More than five: six or more, which the floor often tells without measuring.
    if (!floor.at_least(p, 6.0f) && !(g.calculate_distance_between_land_positions(p, city, false, false) > 5.0f))
        return false;
    if (!fully_mobilized(g, tile->country_id) || !fully_mobilized(g, u->country_id)) return false;
    return ai_unit_may_enter_city(g, *u, tile);
}

// Differs from the land filter in three ways: only anti-air units and, with rebasing on, air
// fleets qualify; the plan is judged by PlanRatio::start; and the distance is always measured,
// with no floor to shorten the work.
bool may_reinforce_by_air(Game& g, const Ref<LandUnit>& u, const MapPosition& p, const MapPosition& city,
                          const Ref<Tile>& tile) {
    if (!u) return false;
    if (!((u->id == Game::air_fleet_id && g.campaign->rebasing) || u->id == Game::anti_air_id)) return false;
    if (u->action_points == 0 || u->strength <= 5) return false;
    if (!ai_unit_may_leave_plan(g, *u, p, PlanRatio::start, false)) return false;
    if (!ai_unit_may_leave_guarded_resource(g, *u, p, true)) return false;
    if (g.land_connection_map->item(p) != g.land_connection_map->item(city)) return false;
    if (!(g.calculate_distance_between_land_positions(p, city, true, false) > 5.0f)) return false;
    if (!fully_mobilized(g, tile->country_id) || !fully_mobilized(g, u->country_id)) return false;
    return ai_unit_may_enter_city(g, *u, tile);
}

// Whether the unit's starting tile and the city are one and the same, or the city is next door and
// taken.
bool no_room(Game& g, const MapPosition& p, const MapPosition& city) {
    // Occupancy matters only for a neighbouring city. One farther off that holds a unit still
    // passes, as the unit can draw closer without entering it.
    return p == city || (g.position_within_range_of_other_position(p, city, 1, 1) && g.has_unit(city));
}

// With a threat of 30 the target is 15. From a defence of 9, a unit of power 8 ending two hexes
// away adds 4 and makes 13, so the walk goes on; another of power 6 at two hexes adds 3, and 16
// ends it.
void reinforce_by_land(MainWindow& w, const MapPosition& city, PhaseProgress& progress) {
    Game& g = *w.game;
    const Ref<Tile> tile = g.tile_at(city);
    const Ref<Resource> r = g.resource_at(city);
    if (!ground_enemy_can_reach(g, city, tile->country_id)) return;
    const Ref<PositionList> units = g.sorted_defensive_land_unit_list;
    const float half_threat = g.tactical_land_threat_map->item(city) / 2.0f;
    float defence = g.tactical_land_defence_map->item(city);
    // Taken again after every move, which may change the tiles' control.
    std::optional<LandDistanceFloor> floor;
    for (int32_t i = 1; i <= units->count(); ++i) {
        // Checked before each unit, so a city already covered costs no search. Equality counts as
        // covered.
        if (half_threat <= defence) return;
        // The strength is read again on every round, because the moves in between may change it.
        // Without a resource on the tile nobody is sent.
        if (!r || r->strength <= 5) return;
        const MapPosition p = units->i_th(i);
        const Ref<LandUnit> u = g.unit_at(p).as<LandUnit>();
        if (!floor) floor.emplace(g, city, false, false);
        if (!may_reinforce_by_land(g, u, p, city, tile, *floor)) continue;
        progress.unit_taken_up();
        // Each unit's reach and destination search the map: the window stays live between them.
        w.turn_ui().process_pending_message();
        if (no_room(g, p, city)) continue;
        // The reach lists belong to the window and are shared by all units, so they must be
        // prepared for this one before its destination is chosen.
        prepare_land_reach_lists(w, u, p);
        const std::optional<MapPosition> e = closing_in_destination(w, p, city);
        if (!e) continue;
        const KernelMove m = move_computer_unit(w, land_front_move(), p, *e, city);
        floor.reset();
        leave_plan_after_move(g, *u, p, true);
        // Measured from where the move really ended, which need not be the tile that was asked
        // for.
        const float hexes = g.calculate_distance_between_positions(m.end, city);
        // A unit standing in the city settles the matter, and leaving here also keeps the division
        // below from having a zero divisor.
        if (hexes == 0.0f) return;
        defence += g.defensive_power_map->item(p) / hexes;
    }
}

// Aims at the full threat rather than half of it, and does not first ask whether an enemy can
// reach the city.
void reinforce_by_air(MainWindow& w, const MapPosition& city, PhaseProgress& progress) {
    Game& g = *w.game;
    const Ref<Tile> tile = g.tile_at(city);
    const Ref<Resource> r = g.resource_at(city);
    const Ref<PositionList> units = g.sorted_defensive_land_unit_list;
    const float threat = g.tactical_air_threat_map->item(city);
    float defence = g.tactical_air_defence_map->item(city);
    for (int32_t i = 1; i <= units->count(); ++i) {
        if (threat <= defence) return;
        if (!r || r->strength <= 5) return;
        const MapPosition p = units->i_th(i);
        const Ref<LandUnit> u = g.unit_at(p).as<LandUnit>();
        if (!may_reinforce_by_air(g, u, p, city, tile)) continue;
        progress.unit_taken_up();
        w.turn_ui().process_pending_message();
        // Only air fleets are held back by the sky; anti-air units go on. The unit has already
        // been counted as taken up.
        if (u->id == Game::air_fleet_id && g.sky_grounds_aircraft_at(p)) continue;
        w.unit_movement_list = g.calculate_unit_movement_range_list(u, p, make_ref<PositionList>());
        prepare_operate_list(w, *u, p);
        const std::optional<MapPosition> e = g.calculate_position_nearest_desired_destination_position(
            p, city, w.unit_movement_list, w.unit_operate_list, 8, 8, 5, true, false, true);
        if (!e || !reachable_this_turn(w, *e) || g.cancel_air_fleet_move(p, *e) ||
            g.cancel_anti_air_move(p, *e))
            continue;
        // The end tile must be strictly nearer than the start and strictly below sr: with an sr of
        // 4, ending at 3 passes and at 4 does not.
        const float near = g.calculate_distance_between_positions(*e, city);
        if (!(near < g.calculate_distance_between_positions(p, city)) || !(near < u->combat_target_info->sr))
            continue;
        move_computer_unit(w, air_front_move(), p, *e, city);
        leave_plan_after_move(g, *u, p, false);
        // Here the distance is that of the chosen tile, worked out before the move. Zero must
        // return before it is used as a divisor.
        if (near == 0.0f) return;
        defence += g.defensive_power_map->item(p) / near;
    }
}

}  // namespace

void MainWindow::animate_protection_of_weak_fronts() try {
    Game& g = *game;
    const std::string stage = localized_text("#THINKING=") + " " + localized_text("#PROTECT_WEAK_FRONTS=");
    {
        // The inner block ends this progress object before the air pass creates its own under the
        // same stage text.
        PhaseProgress progress(*this, stage);
        const Ref<PositionList> cities = g.sorted_threatened_city_by_land_list;
        for (int32_t i = 1; i <= cities->count(); ++i) reinforce_by_land(*this, cities->i_th(i), progress);
    }
    PhaseProgress progress(*this, stage);
    const Ref<PositionList> cities = g.sorted_threatened_city_by_air_list;
    for (int32_t i = 1; i <= cities->count(); ++i) reinforce_by_air(*this, cities->i_th(i), progress);
}
// The function body is a try block, so this macro has to supply its handler and must follow the
// closing brace directly.
QZ7_TURN_GUARD("animate_protection_of_weak_fronts")

}  // namespace qz7
