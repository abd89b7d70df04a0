// The computer's weak land units in danger: each is brought back to strength where it stands when it
// can be, else pulled back towards a city.
#include <optional>

#include "ai/defence/defence_rules.h"
#include "ai/regrouping/move_kernel.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/game/unit_index.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// Walks the held tiles and, for each unit found both weak and in danger, decides between
// restrengthening on the spot and a move towards a city. protect_weak_unit reads strength and
// possible reinforcement once and passes them through all the tests, so every decision rests on
// the same figures. fall_back_city does the restrengthening itself and then returns no position,
// which tells the caller to stop. Otherwise the reach lists are prepared, a tile on the way is
// chosen, and the plan is left after the move.
const MoveVariant& pull_back_move() {
    static const MoveVariant v = [] {
        MoveVariant m;
        m.action_key = "#PROTECTIVE_MOVEMENT=";
        m.step_label = "(4): ";
        m.attacks = AttacksAfterMove::series;
        m.any_mobilized_kind_attacks_after_contact = true;
        m.plan_upkeep = PlanUpkeep::by_phase;
        m.morale_loss = MoraleLossArithmetic::loss_rounded_to_single;
        return m;
    }();
    return v;
}

// The id comparisons depend on the order of the constants: the kinds from anti-air to airships and
// from air fleet to strategic bombers are shut out as blocks.
bool considered_kind(Game& g, const Unit& u) {
    if (u.id == Game::hq_id) return false;
    if (u.id == Game::cavalry_id) return !g.campaign->tuvo;
    if (u.id >= Game::anti_air_id && u.id <= Game::airships_id) return false;
    return u.id < Game::air_fleet_id || u.id > Game::strategic_bombers_id;
}

// Up to 3 is weak whatever the plan; 4 and 5 are weak unless the unit is on a garrison plan.
// Beyond that, chance decides: with m at 10, a draw of 3 sets the limit at 7, a draw of 4 at 6.
// The number is drawn only when the earlier tests fail and s is at most 7, so reordering them
// changes the sequence of random numbers.
bool is_weak(Game& g, int32_t s, int32_t m, const Ref<PlanEvent>& plan) {
    if (s <= 3) return true;
    if (s <= 5 && (!plan || plan->id != Game::garrison_plan_id)) return true;
    return s <= 7 && s <= m - g.random_integer(3, 5);
}

bool enemy_adjacent(Game& g, const MapPosition& p, const Unit& u) {
    return g.adjacent_units(1, p, 1, 1, u.country_id, true, true, true) ||
           g.adjacent_units(1, p, 1, 2, u.country_id, true, true, true);
}

bool in_danger(Game& g, const MapPosition& p, const Unit& u, int32_t s, int32_t m,
               const Ref<PlanEvent>& plan) {
    if (exceeds(g.tactical_land_threat_map->item(p), 2.0f, g.tactical_land_defence_map->item(p))) return true;
    if (exceeds(g.tactical_air_threat_map->item(p), 2.0f, g.tactical_air_defence_map->item(p))) return true;
    // A unit that cannot be reinforced, or would reach no more than 5, is in danger even without a
    // threat on the map: 3 with 2 to gain qualifies, 3 with 3 does not.
    if (m == 0 || s + m <= 5) return true;
    return plan && s <= 5 && plan->id == Game::offensive_plan_id && enemy_adjacent(g, p, u);
}

// A builder or a prepared jumper in danger drops its work and keeps one action to get away.
void drop_work(Unit& u) {
    bool dropped = false;
    if (auto* e = dynamic_cast<Engineers*>(&u); e && e->fortification_start_date) {
        e->set_fortification_start_date(std::nullopt);
        dropped = true;
    }
    if (auto* t = dynamic_cast<Paratroops*>(&u); t && t->prepared) {
        t->set_prepared(false);
        dropped = true;
    }
    if (!dropped) return;
    // Both values are set outright, whatever was left before. Units that had no work to drop keep
    // theirs.
    u.set_action_points(1);
    u.set_strikes(1);
}

// Whether the city lies next door, among the friendly towns of the kinds.
bool next_door(Game& g, const MapPosition& p, const std::optional<MapPosition>& city,
               std::initializer_list<int32_t> kinds) {
    for (const int32_t t : kinds)
        if (g.adjacent_resource_type_position(p, 1, t, 0, false) == city) return true;
    return false;
}

