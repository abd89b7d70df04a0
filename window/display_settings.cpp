// The display set up again from "qz7.ini" after the settings dialog. Over the main screen only the
// mode, the window and the client buffer change; a running game's surfaces are rebuilt by the game
// window.
#include "app/failure_handling.h"
#include "app/main_window.h"
#include "platform/gfx/ddraw.h"
#include "platform/screen.h"
#include "platform/ui/window_system.h"

namespace qz7 {

// Stores the new settings in the fields first, then changes the display mode, then the window,
// then the client buffer. Each later step works with what the earlier ones have set.
void MainWindow::change_cooperative_level() try {
    load_settings(execution_path() + "qz7.ini");
    const bool full = setting_switch_on(real_setting_value("#FULL_SCREEN="));
    const bool device = sound_control && sound_control->enabled();
    // The sound switches are taken over before the comparison below, so a change of sound alone
    // still counts although the method then returns early. Without an enabled sound device both
    // stay off.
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
    // The rectangles get no arguments, so the new size has to be in the fields by now.
    set_game_rect();
    set_map_rect();
    // Without a DirectDraw object the mode is left alone, and only the window and its buffer
    // change.
    if (dd) {
        dd->set_cooperative_level(this, plat::ddraw::DDSCL_NORMAL);
        if (full_screen) {
            dd->set_cooperative_level(this, plat::ddraw::DDSCL_EXCLUSIVE | plat::ddraw::DDSCL_FULLSCREEN |
                                                plat::ddraw::DDSCL_ALLOWREBOOT);
            dd->set_display_mode(main_window_width, main_window_height, bit_depth, 0, 0);
        } else {
            dd->set_cooperative_level(this, plat::ddraw::DDSCL_NORMAL);
            // A windowed game gives the desktop back its original size, but with the bit depth
            // from the settings.
            dd->set_display_mode(original_screen_width, original_screen_height, bit_depth, 0, 0);
        }
    }
    // Read after the mode switch, so the window is centred on the new screen. A 1280x1024 window
    // on a 1920x1080 screen lands at 320, 28; one that fills the screen lands at 0, 0.
    const int32_t screen_width = plat::system_metrics(plat::SM_CXSCREEN);
    const int32_t screen_height = plat::system_metrics(plat::SM_CYSCREEN);
    set_pos({screen_width / 2 - main_window_width / 2, screen_height / 2 - main_window_height / 2},
            {main_window_width, main_window_height}, plat::ui::SWP_NOREDRAW);
    // Made anew only after the window has its final size.
    initialize_client_buffer_dc();
    recreate_gdip_graphics();
}
QZ7_WINDOW_GUARD("change_cooperative_level")

}  // namespace qz7
