// A left click on the hex map: what it means in the window's state, the selection of units and
// resources, and the dropping of a selection. The attacks, the operational moves and the unloading that
// a click may also start are handed on to their own routines.
#include "app/main_window.h"
#include "dialogs/messages/message_boxes.h"
#include "engine/core/deep.h"
#include "engine/game.h"
#include "platform/ui/input.h"
#include "sound/sound.h"
#include "turn/turn_guard.h"
#include "window/sound_effects.h"
#include "window/units/unit_command_rules.h"

namespace qz7 {

namespace {

void play_click(MainWindow& w) {
    if (Sound* s = effects(w)) s->play_click();
}

}  // namespace

// Air fleets and both bomber kinds fly by kind alone. Airships fly only while the campaign's tuvo
// is false, and paratroops only while prepared, so the answer for one unit can change between
// calls. The unit is dereferenced at once: callers pass a unit that exists.
bool MainWindow::flying_unit(const Ref<Unit>& a_unit) try {
    const int32_t id = a_unit->id;
    if (id == Game::air_fleet_id || id == Game::tactical_bombers_id || id == Game::strategic_bombers_id)
        return true;
    if (id == Game::airships_id) return !game->campaign->tuvo;
    const Ref<Paratroops> para = a_unit.as<Paratroops>();
    return para && para->prepared;
}
QZ7_TURN_GUARD("flying_unit")

bool MainWindow::actionable_unit(const Ref<Unit>& a_unit, bool not_moved) try {
    const Unit& u = *a_unit;
    const bool gun = u.id == Game::artillery_id || u.id == Game::rail_gun_id;
    if (u.action_points != 0) return true;
    if (u.strikes > 0 && !gun) return true;
    if (u.combat_target_info->ap == 0 && u.strikes > 0) return true;
    return not_moved && gun && u.strikes > 0 && selected_unit_on_second_move;
}
QZ7_TURN_GUARD("actionable_unit")

bool MainWindow::visible_resource(const Ref<Resource>& resource, const MapPosition& position) try {
    Game& g = *game;
    if (g.campaign->tuvo || !g.options->fog_of_war) return true;
    const Ref<Fortification> f = resource.as<Fortification>();
    if (resource->id != Game::fortification_id || !f || !f->destroy_on_overrun) return true;
    return g.campaign->fog_of_war_map->item(position) == Game::own_fog ||
           g.campaign->resource_fog_of_war_map->item(position) == Game::own_fog ||
           g.friendly_resource(resource, position);
}
QZ7_TURN_GUARD("visible_resource")

void MainWindow::redraw_after_deselection(const MapPosition& position) try {
    draw_map_layers_on_background();
    draw_map_to_screen();
    draw_unit_box_to_screen();
    draw_date_area_to_buffer_dc();
    draw_buffered_date_area_to_screen();
    // The MPP text and the logo are drawn only for a bare tile. On a tile with a unit or a
    // resource the same click goes on and may fill those boxes with what it finds.
    if (!game->has_unit(position) && !game->has_resource(position)) {
        draw_mpp_text_to_screen();
        draw_logo_to_screen();
    }
    start_delay_timer();
    change_cursor_to_default();
}
QZ7_TURN_GUARD("redraw_after_deselection")

void MainWindow::redraw_after_selection(const MapPosition& position) try {
    draw_map_layers_on_background();
    draw_map_to_screen();
    draw_unit_text_to_screen(position.x, position.y);
    draw_date_area_to_buffer_dc();
    draw_buffered_date_area_to_screen();
    draw_resource_box_to_screen();
}
QZ7_TURN_GUARD("redraw_after_selection")

void MainWindow::refresh_cursor() try {
    // Runs the mouse-move handler at the pointer's present place, so that what depends on hovering
    // is worked out again after a click has changed the state, without waiting for the mouse to
    // move.
    const plat::gfx::Point p = screen_to_client(plat::ui::cursor_pos());
    on_mouse_move(0, p.x, p.y);
}
QZ7_TURN_GUARD("refresh_cursor")

void MainWindow::select_resource_under_unit(const MapPosition& position) try {
    const Ref<Resource> r = game->resource_at(position);
    // With no resource, or one the fog hides, the flag, the position and the text box all stay as
    // they were.
    if (!r || !visible_resource(r, position)) return;
    resource_position_selected = true;
    last_resource_position_selected = position;
    draw_resource_text_to_screen(position.x, position.y);
}
QZ7_TURN_GUARD("select_resource_under_unit")

void MainWindow::select_unit_fully(const Ref<Unit>& a_unit, const MapPosition& position) try {
    Game& g = *game;
    Campaign& c = *g.campaign;
    unit_position_selected = true;
    last_unit_position_selected = position;
    const Ref<Transport> transport = a_unit.as<Transport>();
    if (Game::is_transport_id(a_unit->id) && transport && transport->moved) {
        // A transport that has moved this turn can only put its unit ashore, which starts by itself where
        // it may.
        const Ref<Resource> r = g.resource_at(position);
        const bool port = r && r->id == Game::port_id;
        // Kept as a function so that the search of the neighbouring tiles runs only after the
        // cheaper tests have passed. It needs a port, an empty neighbouring tile and no ice.
        const auto free_coast = [&] {
            return port && g.adjacent_empty_tile(position, 2, 1, false) && !iced(g, position);
        };
        if (a_unit->id == Game::transport_id && a_unit->action_points != 0 && free_coast()) {
            const Country& own = *g.country(a_unit->country_id);
            const Ref<PositionList> coast = g.adjacent_empty_tile_list(position, 2, 1, false);
            // The first fitting tile starts the command and ends the loop, so it is given once
            // however many tiles fit. A tile fits when it belongs to the unit's own country, or
            // when its country and the unit's are both fully mobilized.
            for (const MapPosition& n : *coast) {
                const Ref<Tile> t = g.tile_at(n);
                const bool mobilized = g.country(t->country_id)->mobilization == Game::full_mobilization &&
                                       own.mobilization == Game::full_mobilization;
                if (mobilized || t->country_id == a_unit->country_id) {
                    on_menu_command(41);
                    break;
                }
            }
        } else if (a_unit->id == Game::amphibious_transport_id && a_unit->action_points != 0 &&
                   !g.calculate_unit_unload_list(position, a_unit, true, false)->is_empty()) {
            // On a tile without a resource the landing starts straight away. Where there is one,
            // it must be a port with a free coast, so a resource of another kind holds the command
            // back.
            if (!r || free_coast()) on_menu_command(41);
        }
    } else {
        selected_unit_is_moveable = true;
        // Aircraft that may not rebase, or that the weather grounds, stay selected with nowhere to go.
        const int32_t id = a_unit->id;
        // Prepared paratroops count as flying but not as a rebasing kind: a campaign with rebasing
        // off leaves their range alone, and only the weather can ground them.
        const bool rebasing_kind = (id == Game::airships_id && !c.tuvo) || id == Game::air_fleet_id ||
                                   id == Game::tactical_bombers_id || id == Game::strategic_bombers_id;
        const bool flying = flying_unit(a_unit);
        Ref<Unit> ranged = a_unit;
        if ((flying && rebasing_kind && !c.rebasing) || (flying && g.sky_grounds_aircraft_at(position))) {
            // The zeroes go on a deep copy. The range comes out as for a spent unit, while the
            // unit on the map keeps its action points and strikes.
            ranged = deep_copy(a_unit);
            ranged->set_action_points(0);
            ranged->set_strikes(0);
        }
        unit_movement_list = g.calculate_unit_movement_range_list(ranged, position, make_ref<PositionList>());
    }
    unit_strike_range_list = g.calculate_unit_strike_range_list(position);
    if (a_unit->id == Game::air_fleet_id || a_unit->id == Game::carrier_id)
        air_fleet_range_list = g.calculate_air_fleet_range_list(position, false);
    redraw_after_selection(position);
    // Comes after the redraw, which draws the resource box; the text has to be drawn over it.
    select_resource_under_unit(position);
}
QZ7_TURN_GUARD("select_unit_fully")

void MainWindow::map_left_button_down(int keys, int x, int y) try {
    const bool in_map = mouse_on_rect(game_rect, x, y);
    // A click past the map's last column or row names no tile and does nothing.
    const std::optional<MapPosition> at = in_map ? map_mouse_position(x, y) : std::nullopt;
    if (in_map && placing_new_unit) {
        if (at && !place_new_unit(*at, x, y)) {
            if (!unit_purchase_placement_list->has(*at))
                information_message_main_dialog().activate_dialog(
                    *this, white, localized_text("#WARNING="), localized_text("#PLACEMENT_TILE_UNLIT="),
                    localized_text("#PLACEMENT_TILE_UNLIT_2="), "");
            // A refused placement ends as a right click would, whether or not the warning was
            // shown.
            on_right_button_down(keys, x, y);
        }
        return;
    }
    // The operational move and the unloading finish their own clicks; a click off their tiles does nothing.
    if (in_map && operating_unit) {
        if (at) operate_click(*at);
        return;
    }
    // With the target cursor set, the click is not taken as an unloading and goes on to the tests
    // below.
    if (in_map && unloading_unit && !target_cursor_set) {
        if (at) unload_click(*at);
        return;
    }
    if (!in_map || playing_replay || !at) return;

    Game& g = *game;
    Campaign& c = *g.campaign;
    const MapPosition p = *at;
    const Ref<Unit> tu = g.unit_at(p);
    const Ref<Resource> r = g.resource_at(p);
    const bool fog = g.options->fog_of_war;

    // A resource or an idle unit lets go of the selection, and the click may select what it hit.
    if ((resource_position_selected && !unit_position_selected) ||
        (unit_position_selected && !selected_unit_is_moveable && !unit_moved && !target_cursor_set)) {
        reset_lists_and_flags();
        redraw_after_deselection(p);
    }
    // So does a unit ready to move, clicked off its range or on what it cannot enter. A unit the fog hides
    // on a reachable tile keeps the selection: the move runs into it.
    if (unit_position_selected && selected_unit_is_moveable && !target_cursor_set) {
        const bool drop = !g.edge_list_has_map_position(unit_movement_list, p) ||
                          (r && g.enemy_resource(r, p) && r->id == Game::port_id) ||
                          (!fog && g.has_unit(p)) ||
                          (fog && g.has_unit(p) && c.fog_of_war_map->item(p) != Game::hidden_fog);
        if (drop) {
            reset_lists_and_flags();
            // Leaving a unit on its second move costs it what it had left; clicking its own tile
            // does not. This test follows the reset, so it relies on the second-move flag and the
            // last position still standing after it.
            if (selected_unit_on_second_move && p != last_unit_position_selected)
                commit_last_unit_on_second_move();
            redraw_after_deselection(p);
        }
    }
    if (unit_position_selected && selected_unit_is_moveable && !target_cursor_set) {
        // A click on the unit's own tile moves nothing, but it still ends here and never reaches
        // the attack.
        if (p != last_unit_position_selected) move_selected_unit(p);
        return;
    }

    if (unit_moved) {
        const Ref<Unit> moved = g.unit_at(unit_moved_to_position);
        const bool considered = tu && (c.tuvo || (moved && !recon_target_cursor_set));
        if (considered && g.friendly_unit(tu) && p != unit_moved_to_position) {
            play_click(*this);
            // False leaves out the second-move case, because that flag speaks of the selected unit
            // and not of the one just clicked.
            const bool full = actionable_unit(tu, false);
            reset_lists_and_flags();
            commit_last_unit_moved();
            if (full) {
                stop_active_units_flashing(false);
                select_unit_fully(tu, p);
            } else {
                // A unit that cannot act is selected to be looked at: no ranges are worked out and
                // it is not marked moveable.
                unit_position_selected = true;
                last_unit_position_selected = p;
                redraw_after_selection(p);
                select_resource_under_unit(p);
            }
        }
        // commit_last_unit_moved clears unit_moved, so an attack is tried only while the move is
        // still open. After a change of unit the click ends with the cursor.
        if (unit_moved && attack_click(keys, x, y, p)) return;
        refresh_cursor();
        return;
    }

    const Ref<Unit> selected = g.unit_at(last_unit_position_selected);
    const bool considered = tu && (c.tuvo || !target_cursor_set || (selected && !recon_target_cursor_set));
    if (considered) {
        stop_active_units_flashing(false);
        // True lets a gun on its second move be chosen again while it has a strike left.
        if (actionable_unit(tu, true) && g.friendly_unit(tu)) {
            play_click(*this);
            if (selected_unit_on_second_move && p != last_unit_position_selected)
                commit_last_unit_on_second_move();
            select_unit_fully(tu, p);
        } else if (!target_cursor_set && !(fog && c.fog_of_war_map->item(p) == Game::hidden_fog)) {
            // Anything else seen is looked at: its information, and an air fleet's or carrier's reach.
            play_click(*this);
            if (selected_unit_on_second_move && p != last_unit_position_selected)
                commit_last_unit_on_second_move();
            if (tu->id == Game::air_fleet_id || tu->id == Game::carrier_id)
                air_fleet_range_list = g.calculate_air_fleet_range_list(p, false);
            // The moveable flag is not set here, so the next click on the map lets go of this unit
            // as an idle one.
            unit_position_selected = true;
            last_unit_position_selected = p;
            redraw_after_selection(p);
        }
    }
    if (attack_click(keys, x, y, p)) return;
    if (r && (c.tuvo || !target_cursor_set || (selected && !recon_target_cursor_set)) && !target_cursor_set) {
        // A fortification hidden by the fog gives no sound, no text and no selection, so the click
        // does not betray it.
        const bool visible = visible_resource(r, p);
        if (!unit_position_selected && !resource_position_selected && visible) {
            play_click(*this);
            stop_active_units_flashing(false);
            if (Sound* s = effects(*this)) s->play_resource_sound(r, g.occupied_tile(g.tile_at(p)));
        }
        if (visible) {
            resource_position_selected = true;
            last_resource_position_selected = p;
        }
        draw_map_layers_on_background();
        draw_map_to_screen();
        if (!unloading_unit && visible) draw_resource_text_to_screen(p.x, p.y);
    }
    refresh_cursor();
}
QZ7_TURN_GUARD("map_left_button_down")

}  // namespace qz7
