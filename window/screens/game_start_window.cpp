// The start of a game after its dialogs: the window's own steps (the splash image, the settings, the
// sound switches, the graphics of a game, the timers) between the state steps the turn sequence runs,
// in the order the start command takes them.
#include "app/main_window.h"
#include "app/text_file_support.h"
#include "engine/game.h"
#include "sound/sound.h"

namespace qz7 {

GameStartSettings MainWindow::game_start_settings_from_file() {
    const auto on = [&](const char* key) { return setting_switch_on(real_setting_value(key)); };
    GameStartSettings s;
    s.fog_of_war = on("#FOG_OF_WAR=");
    s.weather = on("#WEATHER=");
    s.undo_moves = on("#UNDO_MOVES=");
    s.retreats = on("#RETREATS=");
    s.allow_changes = on("#ALLOW_CHANGES=");
    s.production_delay = on("#PRODUCTION_DELAY=");
    s.soft_build_limits = on("#SOFT_BUILD_LIMITS=");
    s.research = on("#RESEARCH=");
    s.diplomacy = on("#DIPLOMACY=");
    s.last_turn_summary = on("#LAST_TURN_SUMMARY=");
    s.messages_popups = on("#MESSAGES=");
    s.quick_animation = on("#QUICK_ANIMATION=");
    s.quick_logic = on("#QUICK_LOGIC=");
    s.messages_ai_turn = on("#MESSAGES_AI_TURN=");
    return s;
}

void MainWindow::read_display_switches() {
    const auto on = [&](const char* key) { return setting_switch_on(real_setting_value(key)); };
    three_d_units = on("#3D_UNITS=");
    grid = on("#GRID=");
    national_colors = on("#NATIONAL_COLORS=");
    borders = on("#BORDERS=") && game->campaign->borders;
    unit_experience_medals = on("#UNIT_EXPERIENCE_MEDALS=");
    unit_strength_values = on("#UNIT_STRENGTH_VALUES=");
    resource_strength_values = on("#RESOURCE_STRENGTH_VALUES=");
    research_values = on("#RESEARCH_VALUES=");
    hq_attachment_highlights = on("#HQ_ATTACHMENT_HIGHLIGHTS=");
    intercept_range_highlights = on("#INTERCEPT_RANGE_HIGHLIGHTS=");
    escort_range_highlights = on("#ESCORT_RANGE_HIGHLIGHTS=");
    national_morale_objectives = on("#NATIONAL_MORALE_OBJECTIVES=");
    alternate_capitals = on("#ALTERNATE_CAPITALS=");
    last_turn_summary = on("#LAST_TURN_SUMMARY=");
    messages_popups = on("#MESSAGES=");
    multiplayer_quick_animation = false;
    show_moves = on("#SHOW_MOVES=");
    quick_animation = on("#QUICK_ANIMATION=");
    quick_logic = on("#QUICK_LOGIC=");
    messages_ai_turn = on("#MESSAGES_AI_TURN=");
}

void MainWindow::start_game_window_steps() {
    show_loading_screen();

    const std::string settings = execution_path() + "qz7.ini";
    load_settings(settings);
    read_display_switches();
    start_game_connections_and_settings(game_start_settings_from_file());
    border_style = static_cast<int32_t>(real_setting_value("#BORDER_STYLE="));
    land_counter_style = static_cast<int32_t>(real_setting_value("#LAND_COUNTER_STYLE="));
    naval_counter_style = static_cast<int32_t>(real_setting_value("#NAVAL_COUNTER_STYLE="));

    // Without a sound device the settings file is put right, so that it never promises sound.
    const bool device = sound && sound->enabled();
    if (!device && setting_switch_on(real_setting_value("#SOUND_EFFECTS=")))
        TextDirectoryFileSupport::replace_line_in_text_file("#SOUND_EFFECTS= 1", "#SOUND_EFFECTS= 0", settings);
    if (!device && setting_switch_on(real_setting_value("#MUSIC=")))
        TextDirectoryFileSupport::replace_line_in_text_file("#MUSIC= 1", "#MUSIC= 0", settings);
    load_settings(settings);
    sound_effects = setting_switch_on(real_setting_value("#SOUND_EFFECTS=")) && device;
    music = setting_switch_on(real_setting_value("#MUSIC=")) && device;

    initialize_game_screen();
    start_game_preparation();
    draw_small_message_popup_to_screen(localized_text("#CALCULATING_SUPPLY="), splash_image != nullptr);
    last_unit_position_selected = MapPosition::make(0, 0);
    start_game_first_computations();

    start_game_screen_timers();
    reloads_count = 0;
    reset_reloads_count = false;
    master_play_time = Time{};
    play_time = Time{};

    start_game_first_side();
    process_pending_message();
    invalidate(true);
    update();
    start_game_first_turn();
}

// The game screen's first frame while a game is prepared: the campaign's splash image fading in, the load
// music in place of the front end's, and the "Loading" message (which the popup routine leaves out while a
// splash image is shown).
void MainWindow::show_loading_screen() {
    show_main_screen = false;
    show_game = true;
    initialize_splash_image(last_path);
    if (splash_image) {
        const plat::gfx::Rect c = client_rect();
        DrawingRoutines::draw_image_fading_in(*splash_image, *client_dc, c.width() / 2 - splash_image->width() / 2,
                                              c.height() / 2 - splash_image->height() / 2,
                                              {false, true, false, 0, 0, 0, 0, 50, 0});
        backing_changed();
    }
    auto* game_sound = dynamic_cast<Sound*>(sound.get());
    if (music && sound) {
        sound->stop_intro();
        sound->stop_theme();
        if (!sound->intro_missing()) sound->release_intro_buffer();
        if (!sound->theme_missing()) sound->release_theme_buffer();
        if (game_sound) game_sound->play_load();
    }
    draw_small_message_popup_to_screen(localized_text("#LOADING="), splash_image != nullptr);
}

// The game screen ready to play, alike for a new game and a loaded one: the tips, the map's layers drawn,
// the load music faded out and the window's timers started.
void MainWindow::start_game_screen_timers() {
    auto* game_sound = dynamic_cast<Sound*>(sound.get());
    set_game_menu_tool_tips();
    set_flag_tool_tips();
    reset_war_map_surface();
    release_auxiliary_surfaces();
    draw_map_layers_on_background();
    stop_music_timer();
    if (music && sound) {
        if (game_sound && game_sound->load_playing()) game_sound->fade_out_load();
        if (!sound->intro_missing()) sound->release_intro_buffer();
        if (!sound->theme_missing()) sound->release_theme_buffer();
        if (!sound->load_missing()) sound->release_load_buffer();
    }
    start_delay_timer();
    start_scroll_timer();
    start_tray_icon_timer();
}

// The game screen's drawing resources for the running game's map, alike for a new game and a loaded one.
void MainWindow::initialize_game_screen() {
    zoom = 0;
    map_width = game->campaign->tile_map->width();
    map_height = game->campaign->tile_map->height();
    set_game_rect();
    set_map_rect();
    initialized = true;
    initialize_map_dc(last_path);
    initialize_filled_tile_dc();
    initialize_mini_map_dc();
    initialize_mini_tile_dc();
    initialize_game_menu_buttons_dc();
    initialize_medal_sprite_dc();
    initialize_flag_sprite_dc();
    initialize_interceptor_escort_dc();
    initialize_industry_dc();
    initialize_background_bitmap();
    initialize_info_bar_dc();
    initialize_unit_box_bitmap();
    initialize_resource_box_bitmap();
    initialize_date_mini_map_box_bitmap();
    initialize_combat_box_bitmap();
    initialize_flag_mpp_box_bitmap();
    initialize_logo_image();
    initialize_primary_surface();
    initialize_map_surface();
    initialize_map_buffer_surface();
    refresh_surfaces();
    initialize_zoom_buffer_surface();
    initialize_war_map_buffer_surface();
    if (auto* game_sound = dynamic_cast<Sound*>(sound.get())) game_sound->initialize_game_sounds();
    last_map_position = MapPosition::make(0, 0);
}

}  // namespace qz7
