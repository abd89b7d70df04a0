#pragma once
// The main window: one object whose class chain (strategy game window, drawing, animation, game
// window, initialization, main window) is one class here, in sections. Each section's routines are
// defined by topic in app/, window/, turn/, ai/ and dialogs/; later work adds its attributes and
// routines to the sections below.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/localization_text.h"
#include "app/settings_text.h"
#include "app/support_files.h"
#include "app/vorn_timer.h"
#include "engine/core/array.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"
#include "engine/core/values.h"
#include "engine/records/small_records.h"
#include "engine/store/saved_games.h"
#include "engine/store/stored_files.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/ddraw.h"
#include "platform/gfx/gdip.h"
#include "platform/ui/menu.h"
#include "platform/ui/tooltip.h"
#include "platform/ui/tray.h"
#include "platform/ui/window.h"
#include "turn/background_save.h"
#include "turn/game_start_settings.h"
#include "turn/turn_ui.h"
#include "window/graphics_services.h"
#include "window/tile_constants.h"

namespace qz7 {

class Campaign;
class Game;
class InformationMessageMainDialog;
class QuestionMessageMainDialog;
class RenameDialog;
class SplashMessageDialog;
class SplashTurnSummaryDialog;
class SplashVictorySummaryDialog;
class SplashConvoyMppSummaryDialog;
class SplashRaiderSummaryDialog;
class SplashSummaryDialog;
class DecisionMessageMainDialog;
class AiDialog;
class SelectCampaignDialog;
class ChooseSideDialog;
class OptionsDialog;
class Verification;
class PurchaseEvent;
class PlanEvent;
class Unit;
class UnitEvent;
class Surrender1Event;
class Mobilization1Event;
class VideoModeDialog;
class WexSplashVideoWindow;

// The shared system message box of the main window.
class SystemMessageBox {
  public:
    void show_error(std::string_view text, std::string_view caption);
    void show_information(std::string_view text, std::string_view caption);
};

// What the main window needs of the sound object: the sound object implements it (sound/).
class SoundControl {
  public:
    virtual ~SoundControl() = default;
    virtual bool enabled() const = 0;  // a sound device was found
    virtual void stop_all_sounds() = 0;
    virtual void stop_music() = 0;
    // Start-up, the main screen, the credits and shut-down.
    virtual void initialize_menu_sounds() {}
    virtual void initialize_theme_buffer() {}
    virtual void initialize_load_buffer() {}
    virtual void initialize_credits_buffer() {}
    virtual void play_intro() {}
    virtual void play_theme() {}
    virtual void play_credits() {}
    virtual void play_button_click() {}
    virtual void play_menu_selection() {}
    virtual void stop_intro() {}
    virtual void stop_theme() {}
    virtual void release_intro_buffer() {}
    virtual void release_theme_buffer() {}
    virtual void release_load_buffer() {}
    virtual void release_credits_buffer() {}
    virtual bool intro_playing() const { return false; }
    virtual bool theme_playing() const { return false; }
    virtual bool intro_missing() const { return true; }
    virtual bool theme_missing() const { return true; }
    virtual bool load_missing() const { return true; }
    // The DirectSound object, which the shut-down releases.
    virtual bool has_direct_sound() const { return false; }
    virtual void release_direct_sound() {}
    // The one campaign media sound of the splash messages, the victory splash and the decision box.
    virtual void initialize_sound_buffer(const std::string& path) { (void)path; }
    virtual void play_media_sound() {}
    virtual void release_media_sound() {}
    // A media sound is loaded and reports itself playing.
    virtual bool media_sound_playing() const { return false; }
    virtual void play_game_over() {}
};

class MainWindow;

// Makes the sound object for the window (its parent), the DirectX root object and the program folder.
using SoundFactory =
    std::function<std::shared_ptr<SoundControl>(MainWindow&, plat::ddraw::DirectX7&, const std::string&)>;

// One line of the debug list on the main screen and of the chat list in a game.
struct ChatStruct {
    std::string string;
    plat::gfx::ColorRef color = 0;
};

class MainWindow : public plat::ui::Window,
                   public ApplicationSupportFileInfo,
                   public ApplicationText,
                   public ApplicationSettingsText,
                   public FailureLog,
                   public ZoomedTileConstants,
                   public FlagConstants<MainWindow>,
                   public UnitConstants<MainWindow>,
                   public UnitLevelConstants<MainWindow>,
                   public ModeConstants<MainWindow>,
                   public StrengthConstants<MainWindow>,
                   public ActivationConstants<MainWindow>,
                   public ExplosionConstants<MainWindow> {
  public:
    MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;
    ~MainWindow() override;

    // ---- Start-up and shut-down ----
    // The start-up checks and what a successful start-up makes; sets runable.
    void make();
    void on_show(bool shown) override;
    void on_set_focus() override;
    void on_destroy() override;
    // The close request (the window's close box, the desktop, SIGTERM) and the quit posted after the
    // computer's turn; see app/shutdown.cpp.
    bool on_other_message(const plat::ui::Msg& m) override;
    // A close request waiting while long work runs ends the program now, as a quit does; the
    // computer's turn asks between two of its steps.
    void answer_close_request();
    // The failure report of the stored-object files: log line, error copy and error box.
    void log_failure(std::string_view routine, std::string_view message) override;

    // The sound object of start-up; main() installs the real one.
    static SoundFactory& sound_factory();
    static constexpr const char* version_text = "v1.00";
    static constexpr const char* product_title = "Iron Fronts 1914-1918";
    // The icon resources of the window class and its green variant (the tray icon's second picture).
    static constexpr int class_icon = 101;
    static constexpr int class_icon_green = 105;

    bool runable = false;
    bool initialized = false;
    int32_t original_screen_width = 0;
    int32_t original_screen_height = 0;
    int32_t bit_depth = 0;
    std::optional<std::string> profile_name;
    // A program folder that refuses to take "qz7.ini" back keeps the settings chosen for this run.
    std::unique_ptr<KeptTextFile> kept_settings_file;
    bool video_acceleration = false;
    bool tool_tips = false;
    bool quick_animation = false;
    bool quick_logic = false;
    std::unique_ptr<plat::ddraw::DirectX7> dx;
    std::unique_ptr<plat::ddraw::DirectDraw7> dd;
    std::shared_ptr<SoundControl> sound;
    std::unique_ptr<plat::ui::TrayIcon> tray_icon;
    int32_t map_width = 0;
    int32_t map_height = 0;
    // An arrow key pressed since the last tick of the scroll timer (0: none): a tap shorter than a
    // tick still moves the view one step.
    int32_t arrow_key_pressed = 0;
    std::optional<std::vector<ChatStruct>> chat_list;
    Ref<Game> game;

    // The state that the restore on focus reads; the game commands keep it.
    bool show_game = false;
    bool dialog_popped_up = false;
    bool operating_unit = false;
    bool unloading_unit = false;
    bool placing_new_unit = false;
    bool unit_position_selected = false;
    bool unit_moved = false;
    bool resource_position_selected = false;
    bool temporarily_hiding_units = false;
    bool playing_replay = false;
    bool ai_turn = false;
    bool track_menu_popped_up = false;
    MapPosition last_unit_position_selected;

    // ---- Drawing services the dialogs call before they copy the screen ----
    void draw_map_to_screen();
    void draw_client_to_buffer_dc();
    void reset_map_surface();
    void restore_lost_surfaces();
    void reset_war_map_surface();
    // The full rebuild of the back buffer and the logo over its unit box, which the splash dialogs
    // ask for before they copy it.
    void draw_reset_buffer_dc();
    void draw_logo_to_buffer_dc();
    // The flag sheet (frame = country id) that the splash dialogs and the unit dialogs draw from.
    plat::gfx::DcRef flag_sprite_dc;
    std::optional<SpriteArray> flag_sprite_array;

    // ---- Game window ----
    void strategy_game_window_make();
    void set_game_rect();
    void set_map_rect();
    void change_cursot_to_wait();
    void change_cursor_to_default();
    // The screen's colour depth in bits per pixel.
    static int32_t device_capability(int32_t index);
    static bool gdi_plus_available();

    plat::gfx::DcRef client_dc;
    std::unique_ptr<plat::gdip::Graphics> client_gdip;
    // In a window, the bitmap the map's view passes through on its way to the screen, kept from one
    // frame to the next while its size holds.
    plat::gfx::BitmapRef view_present_bitmap;
    plat::gfx::Rect game_rect;
    plat::gfx::Rect map_rect;

    // ---- Graphics resources of the main screen ----
    void initialize_client_buffer_dc();
    void recreate_gdip_graphics();
    void release_graphics_resources();
    void release_surface_attributes();
    void release_auxiliary_surfaces();
    bool lost_surfaces() const;
    void initialize_main_menu_buttons_dc();
    void initialize_main_screen_buttons_dc();
    void initialize_debug_list_buffer_dc();
    void initialize_credits_buffer_dc();
    void initialize_splash_1_image();
    void initialize_splash_2_image();
    void initialize_splash_image(const std::optional<std::string>& folder);
    void initialize_main_screen_image();
    void initialize_small_popup_message_bitmap();
    void initialize_tool_logo_bitmap();
    void initialize_credits_image();
    void initialize_demo_splash_bitmap();

    plat::gfx::DcRef client_buffer_dc;
    plat::gfx::BitmapRef client_buffer_bitmap;
    std::unique_ptr<plat::gdip::Graphics> client_buffer_gdip;
    plat::gfx::DcRef main_menu_buttons_dc;
    plat::gfx::BitmapRef main_menu_buttons_bitmap;
    std::optional<SpriteArray> main_menu_buttons_sprite_array;
    plat::gfx::DcRef main_screen_buttons_dc;
    plat::gfx::BitmapRef main_screen_buttons_bitmap;
    std::optional<SpriteArray> main_screen_buttons_sprite_array;
    plat::gfx::DcRef debug_list_buffer_dc;
    plat::gfx::BitmapRef debug_list_buffer_bitmap;
    plat::gfx::DcRef credits_buffer_dc;
    plat::gfx::BitmapRef credits_buffer_bitmap;
    std::shared_ptr<plat::gdip::Image> splash_1_image;
    std::shared_ptr<plat::gdip::Image> splash_2_image;
    std::shared_ptr<plat::gdip::Image> splash_image;
    std::shared_ptr<plat::gdip::Image> main_screen_image;
    std::shared_ptr<plat::gdip::Image> credits_image;
    plat::gfx::BitmapRef small_popup_message_bitmap;
    plat::gfx::BitmapRef tool_logo_bitmap;
    plat::gfx::BitmapRef trailer_bitmap;
    plat::gfx::BitmapRef demo_splash_bitmap;

    // ---- The main screen, credits and splash images ----
    void draw_main_screen_button_to_screen(int32_t button, int32_t state);
    void draw_main_screen_button_to_buffer(int32_t button, int32_t state);
    void draw_all_main_screen_buttons_to_buffer();
    void draw_debug_list_to_buffer();
    void draw_credits_to_buffer();
    void draw_credits_to_screen(int32_t from_y, int32_t to_y);
    void draw_small_message_popup_to_screen(const std::string& text, bool skip);
    void draw_client_buffer_to_screen();
    void draw_main_menu_help_text(const std::string& text);

    RectArray main_screen_button_rects() const;
    plat::gfx::Rect main_screen_button_7_rect() const;
    plat::gfx::Rect main_screen_buttons_area_rect() const;
    plat::gfx::Rect main_menu_help_text_rect() const;
    plat::gfx::Rect version_text_rect() const;
    plat::gfx::Rect website_link_rect() const;
    plat::gfx::Rect debug_list_rect() const;
    plat::gfx::Rect credits_rect() const;
    static int32_t main_menu_command_id(int32_t button);
    static const Array<int32_t>& main_screen_button_modes();

    bool show_splash_1 = false;
    bool splash_1_shown = false;
    bool show_splash_2 = false;
    bool splash_2_shown = false;
    bool show_main_screen = false;
    bool main_screen_shown = false;
    bool show_credits = false;
    bool show_demo_splash = false;
    bool show_splash_video = false;
    int32_t last_button_down = -1;
    int32_t last_button_highlighted = -1;
    int32_t credits_y = 0;
    int32_t last_credits_y = 0;
    // Developer switches, toggled by F1, F2 and F3.
    bool debug_save = false;
    bool debug_logs = false;
    bool debug_ai = false;

    // ---- Main window input outside a game ----
    void on_paint() override;
    void on_timer(int id) override;
    void on_mouse_move(int keys, int x, int y) override;
    void on_left_button_down(int keys, int x, int y) override;
    void on_left_button_up(int keys, int x, int y) override;
    void on_left_button_double_click(int keys, int x, int y) override;
    void on_right_button_down(int keys, int x, int y) override;
    void on_char(int ch, int data) override;
    void on_key_down(int vk, int data) override;
    void on_menu_command(int id) override;
    // Opens an http or https address with the desktop's handler; anything else is ignored.
    static bool open_web_address(const std::string& address);
    // Command 8: the campaign, the side and the options of a new game, then the game itself.
    void start_game_command();
    // The game screen's drawing resources for the running game's map, alike for a new and a loaded game.
    void initialize_game_screen();
    // The splash image, the load music and the "Loading" message while a new or loaded game is prepared.
    void show_loading_screen();
    // The tips, the map's layers, the music and the timers once a new or loaded game's screen is ready.
    void start_game_screen_timers();

    // The identity of the running game's campaign file and the folder of its customisation.
    Ref<Verification> verification;

    // ---- Single objects of the main window ----
    VideoModeDialog& video_mode_dialog();
    InformationMessageMainDialog& information_message_main_dialog();
    QuestionMessageMainDialog& question_message_main_dialog();
    RenameDialog& rename_dialog();
    SplashMessageDialog& splash_message_dialog();
    SplashTurnSummaryDialog& splash_turn_summary_dialog();
    SplashVictorySummaryDialog& splash_victory_summary_dialog();
    SplashConvoyMppSummaryDialog& splash_convoy_mpp_summary_dialog();
    SplashRaiderSummaryDialog& splash_raider_summary_dialog();
    SplashSummaryDialog& splash_summary_dialog();
    DecisionMessageMainDialog& decision_message_main_dialog();
    AiDialog& ai_dialog();
    // The running game's campaign media folder ("...\_<campaign>\Media"), none when it is not known
    // or does not exist. `last_path` is the customisation folder of the campaign chosen at the start,
    // with its final backslash.
    std::optional<std::string> campaign_media_folder();
    std::string last_path;
    SelectCampaignDialog& select_campaign_dialog();
    ChooseSideDialog& choose_side_dialog();
    OptionsDialog& options_dialog();
    // The video window of the trailer, made hidden on first use.
    WexSplashVideoWindow& splash_video_window();

    // ---- Program path, timers and message pumping ----
    // The program folder, ending in "\": the working folder at the first use in this run.
    const std::string& execution_path();
    SystemMessageBox& message_box();
    void start_delay_timer();
    void start_scroll_timer();
    void start_tray_icon_timer();
    void start_music_timer();
    void stop_music_timer();
    void start_credits_timer();
    static void process_pending_message();

    VornTimer unit_flash_timer = VornTimer::make(500);

    // ---- Settings switches re-read after the settings dialog ----
    void change_sound_mode();
    void change_music_mode();
    void change_quick_animation();
    void change_cursor_to_no();
    void change_cursor_to_hand();

    std::optional<int32_t> cursor;  // the system cursor id in use
    bool multiplayer_quick_animation = false;
    bool sound_effects = false;
    bool music = false;
    // The sound object; without one there is no device and both switches stay off.
    SoundControl* sound_control = nullptr;

    // ---- Display state read by the failure handler ----
    int32_t main_window_width = 0;
    int32_t main_window_height = 0;
    bool full_screen = false;
    bool die_error_raised = false;
    bool user_terminated = false;

    // ---- Support-file path lists ----
    void initialize_support_file_path_lists();
    std::optional<std::string> bitmap_path(std::string_view name) const;
    std::optional<std::string> interface_path(std::string_view name) const;
    std::optional<std::string> interface_a_path(std::string_view name) const;
    std::optional<std::string> interface_b_path(std::string_view name) const;
    std::optional<std::string> sound_path(std::string_view name) const;

    List<std::string> bitmap_path_list;
    List<std::string> interface_path_list;
    List<std::string> interface_a_path_list;
    List<std::string> interface_b_path_list;
    List<std::string> sound_path_list;

    // ---- Name tables ----
    Array<std::string> country_names() const;
    Array<std::string> terrain_type_names() const;
    Array<std::string> resource_type_names() const;
    Array<std::string> unit_type_names() const;
    Array<std::string> political_alignment_names() const;
    Array<std::string> land_water_names() const;
    Array<std::string> month_names() const;
    Array<std::string> season_names() const;
    Array<std::string> ground_condition_names() const;
    Array<std::string> weather_names() const;
    Array<std::string> sea_condition_names() const;
    Array<std::string> climate_names() const;
    Array<std::string> research_category_names() const;
    static const Array<std::string>& compass_names();
    static std::string direction_text(int32_t directions);
    static const Array<std::string>& plan_type_names();

#include "turn/game_window.inc"
#include "turn/saved_games.inc"
#include "window/graphics/game_graphics.inc"
#include "window/map/map_composition.inc"
#include "window/map/map_overlays.inc"
#include "dialogs/purchase/purchase_dialogs.inc"
#include "dialogs/upgrade/upgrade_dialogs.inc"
#include "dialogs/research/research_dialogs.inc"
#include "dialogs/saved_games/saved_games_dialogs.inc"
#include "dialogs/front_end/settings_window.inc"
#include "window/hud/game_screen.inc"
#include "window/input/game_input.inc"
#include "window/map/unit_drawing.inc"
#include "window/units/unit_selection.inc"
#include "window/map/zoom_composition.inc"
#include "window/input/scrolling.inc"
#include "window/input/keys.inc"
#include "window/combat/combat.inc"
#include "window/hud/hud_text.inc"
#include "dialogs/properties/map_object_dialogs.inc"
#include "dialogs/diplomacy/diplomacy_reports_dialogs.inc"
#include "window/units/context_menu.inc"
#include "window/units/unit_commands.inc"
#include "window/replay/replay.inc"
#include "ai/computer_turn.inc"
#include "ai/opportunity/opportunity.inc"
#include "ai/purchases/purchases.inc"
#include "ai/economy/economy.inc"
#include "ai/planning/planning.inc"
#include "ai/land_combat/land_combat.inc"
#include "ai/scripted_plans/scripted_plans.inc"
#include "ai/debug_views/debug_views.inc"
#include "ai/regrouping/regrouping.inc"
#include "ai/strikes/strikes.inc"
#include "ai/naval_combat/naval_combat.inc"
#include "ai/naval_moves/naval_moves.inc"
#include "ai/sea_transport/sea_transport.inc"
#include "ai/defence/defence.inc"
#include "ai/garrisons/garrisons.inc"

  private:
    Array<std::string> localized_table(int32_t lower, std::initializer_list<const char*> keys) const;
    // The texts of the keys from first to last as they stand in the list of the program's texts.
    Array<std::string> localized_run(int32_t lower, const std::string& first, const std::string& last) const;
    void run_start_up_checks();
    void start_window();
    void paint_main_screen();
    void paint_opening_splash(const std::shared_ptr<plat::gdip::Image>& image, bool first);
    int32_t main_screen_button_at(int x, int y) const;
    // The video, the credits or the closing splash gives way to the next page; true when the closing
    // splash was left, which ends the program.
    bool leave_screen_between_games();
    // Black over the area with the trailer picture centred in the client buffer, then to the screen.
    void paint_trailer_screen(const plat::gfx::Rect& area);
    // Shows a developer switch's new state in the debug list.
    void show_switch(bool on, const std::string& label);
    SystemMessageBox message_box_;
    std::unique_ptr<VideoModeDialog> video_mode_dialog_;
    std::unique_ptr<InformationMessageMainDialog> information_message_main_dialog_;
    std::unique_ptr<QuestionMessageMainDialog> question_message_main_dialog_;
    std::unique_ptr<RenameDialog> rename_dialog_;
    std::unique_ptr<SplashMessageDialog> splash_message_dialog_;
    std::unique_ptr<SplashTurnSummaryDialog> splash_turn_summary_dialog_;
    std::unique_ptr<SplashVictorySummaryDialog> splash_victory_summary_dialog_;
    std::unique_ptr<SplashConvoyMppSummaryDialog> splash_convoy_mpp_summary_dialog_;
    std::unique_ptr<SplashRaiderSummaryDialog> splash_raider_summary_dialog_;
    std::unique_ptr<SplashSummaryDialog> splash_summary_dialog_;
    std::unique_ptr<DecisionMessageMainDialog> decision_message_main_dialog_;
    std::unique_ptr<AiDialog> ai_dialog_;
    std::unique_ptr<SelectCampaignDialog> select_campaign_dialog_;
    std::unique_ptr<ChooseSideDialog> choose_side_dialog_;
    std::unique_ptr<OptionsDialog> options_dialog_;
    std::unique_ptr<WexSplashVideoWindow> splash_video_window_;
};

}  // namespace qz7
