// The computer's destroyers hunt: first the submarines they can reach, then the enemy raiders lying
// in wait beside the side's convoy routes.
#include "ai/common/shared_rules.h"
#include "ai/naval_combat/naval_combat_pass.h"
#include "ai/regrouping/move_kernel.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/paths/sea_distance.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {
namespace destroyer_hunt {

bool destroyer(const Unit& u) {
    return u.id == Game::destroyer_id;
}

// The rules are built on the first call and shared by every later one, so they must stay the same
// for the whole program run.
const NavalPassRules& submarine_hunt_rules() {
    static const NavalPassRules rules = [] {
        NavalPassRules r{" H)", destroyer};
        r.submarines_only = true;
        r.clear_operate_list = true;
        r.return_range = ReturnRange::destroyer_draws;
        return r;
    }();
    return rules;
}

// The raider this destroyer goes for: one whose own position or convoy's ports lie within three
// turns' sailing.
std::optional<MapPosition> raider_destination(Game& g, const Unit& u, const MapPosition& p) {
    const Ref<RaiderEdge> raider = g.calculate_nearest_convoy_raider_position(p);
    if (!raider) return std::nullopt;
    // The reach comes from the kind's listed action points, not from what the ship has left: with
    // 6 listed, a node at distance 18 still counts and one at 18.5 does not.
    const float reach = 3.0f * static_cast<float>(u.combat_target_info->ap);
    // One flood from the destroyer measures the way to all three, going on only as far as each needs.
    SeaDistances from_here(g, p);
    for (const MapPosition& node : {raider->node1, raider->node2, raider->node3}) {
        const float d = from_here.distance_to(node);
#ifndef NDEBUG
        // The comparison is exact, so a debug build throws on the smallest rounding difference; a
        // change to either way of measuring must keep the two results identical.
        if (d != g.calculate_distance_between_naval_positions(p, node))
            throw RuntimeFailure("a destroyer's distances by sea from one flood disagree with a flood for each");
#endif
        // Whichever of the three nodes is near enough, the answer is node1: a node2 or node3 in
        // reach only qualifies the raider.
        if (d <= reach) return raider->node1;
    }
    return std::nullopt;
}

std::optional<MapPosition> sail_to(MainWindow& w, const Ref<Unit>& u, const MapPosition& p,
                                   const MapPosition& destination) {
    Game& g = *w.game;
    for (int32_t attempt = 0; attempt < 2; ++attempt) {
        w.unit_movement_list = g.calculate_unit_movement_range_list(u, p, make_ref<PositionList>());
        w.unit_operate_list = make_ref<PositionList>();
        // The search with the flag set goes first, and the one without it runs only when that
        // finds no tile.
        for (const bool safe : {true, false})
            if (const auto q = g.calculate_position_nearest_desired_destination_position(
                    p, destination, w.unit_movement_list, w.unit_operate_list, 0, 0, 0, safe, false, true))
                return q;
    }
    return std::nullopt;
}

// Strikes the weakest enemy about `end` while strikes last, the same one again while it holds out.
void strike_about(MainWindow& w, const Ref<Unit>& u, const MapPosition& end) {
    Game& g = *w.game;
    std::optional<MapPosition> target =
        g.calculate_weakest_attackable_enemy_position(end, g.calculate_unit_strike_range_list(end), true);
    while (u->strikes != 0 && target) {
        w.turn_ui().draw_working_text_to_screen(naval_strike_text(w, *u, std::to_string(g.combat_mode)));
        w.animate_unit_combat_and_tile_control_update(end, *target, false, true, false, false, false, false,
                                                      false);
        play_and_clear(w);
        w.turn_ui().draw_working_text_to_screen("");
        // One strike is paid per attack and never goes below zero: 3 strikes allow at most three
        // rounds, leaving 2, 1 and then 0.
        u->set_strikes(u->strikes > 1 ? u->strikes - 1 : 0);
        // This test comes before the next search, which measures from the unit standing on the
        // tile. The reference still holds the unit, so its strikes can be cleared after it has
        // left the map.
        if (g.unit_at(end) != u) {
            u->set_strikes(0);
            break;
        }
        // An empty answer here ends the loop even with strikes left.
        if (!g.has_unit(*target))
            target = g.calculate_weakest_attackable_enemy_position(
                end, g.calculate_unit_strike_range_list(end), true);
    }
}

// Answers whether the destroyer met a hidden enemy, which ends the hunt.
bool hunt_with(MainWindow& w, const MapPosition& p, PhaseProgress& progress) {
    Game& g = *w.game;
    const Ref<Unit> u = g.unit_at(p);
    if (!u || !destroyer(*u) || !owner_fully_mobilized(g, *u)) return false;
    // Without action points a ship is passed over, unless its kind lists none at all and it still
    // has a strike.
    if (u->action_points == 0 && !(u->combat_target_info->ap == 0 && u->strikes != 0)) return false;
    if (u->strength <= 5) return false;
    progress.unit_taken_up();
    const std::optional<MapPosition> destination = raider_destination(g, *u, p);
    if (!destination) return false;
    const std::optional<MapPosition> to = sail_to(w, u, p, *destination);
    if (!to) return false;

    const NavalSail s = sail_ship(w, p, *to, 0);
    if (s.contact) {
        show_naval_contact(w, *s.contact);
        // The ambush is tried on every contact; the counter-strike follows only when it answers
        // false and the owner is still fully mobilized.
        if (!naval_ambush(w, *s.contact, s.end, true) && owner_fully_mobilized(g, *u)) naval_counter_strike(w, s.end);
    } else if (owner_fully_mobilized(g, *u)) {
        strike_about(w, u, s.end);
    }
    // Once it has sailed, the destroyer is spent whatever came of it; the early returns above
    // leave its points and strikes alone.
    u->set_action_points(0);
    u->set_strikes(0);
    Campaign& c = *g.campaign;
    if (const Ref<PlanEvent> plan = c.plan_map->item(p)) {
        if (g.unit_at(s.end) != u) {
            g.remove_entry_from_plan(p);
        } else {
            c.plan_map->put(plan, s.end);
            // When the ship ends where it began, clearing the old tile would wipe out the mark
            // just written.
            if (s.end != p) c.plan_map->put(Ref<PlanEvent>(), p);
        }
    }
    return s.contact.has_value();
}

void raider_hunt(MainWindow& w) {
    PhaseProgress progress(w, w.localized_text("#THINKING=") + " (Combat DD)");
    const Ref<PositionList> ships = w.game->sorted_offensive_naval_unit_list;
    for (int32_t i = 1; i <= ships->count(); ++i) {
        w.turn_ui().process_pending_message();
        // One contact stops the loop for all ships, so those later in the list are not taken up by
        // this hunt.
        if (hunt_with(w, ships->i_th(i), progress)) return;
    }
}

}  // namespace destroyer_hunt
}  // namespace

void MainWindow::animate_destroyer_unit_combat() try {
    // The submarine passes run first, and the raider hunt then takes only destroyers that still
    // meet its tests on action points, strikes and strength.
    run_naval_combat_passes(*this, destroyer_hunt::submarine_hunt_rules());
    destroyer_hunt::raider_hunt(*this);
}
QZ7_TURN_GUARD("animate_destroyer_unit_combat")

}  // namespace qz7
