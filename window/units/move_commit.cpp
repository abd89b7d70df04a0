// Closing a move: the unit's remaining actions are spent, paratroops land, headquarters follow, the
// tiles along the path change hands, fortifications are overrun or held, and the enemies seen from the
// new tile appear. Also the undo of an open move and the search for the next unit that can still act.
#include "app/main_window.h"
#include "engine/attributes/research_country.h"
#include "engine/core/deep.h"
#include "engine/game.h"
#include "sound/sound.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// The picture row of a unit's country: its own for a major, the shared row of a minor's side.
int32_t picture_row(Game& g, int32_t country_id) {
    if (Game::is_major_country_id(country_id)) return country_id;
    // A minor takes row 9 on the allied side and row 10 on the axis side. Zero means that there is
    // no row, and callers must test for it before working out an index.
    const int32_t alignment = g.country(country_id)->alignment;
    return alignment == Game::allied_alignment ? 9 : alignment == Game::axis_alignment ? 10 : 0;
}

// The guns, whose strikes survive a move. Other units lose theirs when the move is closed, save an
// amphibious transport that is ready to land.
bool keeps_strikes(int32_t id) {
    return id == Game::artillery_id || id == Game::rail_gun_id;
}

// A path that starts and ends on one tile, for paratroops, whose landing takes control of the tile
// they drop on without a march to it.
Ref<PositionList> same_position_twice(const MapPosition& p) {
    auto path = make_ref<PositionList>();
    path->extend(p);
    path->extend(p);
    return path;
}

}  // namespace

// The order matters: prepared paratroops and units that are no transport are settled first, so the
// rest deals with transports alone. A transport keeps 1 point on a resource of strength 5 and none
// at strength 4 or on a bare tile. An amphibious one keeps 1 as long as it has a tile to unload
// on.
int32_t MainWindow::action_points_after_move(const Ref<Unit>& u, const MapPosition& at) {
    Game& g = *game;
    const Ref<Paratroops> para = u.as<Paratroops>();
    if (para && para->prepared) return 1;
    if (u.as<Transport>().is_void()) return 0;
    const Ref<Resource> r = g.resource_at(at);
    if (u->id == Game::transport_id) return r && r->strength >= 5 ? 1 : 0;
    if (u->id == Game::amphibious_transport_id) return g.calculate_unit_unload_list(at, u, true, false)->is_empty() ? 0 : 1;
    return 0;
}

