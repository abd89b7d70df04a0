// The start of a game from a saved game in the window: the window steps of a new game's start (the
// campaign's customisation, the splash image, the settings, the graphics, the timers) around the load's
// state steps, then the player's half of the turn it was saved in.
#include <optional>

#include "app/main_window.h"
#include "dialogs/messages/message_boxes.h"
#include "dialogs/front_end/select_campaign_dialog.h"
#include "engine/game.h"
#include "platform/fs.h"
#include "sound/sound.h"

namespace qz7 {

void MainWindow::start_game_from_saved(const Ref<SavedGame>& saved) {
    // The campaign's customisation, as its selection applies it at a new game's start.
    const std::string file = saved && saved->kept_state ? saved->kept_state->start_campaign_file : std::string();
    const std::string folder =
        is_plain_file_name(file) ? execution_path() + localized_text("#CAMPAIGNS=") + "\\_" + file + "\\" : "";
    // A campaign without a customisation folder plays with the standard files, as its new game did after
    // the campaign list's warning. A folder damaged since is refused with that warning, said here over
    // the main window: the campaign list's own box has no list to stand on at a load.
    if (!folder.empty() && plat::fs::is_folder(folder)) {
        last_path = folder;
        if (const std::optional<std::string> fault = select_campaign_dialog().apply_customizations(last_path))
            information_message_main_dialog().activate_dialog(*this, white, localized_text("#WARNING="), *fault,
                                                              localized_text("#NO_CUSTOMIZATION="), "");
    } else {
        initialize_support_file_path_lists();
        last_path.clear();
    }
    initialize_main_menu_buttons_dc();
    initialize_main_screen_buttons_dc();
    initialize_main_screen_image();
    initialize_small_popup_message_bitmap();

    show_loading_screen();

    const std::string settings = execution_path() + "qz7.ini";
    load_settings(settings);
    start_game_from_saved_state(saved, game_start_settings_from_file());
    read_display_switches();
    border_style = static_cast<int32_t>(real_setting_value("#BORDER_STYLE="));
    land_counter_style = static_cast<int32_t>(real_setting_value("#LAND_COUNTER_STYLE="));
    naval_counter_style = static_cast<int32_t>(real_setting_value("#NAVAL_COUNTER_STYLE="));
    const bool device = sound && sound->enabled();
    sound_effects = setting_switch_on(real_setting_value("#SOUND_EFFECTS=")) && device;
    music = setting_switch_on(real_setting_value("#MUSIC=")) && device;

    initialize_game_screen();
    // The mini map's device context is new and blank: it is drawn before the first paint shows it, as at
    // a new game's start.
    draw_map_on_mini_map_dc();
    last_unit_position_selected = MapPosition::make(0, 0);

    start_game_screen_timers();
    process_pending_message();
    invalidate(true);
    update();
    start_loaded_turn();
}

}  // namespace qz7
