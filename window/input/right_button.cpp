// The right button in a game: it cancels what a left click started (a placement, an operational move,
// an unloading, a display mode), opens a major's production queue from its flag, offers a selected
// headquarters to attach or detach the clicked unit, drops a selection, or selects the clicked tile
// and shows its context menu. At the whole-map zoom it zooms in on the clicked place.
#include "app/main_window.h"
#include "dialogs/production/production_dialog.h"
#include "engine/game.h"
#include "platform/ui/messages.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// Silent when sound effects are off or there is no sound object.
void click_sound(MainWindow& w) {
    if (w.sound_effects && w.sound) w.sound->play_button_click();
}

}  // namespace

// Repaints the map, unit box, date, MPP text, buttons and logo after something was cancelled. Call
// it after reset_lists_and_flags, as the callers here do, or the map is drawn with the old
// selection.
void MainWindow::full_redraw_after_cancel() {
    draw_map_layers_on_background();
    draw_map_to_screen();
    draw_unit_box_to_screen();
    draw_date_area_to_buffer_dc();
    draw_buffered_date_area_to_screen();
    draw_mpp_text_to_screen();
    draw_all_game_menu_buttons_to_screen();
    draw_logo_to_screen();
}

// Runs when a popup is closed without a choice: puts the buffered screen back, drops the selection
// and its lists, then redraws.
void MainWindow::close_context_menu() try {
    draw_client_buffer_to_screen();
    reset_lists_and_flags();
    draw_map_layers_on_background();
    draw_map_to_screen();
    draw_unit_box_to_screen();
    draw_mpp_text_to_screen();
    draw_logo_to_screen();
    start_delay_timer();
    // Cleared last, so the flag stays set until the redraw is done.
    track_menu_popped_up = false;
}
QZ7_TURN_GUARD("close_context_menu")

void MainWindow::track_context_popup(const plat::ui::MenuRef& menu, int x, int y) try {
    // The popup is placed in screen coordinates, but the click came in client coordinates.
    const plat::gfx::Point at = client_to_screen({x, y});
    // Set before the call below, which does not return until the menu is closed.
    track_menu_popped_up = true;
    // TPM_RETURNCMD makes the call return the chosen id instead of sending a command message; 0
    // means nothing was chosen.
    const int chosen = plat::ui::track_popup_menu(menu, plat::ui::TPM_RIGHTBUTTON | plat::ui::TPM_RETURNCMD, at.x,
                                                  at.y, *this);
    if (chosen != 0) {
        // The command runs after this handler, as any menu command does.
        plat::ui::windows().post(*this, plat::ui::WM_COMMAND, static_cast<uintptr_t>(chosen), 0);
    } else if (exists() && show_game) {
        // Left without a choice: the press that closed it is spent, and the map takes clicks again.
        close_context_menu();
    }
    // Messages are handled while the menu is open, so the window may be gone by now and is tested
    // again. The empty message is the usual Win32 step after a popup menu.
    if (exists()) plat::ui::windows().post(*this, plat::ui::WM_NULL);
}
QZ7_TURN_GUARD("track_context_popup")

std::vector<int32_t> MainWindow::flag_strip_countries() try {
    Game& g = *game;
    // The flags stand in the order of the resource box: the Allies first, then the Axis.
    std::vector<int32_t> shown;
    // Alignment 2 is the Allies and 1 the Axis. If countries 1 and 3 are Axis and 2 and 4 Allied,
    // the four come out as 2, 4, 1, 3.
    for (int32_t alignment : {2, 1})
        for (int32_t id = 1; id <= 8; ++id) {
            const Country& c = *g.country(id);
            // Surrendered countries drop out only in a campaign with objectives. Each one left out
            // moves the later flags up a place, so the list must agree with the flags drawn.
            if (c.alignment == alignment && !(g.campaign->objectives && c.surrendered)) shown.push_back(id);
        }
    return shown;
}
QZ7_TURN_GUARD("flag_strip_countries")

