#pragma once
// What the turn sequence asks of the window while a turn ends and the next begins: the view, the
// painters, the cursor, the waits, the sounds, the splash and decision dialogs and the few platform
// calls. The main window implements it; RecordingTurnUi stands in for it in headless games.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/values.h"

namespace qz7 {

// One line of a turn summary: its text and the country whose flag goes with it.
struct SummaryEntry {
    std::string text;
    int32_t country_id = 0;
    friend bool operator==(const SummaryEntry&, const SummaryEntry&) = default;
};
using SummaryList = std::vector<SummaryEntry>;

// The kinds of the summary splash.
enum class SummaryKind { losses = 1, activity = 2, research = 3 };

// The MPP collection splash: per major 1 .. 8 (slot 0 unused) the MPP before and after the income and,
// convoy by convoy, what each received.
struct ConvoyMppSummary {
    std::array<int32_t, 9> old_mpp_array{};
    std::array<int32_t, 9> new_mpp_array{};
    std::array<std::vector<int32_t>, 9> convoy_mpp_array;
    std::array<std::vector<int32_t>, 9> lost_convoy_mpp_array;
    std::array<std::vector<int32_t>, 9> convoy_season_decrease_array;
    std::array<std::vector<int32_t>, 9> convoy_country_id_array;
};

// The answers of the decision box.
enum DecisionAnswer : int32_t { decision_yes = 6, decision_no = 7, decision_third = 2 };

class TurnUi {
  public:
    virtual ~TurnUi() = default;

    // ---- The window and its view
    virtual bool window_visible_and_focused() = 0;
    // Shown on the screen, with or without the keyboard focus.
    virtual bool window_visible() = 0;
    virtual int32_t max_visible_horizontal_tiles() = 0;
    virtual int32_t max_visible_vertical_tiles() = 0;

    // ---- Painting the screen and the client buffer
    virtual void draw_reset_buffer_dc() = 0;
    virtual void draw_logo_to_buffer_dc() = 0;
    virtual void draw_client_buffer_to_screen() = 0;
    virtual void draw_client_to_buffer_dc() = 0;
    virtual void draw_date_text_to_screen() = 0;
    virtual void draw_map_layers_on_background() = 0;
    virtual void draw_map_to_screen() = 0;
    virtual void draw_map_entry_to_screen(const MapPosition& position) = 0;
    virtual void draw_sprite_on_map_surface(int32_t sprite, int32_t x, int32_t y) = 0;
    virtual void draw_working_text_to_screen(const std::string& text) = 0;
    virtual void draw_unit_box_to_screen() = 0;
    virtual void draw_info_bar_to_screen() = 0;
    virtual void draw_resource_box_to_screen() = 0;
    virtual void draw_date_mini_map_box_to_screen() = 0;
    virtual void draw_flag_mpp_box_to_screen() = 0;
    virtual void draw_blank_game_menu_buttons_to_screen() = 0;
    virtual void draw_all_game_menu_buttons_to_screen() = 0;
    virtual void draw_logo_to_screen() = 0;
    virtual void draw_mpp_text_to_screen() = 0;
    virtual void draw_background_to_buffer_dc() = 0;
    virtual void draw_info_bar_to_buffer_dc() = 0;
    virtual void draw_unit_box_to_buffer_dc() = 0;
    virtual void draw_resource_box_to_buffer_dc() = 0;
    virtual void draw_date_mini_map_box_to_buffer_dc() = 0;
    virtual void draw_flag_mpp_box_to_buffer_dc() = 0;
    virtual void draw_black_box_to_buffer_dc() = 0;
    // BLACKNESS over the whole client area of the screen, over the game rectangle of the screen, and
    // over the game rectangle of the client buffer.
    virtual void fill_client_area_black() = 0;
    virtual void fill_game_rect_black_on_screen() = 0;
    virtual void fill_game_rect_black_in_buffer() = 0;
    // The one-line notice centred in the game rectangle while supply is worked out.
    virtual void draw_supply_notice(const std::string& text) = 0;
    virtual void reset_war_map_surface() = 0;
    virtual void verify_mirror_status_of_unit_map() = 0;
    // The interface images of the side to move.
    virtual void initialize_game_menu_buttons_dc() = 0;
    virtual void initialize_background_bitmap() = 0;
    virtual void initialize_info_bar_dc() = 0;
    virtual void initialize_unit_box_bitmap() = 0;
    virtual void initialize_resource_box_bitmap() = 0;
    virtual void initialize_date_mini_map_box_bitmap() = 0;
    virtual void initialize_combat_box_bitmap() = 0;
    virtual void initialize_flag_mpp_box_bitmap() = 0;
    virtual void draw_update_mini_map_dc(const MapPosition& position) = 0;
    virtual void draw_map_on_mini_map_dc() = 0;
    virtual void draw_mini_map_to_screen() = 0;
    virtual void draw_scroll_box_to_screen(int32_t offset_x, int32_t offset_y) = 0;
    virtual void set_flag_tool_tips() = 0;
    virtual void set_game_menu_tool_tips() = 0;
    virtual void draw_unit_selection_highlight_on_map_surface(const MapPosition& position) = 0;
    virtual void draw_resource_selection_highlight_on_map_surface(const MapPosition& position) = 0;
    virtual void center_map_on_map_position(const MapPosition& position, bool redraw) = 0;
    virtual void animate_explosion(const MapPosition& position) = 0;

