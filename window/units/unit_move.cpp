// Moving the selected unit by clicks: Ctrl+clicks lay waypoints that are paid for as they are laid, a
// plain click sends the unit, shown on its way, and leaves the move open unless it met the enemy or can
// no longer be taken back.
#include "app/main_window.h"
#include "engine/core/deep.h"
#include "engine/core/numeric.h"
#include "engine/game.h"
#include "engine/movement/move_ends.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// Move records carry this number in the slot where mode changes carry 19 and disbanding 7, so it
// must stay different from both.
constexpr int32_t kMoveReplay = 4;

// Paratroops that are not prepared give false and are handled like any other unit.
bool prepared_paratroops(const Ref<Unit>& u) {
    const Ref<Paratroops> p = u.as<Paratroops>();
    return p && p->prepared;
}

}  // namespace

// Judges an attack by the unit at enemy_position on the mover at its new tile, so the enemy comes
// first in each estimate. The caller must have set unit_moved_to_position and must name a tile
// that holds a unit. Equal losses still mean an attack: 3 against 3 strikes, 4 against 3 does not.
bool MainWindow::ambush_from(const Ref<Unit>& mover, const MapPosition& enemy_position) try {
    Game& g = *game;
    const Ref<Unit> e = g.unit_at(enemy_position);
    const MapPosition to = unit_moved_to_position;
    const Ref<Sub> sub = e.as<Sub>();
    const int32_t m = mover->id;
    // Headquarters and transports never ambush. A submarine does so only in mode 0, the hunting
    // mode, and not against another submarine or a destroyer. Other kinds depend on the combat
    // test and the estimates alone.
    const bool may_attack = e->id != Game::hq_id && !Game::is_transport_id(e->id) &&
                            (e->id != Game::sub_id ||
                             (m != Game::sub_id && sub && sub->mode == 0 && m != Game::destroyer_id));
    // It attacks only when it would lose no more strength than the mover.
    return may_attack && g.combatable_units(enemy_position, to) &&
           g.calculate_estimated_attacker_losses(enemy_position, to, true, false, false) <=
               g.calculate_estimated_defender_losses(enemy_position, to, true, false, true, false);
}
// The function body is a try block, so this macro has to supply its handler and must follow the
// closing brace directly.
QZ7_TURN_GUARD("ambush_from")

Ref<List<MapPosition>> MainWindow::path_of_open_move(const Ref<Unit>& a_unit) try {
    Game& g = *game;
    const MapPosition start = last_unit_position_selected, to = unit_moved_to_position;
    // Rebuilds the way from the lists the move left behind, through the waypoints if there are
    // any. It has to run before reset_lists_and_flags, which is why end_unit_move calls it ahead
    // of that.
    if (unit_controlled_movement_list->is_empty())
        return g.calculate_shortest_unit_movement_path(a_unit, start, to, unit_movement_list, false, false);
    return g.calculate_shortest_unit_controlled_movement_path(a_unit, start, to, unit_controlled_movement_list, false,
                                                              false);
}
QZ7_TURN_GUARD("path_of_open_move")