// The unit already stands on its new tile, so nothing is moved here. If the tile holds no unit, or
// an enemy one, the steps for the unit are skipped, but the lists and flags of the open move are
// still cleared. The start is read from last_unit_position_selected, so callers must call this
// before they select another unit.
void MainWindow::commit_last_unit_moved() try {
    Game& g = *game;
    Campaign& c = *g.campaign;
    const Options& o = *g.options;
    const MapPosition position = unit_moved_to_position;
    const MapPosition start = last_unit_position_selected;
    Ref<Unit> u = g.unit_at(position);
    // An enemy found on the tile is treated as no unit at all, or it would be spent in place of
    // the one that moved.
    if (u && g.enemy_unit(u)) u = Ref<Unit>();
    const Ref<Resource> r = g.resource_at(position);
    const Ref<LandUnit> land = u.as<LandUnit>();
    const Ref<Paratroops> para = u.as<Paratroops>();
    const bool landing = para && para->prepared;

    if (u) {
        // Landing paratroops get theirs back below, with their strike.
        u->set_action_points(landing ? 0 : action_points_after_move(u, position));
        if (const Ref<Transport> t = u.as<Transport>()) {
            // The same conditions under which action_points_after_move may leave a point. The mark
            // makes select_unit_fully offer the unloading instead of a further move.
            if ((u->id == Game::transport_id && r && r->strength >= 5) || u->id == Game::amphibious_transport_id)
                t->set_moved(true);
        }
        const bool ready_to_land = u->id == Game::amphibious_transport_id && u->action_points > 0;
        if (!ready_to_land && !keeps_strikes(u->id)) u->set_strikes(0);
        // Trenches dug on the old tile do not travel. The fortification of the new tile may raise
        // the value again at the end.
        if (land) land->set_entrenchment(0);
    }
    // A minor of no side has no row of pictures: its unit keeps the picture it has.
    if (landing && three_d_units && picture_row(g, u->country_id) != 0)
        u->set_index(u->id + 53 * picture_row(g, u->country_id) - 48);

    // A landing checks the facing of the units itself, before it draws the map; this keeps the
    // check from being run a second time further down.
    bool facing_done = false;
    Ref<PositionList> landing_path;
    if (landing) {
        u->set_action_points(1);
        u->set_strikes(1);
        u->set_supply(10);
        u->set_morale(g.calculate_individual_unit_morale(u));
        land->set_unloaded(true);
        g.clear_hq_attached_unit_list_of_old_unit_position(position, u->country_id);
        bool hurt = false;
        if (c.terrain_map->item(position) || g.has_resource(position)) {
            if (g.random_boolean(50)) {
                const int32_t s = u->strength;
                // A strength of 10 draws between 5 and 9. A strength of 1 gives 0 for both bounds,
                // so the loss is not taken and the unit keeps its 1: a landing never destroys the
                // unit.
                const int32_t n = g.random_integer(s / 2, s - 1);
                if (n > 0) {
                    u->set_strength(n);
                    hurt = true;
                }
                // The record holds the strength that is left, not the loss.
                if (hurt && o.records_player_actions())
                    replay_list->extend(ReplayStruct::make(std::nullopt, std::nullopt, n, 0, 0, 0, 4, 0,
                                                           Ref<PositionList>(), Ref<Unit>(), false, false));
            }
        }
        // In the AI's turn the message needs both messages_ai_turn and an animation that is not
        // quick; otherwise messages_popups alone decides.
        const bool messages = ai_turn ? !quick_animation && messages_ai_turn : messages_popups;
        if (hurt && messages) {
            turn_ui().wait_milliseconds(50);
            turn_ui().splash_message(
                3000, unit_type_names().item(u->id) + " " + localized_text("#SUFFERS_LANDING_CASUALTIES="),
                u->country_id, "", "");
            draw_map_to_screen();
        }
        if (sound_effects)
            if (auto* s = dynamic_cast<Sound*>(sound.get())) s->play_paratroops_deployment();
        landing_path = same_position_twice(position);
        verify_mirror_status_of_unit_map();
        facing_done = true;
        draw_map_layers_on_background();
        draw_map_to_screen();
        turn_ui().wait_milliseconds(250);
        animate_spotted_enemy_units(position);
        animate_spotted_enemy_resources(position);
    }
    // A headquarters is left out of the attachment update, but any land unit's move has the ranges
    // of the side whose turn it is worked out again.
    if (land) {
        if (u->id != Game::hq_id)
            g.update_hq_attached_unit_list_with_new_unit_position(start, position, u->country_id);
        if (c.axis_turn)
            g.calculate_axis_hq_attachment_range_lists();
        else
            g.calculate_allied_hq_attachment_range_lists();
    }
    // When start and end are the same tile the unit still stands there, and its fog entry must not
    // be cleared.
    if (position != start) {
        c.fog_of_war_map->put(0, start);
        g.movement_state_changed_at(start);
    }
    // Has to run before the flags are cleared below, since it asks whether the move was open and
    // could still be taken back.
    if (u && unit_moved && !unit_permanently_moved) {
        animate_spotted_enemy_units(position);
        animate_spotted_enemy_resources(position);
    }

    // The lists are emptied just below, while the path for the change of tile control is still to
    // be found from them; hence the deep copies.
    const Ref<List<Ref<MapEdge>>> movement = deep_copy(unit_movement_list);
    const Ref<PositionList> controlled = deep_copy(unit_controlled_movement_list);
    unit_movement_list->wipe_out();
    unit_controlled_movement_list->wipe_out();
    unit_controlled_movement_weight = 0;
    // From here on no move is open: undo_move_command returns at once.
    unit_moved = false;
    unit_permanently_moved = false;
    selected_unit_on_second_move = false;
    if (!facing_done) verify_mirror_status_of_unit_map();

    const auto compose = [&] {
        draw_map_layers_on_background();
        draw_map_to_screen();
    };
    const int32_t id = u ? u->id : -1;
    const bool aircraft = id == Game::air_fleet_id || id == Game::tactical_bombers_id ||
                          id == Game::strategic_bombers_id || (id == Game::airships_id && !c.tuvo);
    if (land && !aircraft && !landing) {
        // A path the player steered tile by tile wins over the shortest one, so that control
        // passes along the tiles really taken. An empty controlled list means that the unit was
        // not steered.
        const Ref<PositionList> path =
            controlled->is_empty()
                ? g.calculate_shortest_unit_movement_path(u, start, position, movement, false, false)
                : g.calculate_shortest_unit_controlled_movement_path(u, start, position, controlled, false,
                                                                     false);
        animate_tile_control_update_after_land_unit_move(path);
        if (show_moves || !playing_replay) compose();
    } else if (landing) {
        // The landing flag was read at the top, so clearing prepared here does not change which
        // steps run for this unit.
        para->set_prepared(false);
        animate_tile_control_update_after_land_unit_move(landing_path);
        if (show_moves || !playing_replay) compose();
    } else {
        compose();
    }

    // The fortification of the new tile: its trench, or else the resource. Any unit but the foot soldiers
    // overruns one made to be destroyed (outside the later era only a trench or a fortification).
    const auto fortification_here = [&] {
        const Ref<GameObject> trench = c.trench_map->item(position);
        return trench ? trench.as<Fortification>() : c.resource_map->item(position).as<Fortification>();
    };
    const bool trench = static_cast<bool>(c.trench_map->item(position));
    const Ref<Fortification> overrun = fortification_here();
    // With tuvo set only a trench can be overrun here; without it, a resource with the
    // fortification's id can be too.
    if (u && overrun && overrun->destroy_on_overrun &&
        ((!c.tuvo && r && r->id == Game::fortification_id) || trench) &&
        !(u->id >= Game::corps_id && u->id <= Game::cavalry_id)) {
        // On a tile with both, the trench alone goes. The lookup is then made again, so the unit
        // can still dig in at the fortification left beneath.
        if (trench)
            g.put_trench(Ref<GameObject>(), position);
        else
            g.put_resource(Ref<Resource>(), position);
    }
    // A land unit digs in as deep as the fortification it stands in and its trench warfare allow.
    if (const Ref<Fortification> held = fortification_here(); land && held) {
        const int32_t level =
            attribute_research_of(g, u->country_id)->level_array->item(Game::trench_warfare);
        // Level 3 with a terrain value of 6 gives 9 / 2, cut down to 4. The cap only raises the
        // entrenchment, which was set to 0 above.
        const int32_t cap = (level + c.terrain_defence_list->i_th(held->id + 16)->me) / 2;
        if (land->entrenchment < cap) land->set_entrenchment(cap);
    }
    draw_date_area_to_buffer_dc();
    draw_buffered_date_area_to_screen();
}
QZ7_TURN_GUARD("commit_last_unit_moved")

