// The computer pulls its special units out of danger in four sweeps of the map: weak or threatened
// headquarters and air units towards a safe city, exposed special units to the safest tile of their
// range, special units within the enemy's reach towards a safe city, and horsemen beside enemy troops
// a step aside.
#include <optional>

#include "ai/common/shared_rules.h"
#include "ai/defence/defence_rules.h"
#include "ai/garrisons/protective_move.h"
#include "ai/regrouping/move_kernel.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/game/unit_index.h"
#include "engine/game/unit_map_guard.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// Each sweep walks the held tiles and puts a unit through tests of kind, plan, danger and town
// before it may move. The first and third sweeps then go through head_for_safe_city, the other two
// through step_aside, and both routes end in make_special_move, which moves the unit and then sees
// to its plan. The window's movement and operate lists are shared by all of this and refilled for
// each unit, so they hold good only for the unit in hand. The enum's values appear as the step
// number in the text.
enum class Sweep { weak_or_threatened = 1, exposed = 2, within_reach = 3, horsemen = 4 };

MoveVariant special_move(Game& g, const Unit& u, Sweep sweep) {
    MoveVariant m;
    m.action_key = "#PROTECTIVE_MOVEMENT=";
    m.step_label = "(" + std::to_string(static_cast<int>(sweep)) + "): ";
    m.direct_move = is_air_kind(g, u);
    // The two sweeps left out here go through step_aside, which writes its own line to the screen.
    m.announced = !(sweep == Sweep::exposed || sweep == Sweep::horsemen);
    m.attacks = AttacksAfterMove::none;
    m.plan_upkeep = PlanUpkeep::by_phase;
    m.morale_loss = MoraleLossArithmetic::loss_rounded_to_single;
    return m;
}

bool is_special(Game& g, const Unit& u) {
    if (u.id == Game::hq_id) return true;
    // With tuvo set, cavalry counts as a special unit; without it, the horsemen sweep takes it
    // instead, so it never falls under both.
    if (u.id == Game::cavalry_id) return g.campaign->tuvo;
    return (u.id >= Game::anti_air_id && u.id <= Game::airships_id) ||
           (u.id >= Game::air_fleet_id && u.id <= Game::strategic_bombers_id);
}

bool threatened(Game& g, const MapPosition& p) {
    return exceeds(g.tactical_land_threat_map->item(p), 1.5f, g.tactical_land_defence_map->item(p)) ||
           exceeds(g.tactical_air_threat_map->item(p), 1.5f, g.tactical_air_defence_map->item(p));
}

bool enemy_beside(Game& g, const MapPosition& p, const Unit& u) {
    return g.adjacent_units(1, p, 1, 1, u.country_id, true, true, true) ||
           g.adjacent_units(1, p, 1, 2, u.country_id, true, true, true);
}

bool within_enemy_reach(Game& g, const MapPosition& p, const Unit& u) {
    for (int32_t kind = Game::garrison_id; kind <= Game::tank_group_id; ++kind) {
        // Airships are passed over unless tuvo is set. Partisans are asked about after the loop,
        // in a call of their own.
        if (kind == Game::airships_id && !g.campaign->tuvo) continue;
        if (g.enemy_units_within_range_of_position(1, p, u.country_id, kind, 1.0f, true, false)) return true;
    }
    return g.enemy_units_within_range_of_position(1, p, u.country_id, Game::partisans_id, 1.0f, true, false);
}

bool safe_tile(Game& g, const MapPosition& n, const Unit& u) {
    // A neighbour found here rules the tile out before the dearer range searches are made.
    if (g.adjacent_units(1, n, 1, 2, 0, true, false, false)) return false;
    for (const int32_t kind :
         {Game::garrison_id, Game::corps_id, Game::army_id, Game::commando_id, Game::engineers_id,
          Game::paratroops_id, Game::cavalry_id, Game::tank_group_id, Game::partisans_id}) {
        if (kind == Game::cavalry_id && g.campaign->tuvo) continue;
        if (g.enemy_units_within_range_of_position(1, n, u.country_id, kind, 1.0f, true, true)) return false;
    }
    return true;
}