void MainWindow::move_selected_unit(const MapPosition& position) try {
    Game& g = *game;
    const MapPosition start = last_unit_position_selected;
    if (position == start) return;
    // Lists count from 1, and 0 means the tile is out of range, so the click is ignored. A found
    // index also proves the list is not empty, which the call to first() below relies on.
    const int32_t index = g.return_edge_list_index(unit_movement_list, position);
    if (index == 0) return;
    const Ref<Unit> u = g.unit_at(start);
    const int32_t cost = round_half_away(unit_movement_list->i_th(index)->weight);
    const bool ground = !flying_unit(u);
    // The tile the current range was computed from: the start or the last waypoint.
    const MapPosition origin = unit_movement_list->first()->node1;
    List<MapPosition>& waypoints = *unit_controlled_movement_list;

    // Each leg of a laid path is paid when it is laid; the unit keeps what the legs leave it.
    const bool control = plat::ui::key_state(plat::ui::VK_CONTROL) < 0;
    // The cost must be strictly below the points left, so a laid leg leaves at least one: with 5
    // points a leg of 4 is laid, one of 5 is not. A Ctrl+click that fails this test carries on
    // below as a plain click.
    if (control && ground && cost < u->action_points &&
        (waypoints.is_empty() || position != waypoints.last())) {
        // Paid before the new range is computed, so that range reflects what remains: 10 points
        // less a leg of 4 leaves 6 to spend from the waypoint.
        unit_controlled_movement_weight += cost;
        u->set_action_points(u->action_points - cost);
        // The leg is traced in the range list that starts at origin, so it must be found before
        // that list is replaced below.
        const Ref<PositionList> leg =
            g.calculate_shortest_unit_movement_path(u, origin, position, unit_movement_list, false, false);
        // The new leg begins on the tile where the last one ended, so that tile is dropped first
        // to avoid listing it twice: A B C joined with C D E becomes A B C D E.
        if (!waypoints.is_empty()) waypoints.remove_i_th(waypoints.count());
        waypoints.append(*leg);
        // The new range starts at this waypoint, which makes it the origin for the next click.
        unit_movement_list = g.calculate_unit_movement_range_list(u, position, unit_controlled_movement_list);
        draw_map_layers_on_background();
        draw_map_to_screen();
        draw_map_surface_to_buffer();
        draw_unit_controlled_movement_path_to_buffer();
        draw_map_to_screen_from_buffer();
        return;
    }
    // Only paratroops fly onto a tile that a unit holds: one the fog hid from them.
    if (!ground && g.has_unit(position) && !prepared_paratroops(u)) return;

    const Options& o = *g.options;
    // From here the unit is on its way; the early returns above leave these flags alone.
    selected_unit_is_moveable = false;
    unit_moved = true;
    const bool laid = !waypoints.is_empty();
    if (laid) {
        waypoints.remove_i_th(waypoints.count());
        waypoints.append(
            *g.calculate_shortest_unit_movement_path(u, origin, position, unit_movement_list, false, false));
    }
    // Both the stopping point and the animation get their path here, so they follow the same
    // waypoints. Only the fog argument differs between the two calls.
    const auto path_to = [&](const MapPosition& goal, bool fog) {
        return laid ? g.calculate_shortest_unit_controlled_movement_path(
                          u, start, goal, unit_controlled_movement_list, fog, false)
                    : g.calculate_shortest_unit_movement_path(u, start, goal, unit_movement_list, fog, false);
    };
    // On the ground the fog stops the unit in front of what it hid, never on another unit's tile.
    unit_moved_to_position = ground ? move_end_of_way(g, *path_to(position, o.fog_of_war), start) : position;
    // Read after the fog may have shortened the way, so the record holds the tile really reached,
    // not the one clicked. The waypoints are copied deeply because the live list is edited in
    // place.
    const MapPosition to = unit_moved_to_position;
    if (o.records_player_actions())
        replay_list->extend(ReplayStruct::make(start, to, 0, 0, 0, 0, kMoveReplay, 0,
                                               deep_copy(unit_controlled_movement_list), Ref<Unit>(), false,
                                               false));

    const bool paratroops = prepared_paratroops(u);
    if (paratroops) {
        // For a drop, only a unit already on the landing tile makes the move final; a drop onto an
        // empty tile stays open.
        unit_permanently_moved = g.has_unit(to);
    } else {
        // Any one of three things makes the move final: a second move with undo off and no strikes
        // left, an enemy met in the fog, or an amphibious transport coming within two tiles of a
        // capital ship.
        const bool spent = selected_unit_on_second_move && !o.undo_moves && u->strikes == 0;
        const bool contact = o.fog_of_war && (g.adjacent_hidden_unit(to, u->type_id, Game::hidden_fog) ||
                                              g.adjacent_hidden_unit(to, u->type_id, Game::spotted_fog));
        const bool naval_defence = u->id == Game::amphibious_transport_id &&
                                   g.adjacent_capital_ship(to, 2, u->country_id, true, true, true);
        unit_permanently_moved = spent || contact || naval_defence;
    }

    // The flight lands on the hidden enemy's cell; the drop's contact puts the enemy back.
    const Ref<Unit> dropped_on = paratroops && unit_permanently_moved ? g.unit_at(to) : Ref<Unit>();
    // The way is traced again to the tile actually reached, so a unit halted on the third of five
    // tiles is shown walking only that far. Aircraft need just the two ends.
    if (ground)
        animate_unit_movement(path_to(to, false));
    else
        animate_air_unit_movement(start, to);
    const bool dropped = paratroops && unit_permanently_moved;
    // Headquarters know their units by position, so an attached land unit's entry has to follow
    // it. Headquarters themselves and drops onto an enemy are left out.
    if (!dropped && !u.as<LandUnit>().is_void() && u->id != Game::hq_id)
        g.update_hq_attached_unit_list_with_new_unit_position(start, to, u->country_id);
    // Narrower than the contact test above, which also counts spotted units. A move can thus be
    // final through contact while no hidden enemy is passed on.
    std::optional<MapPosition> hidden;
    if (!dropped && o.fog_of_war && g.adjacent_hidden_unit(to, u->type_id, Game::hidden_fog))
        hidden = g.adjacent_hidden_unit_position(to, u->type_id, Game::hidden_fog);
    if (unit_permanently_moved && !paratroops) {
        animate_spotted_enemy_units(to);
        animate_spotted_enemy_resources(to);
    }
    // The fight for the landing tile is settled before end_unit_move closes the turn of the
    // paratroops.
    if (dropped_on) drop_onto_hidden_enemy(u, dropped_on, start);
    end_unit_move(u, hidden);
}
QZ7_TURN_GUARD("move_selected_unit")

