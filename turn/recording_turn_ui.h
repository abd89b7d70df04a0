/*
 * Stands in for the game window during turn processing, with public fields as both its controls
 * and its results. A caller sets visibility, map size and queued answers first, runs the turn code
 * through the TurnUi interface, then reads the counts, trace, dialogs and clocks. Painting and
 * sound calls leave only their names behind. Calling clear between runs empties the results but
 * keeps the settings, the unused answers and the simulated clock.
 */
#pragma once
// The turn seam without a window: it paints nothing, waits on a clock of its own and answers the
// decision box from a queue of scripted answers, and it keeps what was asked of it so that a headless
// game and its checks can see every call in order.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "turn/turn_ui.h"

namespace qz7 {

// The drawing overrides record no arguments, so a check can tell that a tile was drawn but not
// which one. Where arguments matter, as in centring, explosions, texts and dialogs, a list of its
// own keeps them.
class RecordingTurnUi : public TurnUi {
  public:
    // One dialog as it was opened.
    struct Dialog {
        std::string kind;  // "message", "summary", "turn summary", "victory", "raider", "convoy", "decision"
        // Stays 0 for a decision, which has no delay of its own.
        int32_t delay = 0;
        // One entry for a message, victory or decision, two for a turn summary and one per line
        // for raiders; summaries and convoys leave it empty.
        std::vector<std::string> texts;
        // Filled for messages and decisions only; the raider dialog uses country_ids instead.
        int32_t country_id = 0;
        std::string image;
        std::string sound;
        // A copy, so later changes to the caller's list do not alter what was recorded.
        SummaryList summary;
        // The SummaryKind value as a number; the 0 here means nothing unless kind is "summary".
        int32_t summary_kind = 0;
        std::vector<int32_t> country_ids;
        ConvoyMppSummary convoy;
    };

    // ---- What the checks set
    bool visible = true;
    // window_visible_and_focused needs this and visible both true, while window_visible ignores
    // it.
    bool focused = true;
    // Reported unchanged as the size of the visible map, so code that asks for it sees 20 by 14
    // tiles unless a check sets other values.
    int32_t visible_columns = 20;
    int32_t visible_rows = 14;
    // Answers of the decision box, first first; a box with no answer left is a failure.
    std::deque<int32_t> decision_answers;
    // Answers of the quit question, first first; a question with no answer left is a failure.
    std::deque<bool> quit_answers;
    // Off: calls are counted but not listed one by one (long games).
    bool keep_trace = true;

    // ---- What was asked
    std::vector<std::string> trace;
    // Keyed by the exact text noted, which is not always the method name: dialogs read like
    // "dialog message", and handlers carry their argument in brackets.
    std::map<std::string, int32_t> counts;
    // Filled whether or not the trace is on, so a long game still keeps each dialog with its
    // copied contents.
    std::vector<Dialog> dialogs;
    // This list and the supply notices stay empty while keep_trace is off; their calls still show
    // in counts.
    std::vector<std::string> working_texts;
    std::vector<std::string> supply_notices;
    std::vector<MapPosition> centred_positions;
    std::vector<MapPosition> explosions;
    // Total waited since the last clear. Waits of 500 and 500 add 1000 here and to the clock
    // below, but clear sets only this one back to 0.
    int64_t waited_milliseconds = 0;
    // Moves only by wait_milliseconds, never with real time, so repeated runs give the same times.
    // It can be set before a run to start from another moment.
    int64_t clock_milliseconds = 0;
    // The clock at each pending message handled, in order.
    std::vector<int64_t> pump_clocks;

    // Takes the noted text, not necessarily the method name, and gives 0 for one never noted.
    int32_t count(const std::string& call) const;
    // Forgets what was asked; the settings above stay.
    void clear();

    // The window queries are noted like the drawing calls, so they too appear in the trace between
    // the others.
    bool window_visible_and_focused() override;
    bool window_visible() override;
    // The two size queries are the exception: they answer without being noted and leave no mark in
    // the trace or counts.
    int32_t max_visible_horizontal_tiles() override { return visible_columns; }
    int32_t max_visible_vertical_tiles() override { return visible_rows; }