bool quiet_tile(Game& g, const MapPosition& n, const Unit& u) {
    // Only direct neighbours count, so a tile the enemy could still march to is good enough for
    // horsemen.
    return !g.adjacent_units(1, n, 1, 1, u.country_id, true, true, true);
}

bool unit_test(Game& g, Sweep sweep, const MapPosition& p, const LandUnit& u) {
    const int32_t s = u.strength;
    switch (sweep) {
        case Sweep::weak_or_threatened: {
            // Air units are considered only while the campaign allows rebasing; a headquarters is
            // considered regardless.
            const bool flies = is_air_kind(g, u) && g.campaign->rebasing;
            if (u.id != Game::hq_id && !flies) return false;
            // Strength 7 or less on a threatened tile is reason enough to go. Without a threat, 6
            // stays, and 5 or less goes only if reinforcement cannot lift it above 5: 3 with 2
            // points makes 5 and goes, 5 with 1 point makes 6 and stays, and with no points at all
            // it goes.
            if (s <= 7 && threatened(g, p)) return true;
            if (s > 5) return false;
            const int32_t m = g.calculate_max_reinforcement_points(p);
            return m == 0 || s + m <= 5;
        }
        case Sweep::exposed:
        case Sweep::within_reach:
            return is_special(g, u);
        case Sweep::horsemen:
            return u.id == Game::cavalry_id && !g.campaign->tuvo;
    }
    return false;
}

bool danger_test(Game& g, Sweep sweep, const MapPosition& p, const LandUnit& u) {
    switch (sweep) {
        case Sweep::weak_or_threatened:
            // The danger was already weighed in unit_test, where weakness alone can also be the
            // reason to leave.
            return true;
        case Sweep::exposed:
            return enemy_beside(g, p, u) || within_enemy_reach(g, p, u);
        case Sweep::within_reach:
            return within_enemy_reach(g, p, u);
        case Sweep::horsemen:
            return g.adjacent_units(1, p, 1, 1, u.country_id, true, true, true);
    }
    return false;
}

// A special unit leaves a town only for another friendly unit at hand to take it over.
bool may_leave_town(MainWindow& w, const MapPosition& p) {
    const Ref<Resource> r = w.game->resource_at(p);
    if (!r || r->id <= Game::mine_id || r->id == Game::fortification_id) return true;
    // The flag lets the replacement come by rail as well. The search overwrites the window's
    // movement and operate lists, so those of the unit itself must be worked out afterwards.
    return w.bumpable_special_unit_position(p, true);
}

bool no_way_to(Game& g, const MapPosition& p, const std::optional<MapPosition>& c) {
    // There is nowhere to go without a city, when the unit is already in it, or when it stands
    // right beside one that another unit holds.
    return !c || *c == p || (g.position_within_range_of_other_position(p, *c, 1, 1) && g.has_unit(*c));
}

bool may_fly_out(Game& g, const Unit& u, const MapPosition& p) {
    return !is_air_kind(g, u) || !air_unit_grounded(g, p);
}

void make_special_move(MainWindow& w, Sweep sweep, const MapPosition& p, const Ref<LandUnit>& u,
                       const MapPosition& t, const MapPosition& named) {
    Game& g = *w.game;
    move_computer_unit(w, special_move(g, *u, sweep), p, t, named);
    // Runs after the move but is given the old tile p, because the plan belongs to the tile the
    // unit left.
    leave_plan_after_move(g, *u, p, false);
}