void MainWindow::end_unit_move(const Ref<Unit>& a_unit, const std::optional<MapPosition>& hidden_enemy) try {
    Game& g = *game;
    const Options& o = *g.options;
    // Copied, because the combat and the reset below must not change the tile this method works
    // with.
    const MapPosition to = unit_moved_to_position;
    const Unit& m = *a_unit;
    const bool paratroops = prepared_paratroops(a_unit);
    // Final and finished are different things: a move that can't be taken back may still be left
    // open so that the unit can strike. Only stops closes it.
    bool stops = false;
    if (unit_permanently_moved) {
        const std::optional<MapPosition> hidden = paratroops ? std::nullopt : hidden_enemy;
        const bool naval_defence = m.id == Game::amphibious_transport_id &&
                                   g.adjacent_capital_ship(to, 2, m.country_id, true, true, true);
        // Meeting a hidden enemy does not by itself end the move. On a first move, with both
        // countries fully mobilized and no ambush coming, the unit keeps its chance to act.
        if (hidden) {
            const Ref<Unit> e = g.unit_at(*hidden);
            turn_ui().draw_unit_selection_highlight_on_map_surface(*hidden);
            draw_map_to_screen();
            if (messages_popups) {
                turn_ui().splash_message(2000, localized_text("#SURPRISE_ENEMY_CONTACT="), e->country_id, "",
                                         "");
                draw_map_to_screen();
            }
            // Surprise contact: whether the hidden unit would fall on the mover.
            stops = ambush_from(a_unit, *hidden) || selected_unit_on_second_move ||
                    g.country(m.country_id)->mobilization != Game::full_mobilization ||
                    (g.country(e->country_id)->mobilization != Game::full_mobilization &&
                     !g.adjacent_units(1, to, m.type_id, m.type_id, e->country_id, true, true, true));
        } else if (naval_defence && !paratroops) {
            // Asks with the same arguments that just found a ship, so the position is present and
            // can be dereferenced.
            const std::optional<MapPosition> ship =
                g.adjacent_capital_ship_position(to, 2, m.country_id, true, true, true);
            turn_ui().draw_unit_selection_highlight_on_map_surface(*ship);
            draw_map_to_screen();
            if (messages_popups) {
                turn_ui().splash_message(2000, localized_text("#NAVAL_DEFENSE="),
                                         g.unit_at(*ship)->country_id, "", "");
                draw_map_to_screen();
                turn_ui().wait_milliseconds(500);
            }
            stops = true;
        } else if (paratroops) {
            // For paratroops a final move means they came down on an enemy, and that always ends
            // it.
            stops = true;
        } else {
            // What remains is contact with merely spotted units or a spent second move; only the
            // latter ends the move.
            stops = selected_unit_on_second_move && !o.undo_moves && m.strikes == 0;
        }
    }
    if (stops) {
        const std::optional<MapPosition> hidden = paratroops ? std::nullopt : hidden_enemy;
        // At most one attack follows. The hidden unit has first claim, and a capital ship fires on
        // an amphibious transport only if no ambush takes place.
        if (hidden && ambush_from(a_unit, *hidden)) {
            // The ambush: the path of a land unit changes hands first, then the hidden unit attacks.
            if (m.type_id == Game::land_type_id) {
                // The path is rebuilt while the movement lists still exist, ahead of the reset
                // below.
                animate_tile_control_update_after_land_unit_move(path_of_open_move(a_unit));
                if (show_moves || !playing_replay) {
                    draw_map_layers_on_background();
                    draw_map_to_screen();
                }
            }
            animate_unit_combat_and_tile_control_update(*hidden, to, true, false, true);
        } else if (m.id == Game::amphibious_transport_id &&
                   g.adjacent_capital_ship(to, 2, m.country_id, true, true, true)) {
            const MapPosition ship = *g.adjacent_capital_ship_position(to, 2, m.country_id, true, true, true);
            animate_unit_combat_and_tile_control_update(ship, to, true, false, true);
        }
        // The finished move drops its selection and lists here, so anything that reads them
        // belongs above this line.
        reset_lists_and_flags();
        commit_last_unit_moved();
        draw_unit_box_to_screen();
        draw_date_area_to_buffer_dc();
        draw_buffered_date_area_to_screen();
        draw_mpp_text_to_screen();
        draw_logo_to_screen();
        start_delay_timer();
        return;
    }
    // The open move: the unit may still strike from where it stands, or be taken back.
    if (!paratroops) {
        // Guns, anti-air units and aircraft can't strike after moving. They get an empty list
        // rather than none at all, so that targets computed for the old tile do not linger.
        const int32_t id = m.id;
        const bool strikes_after_moving =
            !(id == Game::anti_air_id || id == Game::artillery_id || id == Game::rail_gun_id ||
              id == Game::airships_id || id == Game::air_fleet_id || id == Game::tactical_bombers_id ||
              id == Game::strategic_bombers_id);
        unit_strike_range_list =
            strikes_after_moving ? g.calculate_unit_strike_range_list(to) : make_ref<PositionList>();
    }
    // The range is measured from the new tile, since the one computed before the move no longer
    // applies.
    if (m.id == Game::air_fleet_id || m.id == Game::carrier_id)
        air_fleet_range_list = g.calculate_air_fleet_range_list(to, false);
    // No reset on this path: the selection and the lists stay as they are for a strike or for
    // taking the move back.
    draw_map_layers_on_background();
    draw_map_to_screen();
    draw_unit_text_to_screen(to.x, to.y);
    draw_date_area_to_buffer_dc();
    draw_buffered_date_area_to_screen();
    draw_resource_box_to_screen();
    last_map_position = MapPosition{0, 0};
}
QZ7_TURN_GUARD("end_unit_move")

}  // namespace qz7