void MainWindow::commit_last_unit_on_second_move() try {
    if (const Ref<Unit> u = game->unit_at(last_unit_position_selected)) {
        u->set_action_points(0);
        if (!keeps_strikes(u->id)) u->set_strikes(0);
    }
    selected_unit_on_second_move = false;
}
QZ7_TURN_GUARD("commit_last_unit_on_second_move")

void MainWindow::undo_move_command() try {
    Game& g = *game;
    // Nothing to take back unless a move is open, may still be taken back, and its unit stands where it
    // went.
    if (!unit_moved || unit_permanently_moved || !g.has_unit(unit_moved_to_position)) return;
    const MapPosition start = last_unit_position_selected;
    const Ref<Unit> u = g.unit_at(unit_moved_to_position);
    // The unit is on no tile between these two calls; u holds on to it.
    remove_unit_and_update_fog_of_war_map(unit_moved_to_position);
    add_unit_and_update_fog_of_war_map(u, start);
    const Ref<Paratroops> para = u.as<Paratroops>();
    if (three_d_units && para && para->prepared && picture_row(g, u->country_id) != 0)
        u->set_index(53 * (picture_row(g, u->country_id) - 1) + 5 + u->id);
    // The same update as on closing a move, with the two tiles exchanged.
    if (!u.as<LandUnit>().is_void() && u->id != Game::hq_id)
        g.update_hq_attached_unit_list_with_new_unit_position(unit_moved_to_position, start, u->country_id);
    // The unit is selected and ready to move again. last_unit_position_selected needs no change,
    // as it kept the starting tile while the move was open.
    unit_moved = false;
    selected_unit_is_moveable = true;
    unit_controlled_movement_list->wipe_out();
    unit_controlled_movement_weight = 0;
    unit_movement_list = g.calculate_unit_movement_range_list(u, start, make_ref<PositionList>());
    draw_map_layers_on_background();
    draw_map_to_screen();
    draw_unit_text_to_screen(start.x, start.y);
    draw_resource_box_to_screen();
    if (resource_position_selected) draw_resource_text_to_screen(start.x, start.y);
    // Asked for by position, so the unit must already be back on its tile.
    unit_strike_range_list = g.calculate_unit_strike_range_list(start);
    if (u->id == Game::air_fleet_id || u->id == Game::carrier_id)
        air_fleet_range_list = g.calculate_air_fleet_range_list(start, false);
    game_menu_buttons_offset = 2;
    set_game_menu_tool_tips();
    draw_all_game_menu_buttons_to_screen();
    draw_message_text_to_screen("");
    // The list counts from one, so count() names the last record: of 4 records the fourth goes. An
    // empty list is left alone.
    if (g.options->records_player_actions() && !replay_list->is_empty())
        replay_list->remove_i_th(replay_list->count());
}
QZ7_TURN_GUARD("undo_move_command")

