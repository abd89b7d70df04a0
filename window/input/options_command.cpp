// Command 28: the options dialog in a running game. The window takes over what the dialog wrote to
// "qz7.ini"; the rule options of the game change only where the game allows changes, and only what
// changed is recomputed (the fog of war, the action points for the weather, the unit sheets).
#include "app/main_window.h"
#include "dialogs/front_end/options_dialog.h"
#include "engine/game.h"

namespace qz7 {

// Needs a running game, since the game and its options are used without a test.
void MainWindow::options_command() {
    Game& g = *game;
    Options& o = *g.options;
    change_cursot_to_wait();
    stop_active_units_flashing(true);
    // These three values are taken before the dialog runs, because the loading below overwrites
    // them. Comparing old with new decides what is recomputed.
    const bool kept_three_d = three_d_units;
    const bool kept_fog = o.fog_of_war;
    const bool kept_weather = o.weather;

    options_dialog().run();
    change_cursor_to_default();
    change_cursot_to_wait();

    load_settings(execution_path() + "qz7.ini");
    read_display_switches();
    multiplayer_quick_animation = setting_switch_on(real_setting_value("#MULTIPLAYER_QUICK_ANIMATION="));
    if (!o.ai) {
        // Watching the other side's moves only means something against the computer.
        show_moves = false;
        quick_animation = multiplayer_quick_animation;
        quick_logic = false;
        messages_ai_turn = false;
    }
    // Once a game has allow_changes off, its rules stay as they are whatever the file says.
    if (o.allow_changes) {
        const GameStartSettings s = game_start_settings_from_file();
        o.fog_of_war = s.fog_of_war;
        o.weather = s.weather;
        o.undo_moves = s.undo_moves;
        o.retreats = s.retreats;
        o.allow_changes = s.allow_changes;
        o.production_delay = s.production_delay;
        o.soft_build_limits = s.soft_build_limits;
        // This tests the value just read, not the old one. If the player switches allow_changes
        // off in this dialog, fog, weather and the other rules above are still taken over one last
        // time, but research and diplomacy are not.
        if (o.allow_changes) {
            // A rule the campaign does not have cannot be switched on from the settings file.
            if (g.campaign->research) o.research = s.research;
            if (g.campaign->diplomacy) o.diplomacy = s.diplomacy;
        }
    }
    border_style = static_cast<int32_t>(real_setting_value("#BORDER_STYLE="));
    land_counter_style = static_cast<int32_t>(real_setting_value("#LAND_COUNTER_STYLE="));
    naval_counter_style = static_cast<int32_t>(real_setting_value("#NAVAL_COUNTER_STYLE="));
    // The arguments are value, then button: 4 disables, 0 enables. Buttons 5 and 6 also guard
    // Ctrl+R and Ctrl+D in kRows.
    game_menu_button_states.put(o.research ? 0 : 4, 5);
    game_menu_button_states.put(o.diplomacy ? 0 : 4, 6);

    const bool three_d_changed = three_d_units != kept_three_d;
    // A changed 3D setting needs only the mirror check, while changed fog is recalculated first
    // and the check follows it.
    if (three_d_changed || o.fog_of_war != kept_fog) {
        if (o.fog_of_war != kept_fog) g.calculate_fog_of_war(true);
        verify_mirror_status_of_unit_map();
    }
    if (o.weather != kept_weather) {
        // Only the side whose turn it is gets its action points recalculated.
        if (g.campaign->axis_turn)
            g.calculate_axis_action_points_after_weather_flag_change();
        else
            g.calculate_allied_action_points_after_weather_flag_change();
    }

    // Result 2 changes the cooperative level and then redraws from the reset buffer, including the
    // mini map and the scroll box. Any other result takes the plain redraw below.
    if (options_dialog().result_id() == 2) {
        change_cooperative_level();
        draw_reset_buffer_dc();
        draw_logo_to_buffer_dc();
        draw_client_buffer_to_screen();
        draw_all_game_menu_buttons_to_screen();
        draw_mini_map_to_screen();
        draw_scroll_box_to_screen(map_offset_x, map_offset_y);
    } else {
        // The unit and flag surfaces depend on the 3D setting, so they are rebuilt before the map
        // layers are drawn. This is skipped when the setting came back unchanged.
        if (three_d_changed) {
            initialize_unit_surface();
            initialize_three_d_flag_surface();
            initialize_military_flag_surface();
            initialize_unit_zoomless_surface();
            initialize_three_d_flag_zoomless_surface();
            initialize_military_flag_zoomless_surface();
        }
        draw_reset_buffer_dc();
        draw_map_layers_on_background();
        draw_map_to_buffer_dc();
        draw_logo_to_buffer_dc();
        draw_client_buffer_to_screen();
        draw_all_game_menu_buttons_to_screen();
    }
    set_flag_tool_tips();
    start_delay_timer();
    change_cursor_to_default();
}

}  // namespace qz7