    void draw_reset_buffer_dc() override { note("draw_reset_buffer_dc"); }
    void draw_logo_to_buffer_dc() override { note("draw_logo_to_buffer_dc"); }
    void draw_client_buffer_to_screen() override { note("draw_client_buffer_to_screen"); }
    void draw_client_to_buffer_dc() override { note("draw_client_to_buffer_dc"); }
    void draw_date_text_to_screen() override { note("draw_date_text_to_screen"); }
    void draw_map_layers_on_background() override { note("draw_map_layers_on_background"); }
    void draw_map_to_screen() override { note("draw_map_to_screen"); }
    void draw_map_entry_to_screen(const MapPosition&) override { note("draw_map_entry_to_screen"); }
    void draw_sprite_on_map_surface(int32_t, int32_t, int32_t) override { note("draw_sprite_on_map_surface"); }
    void draw_working_text_to_screen(const std::string& text) override;
    void draw_unit_box_to_screen() override { note("draw_unit_box_to_screen"); }
    void draw_info_bar_to_screen() override { note("draw_info_bar_to_screen"); }
    void draw_resource_box_to_screen() override { note("draw_resource_box_to_screen"); }
    void draw_date_mini_map_box_to_screen() override { note("draw_date_mini_map_box_to_screen"); }
    void draw_flag_mpp_box_to_screen() override { note("draw_flag_mpp_box_to_screen"); }
    void draw_blank_game_menu_buttons_to_screen() override { note("draw_blank_game_menu_buttons_to_screen"); }
    void draw_all_game_menu_buttons_to_screen() override { note("draw_all_game_menu_buttons_to_screen"); }
    void draw_logo_to_screen() override { note("draw_logo_to_screen"); }
    void draw_mpp_text_to_screen() override { note("draw_mpp_text_to_screen"); }
    void draw_background_to_buffer_dc() override { note("draw_background_to_buffer_dc"); }
    void draw_info_bar_to_buffer_dc() override { note("draw_info_bar_to_buffer_dc"); }
    void draw_unit_box_to_buffer_dc() override { note("draw_unit_box_to_buffer_dc"); }
    void draw_resource_box_to_buffer_dc() override { note("draw_resource_box_to_buffer_dc"); }
    void draw_date_mini_map_box_to_buffer_dc() override { note("draw_date_mini_map_box_to_buffer_dc"); }
    void draw_flag_mpp_box_to_buffer_dc() override { note("draw_flag_mpp_box_to_buffer_dc"); }
    void draw_black_box_to_buffer_dc() override { note("draw_black_box_to_buffer_dc"); }
    void fill_client_area_black() override { note("fill_client_area_black"); }
    void fill_game_rect_black_on_screen() override { note("fill_game_rect_black_on_screen"); }
    void fill_game_rect_black_in_buffer() override { note("fill_game_rect_black_in_buffer"); }
    void draw_supply_notice(const std::string& text) override;
    void reset_war_map_surface() override { note("reset_war_map_surface"); }
    void verify_mirror_status_of_unit_map() override { note("verify_mirror_status_of_unit_map"); }
    void initialize_game_menu_buttons_dc() override { note("initialize_game_menu_buttons_dc"); }
    void initialize_background_bitmap() override { note("initialize_background_bitmap"); }
    void initialize_info_bar_dc() override { note("initialize_info_bar_dc"); }
    void initialize_unit_box_bitmap() override { note("initialize_unit_box_bitmap"); }
    void initialize_resource_box_bitmap() override { note("initialize_resource_box_bitmap"); }
    void initialize_date_mini_map_box_bitmap() override { note("initialize_date_mini_map_box_bitmap"); }
    void initialize_combat_box_bitmap() override { note("initialize_combat_box_bitmap"); }
    void initialize_flag_mpp_box_bitmap() override { note("initialize_flag_mpp_box_bitmap"); }
    void draw_update_mini_map_dc(const MapPosition&) override { note("draw_update_mini_map_dc"); }
    void draw_map_on_mini_map_dc() override { note("draw_map_on_mini_map_dc"); }
    void draw_mini_map_to_screen() override { note("draw_mini_map_to_screen"); }
    void draw_scroll_box_to_screen(int32_t, int32_t) override { note("draw_scroll_box_to_screen"); }
    void set_flag_tool_tips() override { note("set_flag_tool_tips"); }
    void set_game_menu_tool_tips() override { note("set_game_menu_tool_tips"); }
    void draw_unit_selection_highlight_on_map_surface(const MapPosition&) override {
        note("draw_unit_selection_highlight_on_map_surface");
    }
    void draw_resource_selection_highlight_on_map_surface(const MapPosition&) override {
        note("draw_resource_selection_highlight_on_map_surface");
    }
    // The position is kept but the redraw flag is dropped, so a recorded centring does not show
    // whether a redraw was asked for.
    void center_map_on_map_position(const MapPosition& position, bool redraw) override;
    void animate_explosion(const MapPosition& position) override;

