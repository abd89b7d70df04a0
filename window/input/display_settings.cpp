// The display set up again from "qz7.ini" after the settings or options dialog, and the grid switch.
// Over the main screen only the mode, the window and the client buffer change; in a game every surface
// is made again and the view keeps its middle tile.
#include <algorithm>

#include "app/failure_handling.h"
#include "app/main_window.h"
#include "platform/gfx/ddraw.h"
#include "platform/screen.h"
#include "platform/ui/window_system.h"

namespace qz7 {

void MainWindow::change_cooperative_level() try {
    load_settings(execution_path() + "qz7.ini");
    const bool full = setting_switch_on(real_setting_value("#FULL_SCREEN="));
    const bool device = sound_control && sound_control->enabled();
    sound_effects = setting_switch_on(real_setting_value("#SOUND_EFFECTS=")) && device;
    music = setting_switch_on(real_setting_value("#MUSIC=")) && device;
    const int32_t width = static_cast<int32_t>(real_setting_value("#WINDOW_WIDTH="));
    const int32_t height = static_cast<int32_t>(real_setting_value("#WINDOW_HEIGHT="));
    const int32_t depth = static_cast<int32_t>(real_setting_value("#BIT_DEPTH="));
    const bool acceleration = setting_switch_on(real_setting_value("#VIDEO_ACCELERATION="));
    if (width == main_window_width && height == main_window_height && full == full_screen && depth == bit_depth &&
        acceleration == video_acceleration)
        return;
    main_window_width = width;
    main_window_height = height;
    full_screen = full;
    bit_depth = depth;
    video_acceleration = acceleration;
    set_game_rect();
    set_map_rect();
    // The tile in the middle of the view, counted with the new size, stays in the middle.
    const MapPosition centre =
        MapPosition::make(std::clamp(map_offset_x + max_visible_horizontal_tiles() / 2, 0, std::max(map_width - 1, 0)),
                          std::clamp(map_offset_y + max_visible_vertical_tiles() / 2, 0, std::max(map_height - 1, 0)));
    if (initialized) release_surface_attributes();
    // The cooperative levels and modes are recorded as asked; the platform never changes the real
    // screen mode and shows full screen as the desktop's full screen, scaled.
    if (dd) {
        dd->set_cooperative_level(this, plat::ddraw::DDSCL_NORMAL);
        if (full_screen) {
            dd->set_cooperative_level(this, plat::ddraw::DDSCL_EXCLUSIVE | plat::ddraw::DDSCL_FULLSCREEN |
                                                plat::ddraw::DDSCL_ALLOWREBOOT);
            dd->set_display_mode(main_window_width, main_window_height, bit_depth, 0, 0);
        } else {
            dd->set_cooperative_level(this, plat::ddraw::DDSCL_NORMAL);
            dd->set_display_mode(original_screen_width, original_screen_height, bit_depth, 0, 0);
        }
    }
    const int32_t screen_width = plat::system_metrics(plat::SM_CXSCREEN);
    const int32_t screen_height = plat::system_metrics(plat::SM_CYSCREEN);
    set_pos({screen_width / 2 - main_window_width / 2, screen_height / 2 - main_window_height / 2},
            {main_window_width, main_window_height}, plat::ui::SWP_NOREDRAW);
    if (initialized) {
        initialize_primary_surface();
        initialize_map_surface();
        initialize_map_buffer_surface();
        refresh_surfaces();
        initialize_zoom_buffer_surface();
        initialize_war_map_buffer_surface();
        initialize_info_bar_dc();
        initialize_unit_box_bitmap();
        initialize_resource_box_bitmap();
        initialize_flag_mpp_box_bitmap();
    }
    initialize_client_buffer_dc();
    recreate_gdip_graphics();
    if (!initialized) return;
    last_map_position = MapPosition::make(0, 0);
    center_map_on_map_position(centre, true);
    reset_war_map_surface();
    reset_map_surface();
    set_flag_tool_tips();
    set_game_menu_tool_tips();
    if (zoom == 4) {
        draw_war_map_to_buffer();
        draw_activation_sprites_to_buffer(false);
    }
}
QZ7_WINDOW_GUARD("change_cooperative_level")

// No guard of its own: a failure goes on to the command or the key that asked for it.
void MainWindow::toggle_grid() {
    change_cursot_to_wait();
    const std::string settings = execution_path() + "qz7.ini";
    // A line written otherwise (no blank after the sign, say) is left alone; the switch still turns.
    if (setting_switch_on(real_setting_value("#GRID=")))
        replace_line_in_text_file("#GRID= 1", "#GRID= 0", settings);
    else
        replace_line_in_text_file("#GRID= 0", "#GRID= 1", settings);
    grid = !grid;
    load_settings(settings);
    draw_map_layers_on_background();
    draw_map_to_screen();
    draw_all_game_menu_buttons_to_screen();
    change_cursor_to_default();
}
}  // namespace qz7