// Towards the nearest city out of danger, by march, flight or rail.
void head_for_safe_city(MainWindow& w, Sweep sweep, const MapPosition& p, const Ref<LandUnit>& u) {
    Game& g = *w.game;
    const bool full = g.country(u->country_id)->mobilization == Game::full_mobilization;
    const bool flies = is_air_kind(g, *u);
    std::optional<MapPosition> c;
    if (sweep == Sweep::weak_or_threatened) {
        c = g.calculate_nearest_non_threatened_city_position(p, true, full, false);
    } else {
        // The third sweep asks twice, the second time with the first flag dropped, before it gives
        // up; the first sweep asks only once.
        c = g.calculate_nearest_non_threatened_city_position(p, true, full, true);
        if (!c) c = g.calculate_nearest_non_threatened_city_position(p, false, full, true);
    }
    if (no_way_to(g, p, c)) return;
    w.unit_movement_list = g.calculate_unit_movement_range_list(u, p, make_ref<PositionList>());
    if (sweep == Sweep::within_reach) {
        prepare_operate_list(w, *u, p);
    } else {
        // Starts empty, so a unit that may not make an operational move is searched for by its
        // movement range alone.
        w.unit_operate_list = make_ref<PositionList>();
        const Campaign& k = *g.campaign;
        // An air unit needs all three: the campaign's switch for air operations, supply at or
        // above the minimum, and the means to pay. A land unit is judged by may_operate_by_land
        // alone.
        const bool may = flies ? k.operational_movement_air && u->supply >= k.min_air_operational_supply &&
                                     can_pay_operational_move(w, *u)
                               : may_operate_by_land(w, *u, p);
        if (may) w.unit_operate_list = g.calculate_unit_operate_list(p);
    }
    const auto search = [&](int32_t far, bool avoid, bool supplied) {
        return g.calculate_position_nearest_desired_destination_position(
            p, *c, w.unit_movement_list, w.unit_operate_list, 0, far, 0, avoid, true, supplied);
    };
    // The searches run from strictest to loosest and stop at the first tile found. Air units may
    // then do without supply, units in the third sweep may accept an unsafe tile, and only air
    // units in that sweep may do both. A headquarters in the first sweep gets this one try.
    std::optional<MapPosition> t = search(10, true, true);
    if (!t && flies) t = search(0, true, false);
    if (!t && sweep == Sweep::within_reach) t = search(10, false, true);
    if (!t && sweep == Sweep::within_reach && flies) t = search(0, false, false);
    // A tile of the way that neither the range nor the operate list holds is out of reach this turn.
    if (!t || !reachable_this_turn(w, *t) || !may_fly_out(g, *u, p)) return;
    // The unit goes to t, while the city c is passed as the name of the goal, since t may lie only
    // part of the way there.
    make_special_move(w, sweep, p, u, *t, *c);
}