    void change_cursot_to_wait() override { note("change_cursot_to_wait"); }
    void change_cursor_to_default() override { note("change_cursor_to_default"); }
    void wait_milliseconds(int32_t milliseconds) override;
    // Handles no real message; it marks the moment on the simulated clock, which lets a check
    // measure the gaps between calls. The times are kept only while tracing.
    void process_pending_message() override;

    void play_mpp_collection() override { note("play_mpp_collection"); }
    void play_report() override { note("play_report"); }
    void play_rain() override { note("play_rain"); }
    void play_winter() override { note("play_winter"); }
    void play_sandstorm() override { note("play_sandstorm"); }
    void play_storm() override { note("play_storm"); }
    void play_surface_raiders() override { note("play_surface_raiders"); }
    void play_interceptors1() override { note("play_interceptors1"); }
    void play_corps_army_movement2() override { note("play_corps_army_movement2"); }
    void play_liberation() override { note("play_liberation"); }
    void play_war() override { note("play_war"); }

    void splash_message(int32_t delay, const std::string& message, int32_t country_id, const std::string& image,
                        const std::string& sound) override;
    // A recorded panel shows every entry it is given.
    size_t splash_summary(int32_t delay, const SummaryList& list, SummaryKind kind) override;
    void splash_turn_summary(int32_t delay, const std::string& first_line, const std::string& second_line) override;
    void splash_victory_summary(int32_t delay, const std::string& message, const std::string& image,
                                const std::string& sound) override;
    void splash_raider_summary(int32_t delay, const std::vector<std::string>& lines,
                               const std::vector<int32_t>& country_ids) override;
    void splash_convoy_mpp_summary(int32_t delay, const ConvoyMppSummary& summary) override;
    // Blocks for nobody: it takes the next queued answer at once and ignores both colours.
    int32_t decision_box(const std::string& message, const std::string& image, const std::string& sound,
                         int32_t country_id, uint32_t text_colour, uint32_t shadow_colour) override;

    void message_beep() override { note("message_beep"); }
    // The tray and menu calls below are noted under other names than their methods, so counting
    // "kill_tray_icon_timer" gives 0 while "kill_timer_4" finds the calls.
    void kill_tray_icon_timer() override { note("kill_timer_4"); }
    void start_tray_icon_timer() override { note("set_timer_4"); }
    void reset_tray_icon() override { note("reset_tray_icon"); }
    // Noted as "on_menu_command_18"; no command is run.
    void new_units_command() override { note("on_menu_command_18"); }
    bool quit_question() override;
    // Ends nothing: the request is only noted, and the caller carries on.
    void post_quit_command() override { note("post_quit_command"); }

    // The phases report here with their name and one number, which lets the order of a turn's
    // phases be read from the trace.
    void handler_called(std::string_view routine, int32_t decision) override;

  private:
    // Shared by the inline overrides above; a new override has to call it, or its calls go unseen.
    void note(const std::string& call);
    // Takes the dialog by value so that the splash methods can move a filled one in without
    // copying its lists again.
    void open(Dialog dialog);
};

}  // namespace qz7