void MainWindow::select_next_active_unit() try {
    Game& g = *game;
    last_button_highlighted = -1;
    if (!g.active_units()) return;
    MapPosition from{0, 0};
    // With a move open, the search starts from the tile the unit went to.
    if (!unit_moved)
        from = {last_unit_position_selected.x, last_unit_position_selected.y + 1};
    else
        from = {unit_moved_to_position.x, unit_moved_to_position.y + 1};
    std::optional<MapPosition> found;
    // One pass over the map from the tile below the selection, column by column, round to the start.
    const int64_t tiles = static_cast<int64_t>(map_width) * map_height;
    int32_t x = from.x, y = from.y;
    // The selected tile comes up only after all the others, so its unit is found again only if no
    // other can act. On a map 8 high, a start below row 7 has y at 8 and goes on at row 0 of the
    // next column; after the last column comes column 0.
    for (int64_t n = 0; n <= tiles && !found; ++n) {
        if (y >= map_height) {
            y = 0;
            x = (x + 1) % map_width;
        }
        const MapPosition p{x, y++};
        const Ref<Unit> u = g.unit_at(p);
        if (!u || u->asleep) continue;
        const bool gun = keeps_strikes(u->id);
        // The rule of actionable_unit without its second-move case: a gun with no action points
        // counts only if its combat target info has an ap of 0.
        const bool acts = u->action_points > 0 || (u->strikes > 0 && !gun) ||
                          (gun && u->strikes > 0 && u->combat_target_info->ap == 0);
        const bool own = g.campaign->axis_turn ? g.axis_unit(u) : g.allied_unit(u);
        if (acts && own) found = p;
    }
    if (!found) return;
    // While this is set, map_left_button_down hands a click to unload_click, and the unit found
    // would not be selected.
    if (unloading_unit) unloading_unit = false;
    // The map is centred first, because the click below needs the tile's point on the screen.
    // Without such a point the map stays centred and nothing is selected.
    center_map_on_map_position(*found, true);
    const std::optional<plat::gfx::Point> point = mouse_map_position(*found);
    if (!point) return;
    // Going through the mouse handlers selects the unit by the same rules as a click made by hand.
    on_left_button_down(0, point->x, point->y);
    on_left_button_up(0, point->x, point->y);
}
QZ7_TURN_GUARD("select_next_active_unit")

}  // namespace qz7