    // ---- Cursor and waits (a wait handles no window message)
    virtual void change_cursot_to_wait() = 0;
    virtual void change_cursor_to_default() = 0;
    virtual void wait_milliseconds(int32_t milliseconds) = 0;
    // Handles one waiting window message, if any: the computer's turn lets the window answer between
    // its steps.
    virtual void process_pending_message() = 0;

    // ---- Sounds, played only when the caller's sound switch is on
    virtual void play_mpp_collection() = 0;
    virtual void play_report() = 0;
    virtual void play_rain() = 0;
    virtual void play_winter() = 0;
    virtual void play_sandstorm() = 0;
    virtual void play_storm() = 0;
    virtual void play_surface_raiders() = 0;
    virtual void play_interceptors1() = 0;
    virtual void play_corps_army_movement2() = 0;
    virtual void play_liberation() = 0;
    virtual void play_war() = 0;

    // ---- Modal dialogs; each returns when it closes
    virtual void splash_message(int32_t delay, const std::string& message, int32_t country_id,
                                const std::string& image, const std::string& sound) = 0;
    // One panel of a summary; returns how many of the list's first entries it showed (at least one).
    virtual size_t splash_summary(int32_t delay, const SummaryList& list, SummaryKind kind) = 0;
    virtual void splash_turn_summary(int32_t delay, const std::string& first_line,
                                     const std::string& second_line) = 0;
    virtual void splash_victory_summary(int32_t delay, const std::string& message, const std::string& image,
                                        const std::string& sound) = 0;
    virtual void splash_raider_summary(int32_t delay, const std::vector<std::string>& lines,
                                       const std::vector<int32_t>& country_ids) = 0;
    virtual void splash_convoy_mpp_summary(int32_t delay, const ConvoyMppSummary& summary) = 0;
    // The yes-or-no question of a decision event: decision_yes, decision_no or decision_third.
    virtual int32_t decision_box(const std::string& message, const std::string& image, const std::string& sound,
                                 int32_t country_id, uint32_t text_colour, uint32_t shadow_colour) = 0;

    // ---- Platform
    virtual void message_beep() = 0;
    virtual void kill_tray_icon_timer() = 0;
    virtual void start_tray_icon_timer() = 0;
    // Puts the window-class icon back in the notification area when another one is shown.
    virtual void reset_tray_icon() = 0;
    // The new-units command (command 18) of the side to move.
    virtual void new_units_command() = 0;
    // The quit command's question; true when the player answered Yes.
    virtual bool quit_question() = 0;
    // Leaves the game for the main screen once the running end of turn has returned: the window posts
    // itself a message that quits from its message loop.
    virtual void post_quit_command() = 0;

    // ---- Trace of the phases and event handlers: each notes its call and argument here
    virtual void handler_called(std::string_view /*routine*/, int32_t /*decision*/) {}
};

}  // namespace qz7