void MainWindow::flag_strip_right_click(int x, int y) try {
    Game& g = *game;
    const std::vector<plat::gfx::Rect> flags = flag_rect_array();
    const std::vector<int32_t> shown = flag_strip_countries();
    // Uses the same numbers as Country::alignment, so the two can be compared directly below.
    const int32_t side = g.campaign->axis_turn ? 1 : 2;
    // The first rectangle belongs to no country in the list, so country n sits at rectangle n + 1:
    // with 8 countries shown, rectangles 1 to 8 are tested. The second condition stops the loop if
    // there are fewer rectangles.
    for (size_t n = 0; n < shown.size() && n + 1 < flags.size(); ++n) {
        if (!mouse_on_rect(flags[n + 1], x, y)) continue;
        const int32_t id = shown[n];
        // Under the fog a player reads only the queues of his own side.
        if (g.options->fog_of_war && g.country(id)->alignment != side) continue;
        if (sound_effects && sound) sound->play_menu_selection();
        game_production_dialog().activate_dialog(*this, id);
        change_cursot_to_wait();
        draw_mpp_text_to_buffer_dc();
        draw_client_buffer_to_screen();
        start_delay_timer();
        change_cursor_to_default();
    }
}
QZ7_TURN_GUARD("flag_strip_right_click")

void MainWindow::right_click_with_selection(int x, int y) try {
    Game& g = *game;
    click_sound(*this);
    const std::optional<MapPosition> under = map_mouse_position(x, y);
    const Ref<Unit> u = under ? g.unit_at(*under) : Ref<Unit>();
    Ref<Hq> hq;
    // Stays empty if the selected unit is no headquarters or has a move pending; the click then
    // simply drops the selection.
    if (unit_position_selected && !unit_moved) hq = g.unit_at(last_unit_position_selected).as<Hq>();
    // Off the map p is only a default position. No menu can open with it, because u is empty then
    // and both attachable_now and attached are false.
    const MapPosition p = under.value_or(MapPosition{});
    const auto attachable_now = [&] {
        if (!u) return false;
        const Ref<Paratroops> para = u.as<Paratroops>();
        const Ref<Engineers> engineers = u.as<Engineers>();
        // Having no action points left does not rule out prepared paratroops or engineers with a
        // fortification under way.
        return u->action_points != 0 || (para && para->prepared) ||
               (engineers && engineers->fortification_start_date.has_value());
    };
    const bool accepts = hq_attachment_highlights && hq && g.friendly_unit(hq) && hq->mode != 0;
    // index_of gives 0 for a position that is not in the list, so every nonzero result means
    // found.
    const bool attached = accepts && u && hq->attached_unit_list->index_of(p) != 0;
    // The range list is tested first, so a tile found in both lists gets the attach menu and not
    // the detach menu.
    if (accepts && attachable_now() && hq->attachment_range_list->index_of(p) != 0) {
        const int32_t limit = g.country(hq->country_id)->max_hq_attachments;
        // A full headquarters still opens the menu, but with item 61 greyed: at a limit of 5, a
        // count of 5 greys it and 4 leaves it enabled.
        attach_menu()->enable_item(61, hq->attached_unit_list->count() == limit ? plat::ui::MF_GRAYED
                                                                                 : plat::ui::MF_ENABLED);
        draw_unit_selection_highlight_on_map_surface(p);
        draw_map_to_screen();
        // The chosen command arrives as a posted message after this handler has ended, so the
        // clicked tile has to be remembered for it.
        unit_attach_detach_position = p;
        // Keeps the screen with the fresh highlight in the buffer, which close_context_menu puts
        // back first if nothing is chosen.
        draw_client_to_buffer_dc();
        track_context_popup(attach_menu(), x, y);
    } else if (attached && attachable_now()) {
        draw_unit_selection_highlight_on_map_surface(p);
        draw_map_to_screen();
        unit_attach_detach_position = p;
        draw_client_to_buffer_dc();
        track_context_popup(detach_menu(), x, y);
    } else if (attached) {
        // The unit is attached but cannot be changed now, so only the cancel menu is offered and
        // no attach or detach position is stored.
        draw_unit_selection_highlight_on_map_surface(p);
        draw_map_to_screen();
        draw_client_to_buffer_dc();
        track_context_popup(cancel_menu(), x, y);
    } else {
        track_menu_popped_up = false;
        // Pending moves are committed before reset_lists_and_flags runs, while the selection they
        // belong to still stands.
        if (unit_moved) commit_last_unit_moved();
        if (selected_unit_on_second_move) commit_last_unit_on_second_move();
        reset_lists_and_flags();
        full_redraw_after_cancel();
        start_delay_timer();
        if (under) draw_info_bar_text_to_screen(p.x, p.y);
        if (target_cursor_set) {
            target_cursor_set = false;
            recon_target_cursor_set = false;
            draw_date_area_to_buffer_dc();
            draw_buffered_date_area_to_screen();
            draw_map_to_screen();
        }
        recon_target_cursor_set = false;
    }
}
QZ7_TURN_GUARD("right_click_with_selection")