// Where the unit falls back to; none when it is brought back to strength where it stands instead.
std::optional<MapPosition> fall_back_city(MainWindow& w, const MapPosition& p, const Unit& u, int32_t s,
                                          int32_t m, const Ref<PlanEvent>& plan) {
    Game& g = *w.game;
    const bool full = g.country(u.country_id)->mobilization == Game::full_mobilization;
    // Restrengthening needs both the campaign's switch and points to gain; without them each
    // branch below can only give a place to go.
    const bool reinforce = g.campaign->reinforcement && m != 0;
    // No plan becomes -1, so that the comparisons with plan ids below need no null test.
    const int32_t kind = plan ? plan->id : -1;
    const bool adjacent = s <= 5 && kind == Game::offensive_plan_id && enemy_adjacent(g, p, u);
    if (adjacent && (g.adjacent_resource_type(p, 1, Game::village_id, 0, false) ||
                     g.adjacent_resource_type(p, 1, Game::city_id, 0, false) ||
                     g.adjacent_resource_type(p, 1, Game::fortress_id, 0, false))) {
        // With an enemy beside it and a friendly town next door, the unit looks for a city that is
        // not threatened. If that city is itself a neighbouring village or city, it is
        // restrengthened instead of moved.
        const std::optional<MapPosition> d =
            g.calculate_nearest_non_threatened_city_position(p, true, full, false);
        if (reinforce && next_door(g, p, d, {Game::village_id, Game::city_id})) {
            w.animate_restrengthening_of_unit(p);
            return std::nullopt;
        }
        return d;
    }
    const bool holds =
        kind == Game::offensive_plan_id || kind == Game::defensive_plan_id || kind == Game::garrison_plan_id;
    // A weak unit with a plan to hold to stays at its post, except an attacker with an enemy
    // beside it, which goes on to the search for a city.
    if (holds && s <= 5 && reinforce && (kind != Game::offensive_plan_id || !enemy_adjacent(g, p, u))) {
        w.animate_restrengthening_of_unit(p);
        return std::nullopt;
    }
    const std::optional<MapPosition> d = g.calculate_nearest_city_position(p, true, false, full, false);
    // Capitals count as next door here, unlike in the branch above.
    if (reinforce && next_door(g, p, d, {Game::village_id, Game::city_id, Game::capital_id})) {
        w.animate_restrengthening_of_unit(p);
        return std::nullopt;
    }
    return d;
}

void protect_weak_unit(MainWindow& w, const MapPosition& p, PhaseProgress& progress) {
    Game& g = *w.game;
    const Ref<Resource> r = g.resource_at(p);
    // Units on a village, or on any resource with a higher id, are left alone; lower ids do not
    // shelter them from this pass.
    if (r && r->id >= Game::village_id) return;
    const Ref<LandUnit> u = g.unit_at(p).as<LandUnit>();
    if (!u || !g.friendly_unit(u) || u->action_points == 0 || !considered_kind(g, *u)) return;
    const Ref<PlanEvent> plan = g.campaign->plan_map->item(p);
    const int32_t s = u->strength;
    const int32_t m = g.calculate_max_reinforcement_points(p);
    if (!is_weak(g, s, m, plan) || !in_danger(g, p, *u, s, m, plan)) return;
    progress.unit_taken_up();
    // Comes before the choice of a destination, so the work is given up even if the unit then
    // stays where it is.
    drop_work(*u);

    const std::optional<MapPosition> d = fall_back_city(w, p, *u, s, m, plan);
    // Ends the matter when the unit was restrengthened, no city was found, it already stands
    // there, or the city is adjacent and occupied.
    if (!d || *d == p || (g.position_within_range_of_other_position(p, *d, 1, 1) && g.has_unit(*d))) return;
    prepare_land_reach_lists(w, u, p);
    const std::optional<MapPosition> t = g.calculate_position_nearest_desired_destination_position(
        p, *d, w.unit_movement_list, w.unit_operate_list, 0, 10, 5, true, true, true);
    if (!t || !reachable_this_turn(w, *t)) return;
    move_computer_unit(w, pull_back_move(), p, *t, *d);
    // The unit is reached through the reference held since before the move, as p is only the tile
    // it set out from.
    leave_plan_after_move(g, *u, p, false);
}

}  // namespace

void MainWindow::animate_protective_movement_of_land_units() try {
    Game& g = *game;
    PhaseProgress progress(*this, localized_text("#THINKING=") + " " + localized_text("#PROTECT_LAND="));
    // Only a tile with a unit of the side to move is looked at: the held tiles as the walk meets them.
    walk_held_tiles(g, [&](const MapPosition& p) { protect_weak_unit(*this, p, progress); });
}
QZ7_TURN_GUARD("animate_protective_movement_of_land_units")

}  // namespace qz7