// To the tile of its range that suits it best, nearest a safe city; the unit is off the map while the
// tiles are weighed.
void step_aside(MainWindow& w, Sweep sweep, const MapPosition& p, const Ref<LandUnit>& u) {
    Game& g = *w.game;
    const bool full = g.country(u->country_id)->mobilization == Game::full_mobilization;
    // Worked out while the unit still stands on p; the searches after the lift see its tile as
    // empty.
    w.unit_movement_list = g.calculate_unit_movement_range_list(u, p, make_ref<PositionList>());
    UnitMapGuard lifted(g);
    lifted.lift(p);
    std::optional<MapPosition> c = g.calculate_nearest_non_threatened_city_position(p, true, full, false);
    // With the unit lifted, its own town can come out as the nearest safe city. That is no goal to
    // head for, so it counts as having none.
    if (c == p) c.reset();
    std::optional<MapPosition> q;
    // A starting value for the comparison; a tile at a distance of 1000 or more would never be
    // chosen.
    float best = 1000.0f;
    for (const Ref<MapEdge>& edge : *w.unit_movement_list) {
        // Without a city there is nothing to measure against, so the first tile that passes ends
        // the search.
        if (!c && q) break;
        const MapPosition n = edge->node2;
        if (!(sweep == Sweep::horsemen ? quiet_tile(g, n, *u) : safe_tile(g, n, *u))) continue;
        if (!c) {
            q = n;
            continue;
        }
        const float d = g.calculate_distance_between_positions(*c, n);
        // The comparison is strict, so the earlier tile wins a tie: distances 4, 3, 3 choose the
        // second tile.
        if (best > d) {
            best = d;
            q = n;
        }
    }
    // The unit must be back on the map before the way is sought and the move is made from p.
    lifted.restore();
    w.unit_operate_list = make_ref<PositionList>();
    std::optional<MapPosition> t;
    if (q)
        t = g.calculate_position_nearest_desired_destination_position(
            p, *q, w.unit_movement_list, w.unit_operate_list, 0, 10, 0, true, true, true);
    // If no tile suited, or none could be found towards it, the unit heads for the city and no
    // longer insists on a safe tile. Without a city it stays.
    if (!t && c)
        t = g.calculate_position_nearest_desired_destination_position(
            p, *c, w.unit_movement_list, w.unit_operate_list, 0, 0, 0, false, true, true);
    // Only the exposed sweep needs the flight test, as the horsemen sweep takes nothing but
    // cavalry.
    if (!t || (sweep == Sweep::exposed && !may_fly_out(g, *u, p))) return;
    const IntLayer& watched = *g.campaign->ai_fog_of_war_map;
    // Under fog the line is held back only when both ends of the move are marked 1 in the watched
    // layer.
    if (!g.options->fog_of_war || watched.item(p) != 1 || watched.item(*t) != 1)
        w.turn_ui().draw_working_text_to_screen(
            w.localized_text("#PROTECTIVE_MOVEMENT=") + "(" + std::to_string(static_cast<int>(sweep)) +
            "): " + (u->name.empty() ? w.unit_type_names()[u->id] : u->name) + " -> ");
    if (g.edge_list_has_map_position(w.unit_movement_list, *t)) make_special_move(w, sweep, p, u, *t, *t);
    w.turn_ui().draw_mpp_text_to_screen();
}

void sweep_map(MainWindow& w, Sweep sweep, PhaseProgress& progress) {
    Game& g = *w.game;
    walk_held_tiles(g, [&](const MapPosition& p) {
        const Ref<LandUnit> u = g.unit_at(p).as<LandUnit>();
        if (!u || !g.friendly_unit(u) || u->action_points == 0 || !unit_test(g, sweep, p, *u)) return;
        const Ref<PlanEvent> plan = g.campaign->plan_map->item(p);
        // A unit on a tile with a garrison plan stays, whatever the danger.
        if (plan && plan->id == Game::garrison_plan_id) return;
        // The town test stands last because it may search the map for a replacement, which is
        // wasted on a unit in no danger.
        if (!danger_test(g, sweep, p, *u) || !may_leave_town(w, p)) return;
        progress.unit_taken_up();
        if (sweep == Sweep::exposed || sweep == Sweep::horsemen)
            step_aside(w, sweep, p, u);
        else
            head_for_safe_city(w, sweep, p, u);
    });
}

}  // namespace

void MainWindow::animate_protective_movement_of_special_units() try {
    // Lives until the method returns, so it covers all four sweeps.
    const QuickLogicOff quick_logic_off(*this);
    const std::string stage = localized_text("#THINKING=") + " " + localized_text("#PROTECT_SPECIAL=");
    {
        PhaseProgress progress(*this, stage);
        sweep_map(*this, Sweep::weak_or_threatened, progress);
    }
    {
        PhaseProgress progress(*this, stage);
        sweep_map(*this, Sweep::exposed, progress);
    }
    PhaseProgress progress(*this, stage);
    sweep_map(*this, Sweep::within_reach, progress);
    // Shares the progress display of the third sweep, where the earlier sweeps each have one
    // closed before the next opens.
    sweep_map(*this, Sweep::horsemen, progress);
}
QZ7_TURN_GUARD("animate_protective_movement_of_special_units")

}  // namespace qz7