void MainWindow::right_click_without_selection(int x, int y) try {
    Game& g = *game;
    const std::optional<MapPosition> under = map_mouse_position(x, y);
    // Past the map's last column or row there is no tile to describe.
    if (!under) return;
    const MapPosition p = *under;
    const ClickedTile t = clicked_tile(p);
    build_context_menu(t);
    const bool unit_visible = t.unit && !t.unit_hidden;
    // A tile with nothing to show returns before the click sound and before any selection changes.
    // A hidden unit does not count as something to show.
    if (!t.river && !t.terrain && !t.resource_shown && !unit_visible) return;

    click_sound(*this);
    stop_active_units_flashing(false);
    if (t.river || t.terrain) {
        last_terrain_position_selected = p;
        terrain_position_selected = true;
    }
    if (t.resource_shown) {
        last_resource_position_selected = p;
        resource_position_selected = true;
        set_flag_tool_tips();
    }
    if (t.unit) {
        last_unit_position_selected = p;
        unit_position_selected = true;
        set_flag_tool_tips();
        // Filled before the map is redrawn below, so the range belongs to the unit just selected.
        if (t.unit->id == Game::air_fleet_id || t.unit->id == Game::carrier_id)
            air_fleet_range_list = g.calculate_air_fleet_range_list(p, false);
    }
    draw_map_layers_on_background();
    draw_map_to_screen();

    set_context_menu_item_states(t);

    if (unit_visible) {
        draw_unit_text_to_screen(p.x, p.y);
        draw_date_area_to_buffer_dc();
        draw_buffered_date_area_to_screen();
    }
    // Resource text is for tiles without a visible unit. With a hidden unit on the resource, the
    // text is the same choice as for an empty one.
    if ((!t.unit || t.unit_hidden) && t.resource_shown) draw_resource_text_to_screen(p.x, p.y);
    draw_client_to_buffer_dc();
    track_context_popup(context_menu(), x, y);
}
QZ7_TURN_GUARD("right_click_without_selection")

void MainWindow::game_right_button_down(int keys, int x, int y) try {
    // Clicks are ignored until the network game runs, and again after network_pause_request has
    // cleared network_started.
    if (game->options->network && !network_started) return;
    const bool in_map = mouse_on_rect(game_rect, x, y);
    const std::optional<plat::gfx::Rect> strip = flag_strip_rect();
    // Shared by the cancelled placement, operational move and unloading. The tile's text is drawn
    // only if the click was on the map and on a real tile.
    const auto cancel = [&] {
        reset_lists_and_flags();
        full_redraw_after_cancel();
        if (in_map)
            if (const std::optional<MapPosition> p = map_mouse_position(x, y)) draw_info_bar_text_to_screen(p->x, p->y);
        start_delay_timer();
    };
    // The order of the branches decides what one click does: a started action is cancelled first,
    // then a display mode is left, and only then do flags, selections and tiles get the click.
    if (placing_new_unit && zoom != 4) {
        cancel();
        // After a cancelled placement, command 18 takes the player back to the new units.
        on_menu_command(18);
    } else if ((operating_unit || unloading_unit) && zoom != 4) {
        cancel();
    } else if (showing_supply && zoom != 4) {
        hide_show_supply();
    } else if (showing_partisans && zoom != 4) {
        hide_show_partisans();
    } else if (temporarily_hiding_units && zoom != 4) {
        hide_show_units();
    } else if (strip && mouse_on_rect(*strip, x, y) && !playing_replay) {
        flag_strip_right_click(x, y);
    } else if (in_map && (unit_position_selected || resource_position_selected) && !playing_replay && zoom != 4) {
        right_click_with_selection(x, y);
    } else if (in_map && !playing_replay && zoom != 4) {
        right_click_without_selection(x, y);
    } else if (zoom == 4) {
        // Centering comes first, while the click can still be scaled from the whole-map view. Then
        // zoom is set to 2 and one wheel step of 120 is sent, the same step the "-" key sends.
        if (in_map) center_map_on_map_position(scaled_map_mouse_position(game_rect, x, y), false);
        zoom = 2;
        on_mouse_wheel(120, keys, x, y);
    }
    if (!playing_replay) change_cursor_to_default();
}
QZ7_TURN_GUARD("game_right_button_down")

}  // namespace qz7
