// The voyage of a computer ship to a safe port and what it needs on the way.
#include "ai/defence/ship_moves.h"

#include "ai/common/shared_rules.h"
#include "ai/land_combat/attack_sequences.h"
#include "ai/naval_combat/naval_combat_pass.h"
#include "ai/regrouping/move_kernel.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/records/replay_types.h"

namespace qz7 {

// Supplies the steps of a voyage, which callers chain: choose a port, ask whether sailing is worth
// it, pick a tile, draw the line, sail, and for some ships spend what is left. The port choice,
// the tile choice and the voyage read the window's unit_movement_list, so the caller must first
// fill it for this ship at this position. Only the voyage changes where the ship stands, and it
// may run on into combat.
std::optional<MapPosition> safe_port_for(MainWindow& w, const Unit& ship, const MapPosition& position) {
    Game& g = *w.game;
    const bool m = owner_fully_mobilized(g, ship);
    std::optional<MapPosition> port =
        g.calculate_nearest_non_threatened_empty_port_position(position, w.unit_movement_list, true, m);
    // Only the search above is given the movement list; this one and the next are not held to this
    // turn's range.
    if (!port) port = g.calculate_nearest_non_threatened_port_position(position, true, m);
    if (!port) port = g.calculate_nearest_port_position(position, true, false, m);
    return port;
}

bool worth_sailing(MainWindow& w, const MapPosition& position, const MapPosition& port) {
    Game& g = *w.game;
    if (port == position) return false;
    // A port held by another unit rules out the voyage only from close by; a ship further off
    // still sails to draw nearer.
    return !(g.position_within_range_of_other_position(position, port, 1, 2) && g.has_unit(port));
}

std::optional<MapPosition> tile_towards_port(MainWindow& w, const MapPosition& position,
                                             const MapPosition& port) {
    Game& g = *w.game;
    w.unit_operate_list = make_ref<PositionList>();
    std::optional<MapPosition> d = g.calculate_position_nearest_desired_destination_position(
        position, port, w.unit_movement_list, w.unit_operate_list, 0, 0, 0, true, true, true);
    // The retry changes only the flag for avoiding unsafe tiles, so a ship with no safe tile may
    // still come closer to port. If this fails too, the answer is empty and the caller must stay
    // put.
    if (!d)
        d = g.calculate_position_nearest_desired_destination_position(
            position, port, w.unit_movement_list, w.unit_operate_list, 0, 0, 0, false, true, true);
    return d;
}

void draw_ship_line(MainWindow& w, int32_t step, const Unit& ship, const MapPosition& from,
                    const MapPosition& destination, const MapPosition& port) {
    MoveVariant v;
    v.action_key = "#PROTECTIVE_MOVEMENT=";
    v.step_label = "(" + std::to_string(step) + "): ";
    draw_action_line(w, v, ship, from, destination, port);
}

MapPosition sail_to_safety(MainWindow& w, const MapPosition& from, const MapPosition& to) {
    Game& g = *w.game;
    const Ref<Unit> u = g.unit_at(from);
    if (!u) throw RuntimeFailure("no ship stands at the start of the voyage");
    const bool fog = g.options->fog_of_war;
    const Ref<PositionList> way =
        g.calculate_shortest_unit_movement_path(u, from, to, w.unit_movement_list, fog, w.ai_turn);
    // The way may stop short of the wanted tile, so everything from here on works with end and not
    // with to.
    const MapPosition end = move_end_of_way(g, *way, from);
    std::optional<MapPosition> contact;
    if (fog && g.adjacent_hidden_unit(end, u->type_id, 1))
        contact = g.adjacent_hidden_unit_position(end, u->type_id, 1);
    w.replay_list->extend(ReplayStruct::make(from, end, 0, 0, 0, 0, replay_type::move, 0,
                                             Ref<List<MapPosition>>(), Ref<Unit>(), false, false));
    play_and_clear(w);
    // The ship may not stand at the end once the move has been played; combat below needs this
    // very ship there.
    if (g.unit_at(end) != u) return end;

    const bool m = owner_fully_mobilized(g, *u);
    if (contact) {
        show_naval_contact(w, *contact);
        // The ambush is tried first, and a counter-strike follows only if it did not take place,
        // the owner is fully mobilized and the ship is still there. Either way the voyage ends
        // here, without the attacks below.
        if (!naval_ambush(w, *contact, end, true) && m && g.unit_at(end) == u) naval_counter_strike(w, end);
        return end;
    }
    if (!m || u->id == Game::transport_id || u->id == Game::amphibious_transport_id) return end;
    const std::optional<MapPosition> first =
        g.calculate_weakest_attackable_enemy_position(end, g.calculate_unit_strike_range_list(end), true);
    attack_after_move(w, end, first, Ref<MapEdge>(), AttackRepeat::while_strikes_last);
    return end;
}

void spend_ship(MainWindow& w, const Ref<Unit>& ship, const MapPosition& from) {
    Game& g = *w.game;
    if (g.campaign->plan_map->item(from)) g.remove_entry_from_plan(from);
    ship->set_action_points(0);
    // The intercepts must be taken before the strikes are cleared: a carrier with 2 strikes left
    // ends with 2 intercepts and 0 strikes, while the other order would leave it 0 of both.
    if (ship->id == Game::carrier_id) ship->set_intercepts_value(ship->strikes);
    ship->set_strikes(0);
}

}  // namespace qz7
