// The turn sequence's requests, carried out by the main window: its painters, cursor, waits, sounds
// and dialogs. Requests whose painters come with later work do nothing yet.
#include "window/screens/window_turn_ui.h"

#include "app/main_window.h"
#include "app/vorn_timer.h"
#include "dialogs/messages/decision_message_main_dialog.h"
#include "dialogs/splash/splash_message_dialog.h"
#include "dialogs/splash/splash_summaries.h"
#include "dialogs/splash/splash_turn_dialogs.h"
#include "platform/ui/window_system.h"
#include "sound/sound.h"

namespace qz7 {
namespace {

using namespace plat::gfx;

// Turns each request of the turn sequence into work on the main window. The object holds nothing
// but a reference to that window, so every answer reflects the window's state at the moment of the
// call. Most overrides forward to the window method of the same name; the ones with a body of
// their own paint directly, pick a sound or dialog, or translate the request into a timer, menu
// command or message.
class WindowTurnUi final : public TurnUi {
  public:
    explicit WindowTurnUi(MainWindow& window) : w(window) {}

    // Both conditions must hold: a visible window that has lost the focus answers false here but
    // still true in window_visible.
    bool window_visible_and_focused() override { return w.is_visible() && w.has_focus(); }
    bool window_visible() override { return w.is_visible(); }
    int32_t max_visible_horizontal_tiles() override { return w.max_visible_horizontal_tiles(); }
    int32_t max_visible_vertical_tiles() override { return w.max_visible_vertical_tiles(); }

    void draw_reset_buffer_dc() override { w.draw_reset_buffer_dc(); }
    void draw_logo_to_buffer_dc() override { w.draw_logo_to_buffer_dc(); }
    void draw_client_buffer_to_screen() override { w.draw_client_buffer_to_screen(); }
    void draw_client_to_buffer_dc() override { w.draw_client_to_buffer_dc(); }
    void draw_date_text_to_screen() override { w.draw_date_text_to_screen(); }
    void draw_map_layers_on_background() override { w.draw_map_layers_on_background(); }
    void draw_map_to_screen() override { w.draw_map_to_screen(); }
    void draw_map_entry_to_screen(const MapPosition& position) override { w.draw_map_entry_to_screen(position); }
    void draw_sprite_on_map_surface(int32_t, int32_t, int32_t) override {}
    void draw_working_text_to_screen(const std::string& text) override { w.draw_working_text_to_screen(text); }
    void draw_unit_box_to_screen() override { w.draw_unit_box_to_screen(); }
    void draw_info_bar_to_screen() override { w.draw_info_bar_to_screen(); }
    void draw_resource_box_to_screen() override { w.draw_resource_box_to_screen(); }
    void draw_date_mini_map_box_to_screen() override { w.draw_date_mini_map_box_to_screen(); }
    void draw_flag_mpp_box_to_screen() override { w.draw_flag_mpp_box_to_screen(); }
    void draw_blank_game_menu_buttons_to_screen() override { w.draw_blank_game_menu_buttons_to_screen(); }
    void draw_all_game_menu_buttons_to_screen() override { w.draw_all_game_menu_buttons_to_screen(); }
    void draw_logo_to_screen() override { w.draw_logo_to_screen(); }
    void draw_mpp_text_to_screen() override { w.draw_mpp_text_to_screen(); }
    void draw_background_to_buffer_dc() override { w.draw_background_to_buffer_dc(); }
    void draw_info_bar_to_buffer_dc() override { w.draw_info_bar_to_buffer_dc(); }
    void draw_unit_box_to_buffer_dc() override { w.draw_unit_box_to_buffer_dc(); }
    void draw_resource_box_to_buffer_dc() override { w.draw_resource_box_to_buffer_dc(); }
    void draw_date_mini_map_box_to_buffer_dc() override { w.draw_date_mini_map_box_to_buffer_dc(); }
    void draw_flag_mpp_box_to_buffer_dc() override { w.draw_flag_mpp_box_to_buffer_dc(); }
    void draw_black_box_to_buffer_dc() override { w.draw_black_box_to_buffer_dc(); }
    // BLACKNESS fills the target without reading a source, which is why the source is null and its
    // origin does not matter. The rectangle starts at 0, 0 because client coordinates do, so only
    // the width and height are taken from it.
    void fill_client_area_black() override {
        const Rect c = w.client_rect();
        bit_blt(*w.client_dc, 0, 0, c.width(), c.height(), nullptr, 0, 0, BLACKNESS);
        // The fill went straight to the window's own device context and not through
        // client_buffer_dc, so the window has to be told about it after the drawing is done.
        w.backing_changed();
    }
    // Blackens only game_rect, so whatever lies in the client area outside it stays on the screen.
    // The blit takes a width and height, not a right and bottom edge.
    void fill_game_rect_black_on_screen() override {
        const Rect& g = w.game_rect;
        bit_blt(*w.client_dc, g.left, g.top, g.width(), g.height(), nullptr, 0, 0, BLACKNESS);
        w.backing_changed();
    }
    // Works on client_buffer_dc alone. Nothing changes on the screen until the buffer is copied
    // there, so unlike the two fills above it does not call backing_changed.
    void fill_game_rect_black_in_buffer() override {
        const Rect& g = w.game_rect;
        bit_blt(*w.client_buffer_dc, g.left, g.top, g.width(), g.height(), nullptr, 0, 0, BLACKNESS);
    }
    void draw_supply_notice(const std::string& text) override {
        // The notice is drawn on the screen's device context and never enters client_buffer_dc, so
        // copying the buffer over game_rect wipes it. Text that should survive such a copy would
        // have to be drawn in the buffer as well.
        DrawingRoutines::draw_outlined_text(*w.client_dc, nullptr, text, w.game_rect, TEXT_CENTRED_ONE_LINE,
                                            Fonts::arial_14_semibold_font(), white, black, false, false, true);
        w.backing_changed();
    }
    void reset_war_map_surface() override { w.reset_war_map_surface(); }
    void verify_mirror_status_of_unit_map() override { w.verify_mirror_status_of_unit_map(); }
    void initialize_game_menu_buttons_dc() override { w.initialize_game_menu_buttons_dc(); }
    void initialize_background_bitmap() override { w.initialize_background_bitmap(); }
    void initialize_info_bar_dc() override { w.initialize_info_bar_dc(); }
    void initialize_unit_box_bitmap() override { w.initialize_unit_box_bitmap(); }
    void initialize_resource_box_bitmap() override { w.initialize_resource_box_bitmap(); }
    void initialize_date_mini_map_box_bitmap() override { w.initialize_date_mini_map_box_bitmap(); }
    void initialize_combat_box_bitmap() override { w.initialize_combat_box_bitmap(); }
    void initialize_flag_mpp_box_bitmap() override { w.initialize_flag_mpp_box_bitmap(); }
    void draw_update_mini_map_dc(const MapPosition& position) override { w.draw_update_mini_map_dc(position); }
    void draw_map_on_mini_map_dc() override { w.draw_map_on_mini_map_dc(); }
    void draw_mini_map_to_screen() override { w.draw_mini_map_to_screen(); }
    void draw_scroll_box_to_screen(int32_t x, int32_t y) override { w.draw_scroll_box_to_screen(x, y); }
    void set_flag_tool_tips() override { w.set_flag_tool_tips(); }
    void set_game_menu_tool_tips() override { w.set_game_menu_tool_tips(); }
    void draw_unit_selection_highlight_on_map_surface(const MapPosition& position) override {
        w.draw_unit_selection_highlight_on_map_surface(position);
    }
    void draw_resource_selection_highlight_on_map_surface(const MapPosition& position) override {
        w.draw_resource_selection_highlight_on_map_surface(position);
    }
    void center_map_on_map_position(const MapPosition& position, bool redraw) override {
        w.center_map_on_map_position(position, redraw);
    }
    void animate_explosion(const MapPosition& position) override { w.animate_explosion(position); }

    void change_cursot_to_wait() override { w.change_cursot_to_wait(); }
    void change_cursor_to_default() override { w.change_cursor_to_default(); }
    // The wait and the message pump below are static calls that do not use the held window.
    void wait_milliseconds(int32_t milliseconds) override { VornDelay::wait_milliseconds(milliseconds); }
    void process_pending_message() override { MainWindow::process_pending_message(); }

    // The sound requests differ only in the Sound member they name; the play helper at the end of
    // the class finds the object and makes the call.
    void play_mpp_collection() override { play(&Sound::play_mpp_collection); }
    void play_report() override { play(&Sound::play_report); }
    void play_rain() override { play(&Sound::play_rain); }
    void play_winter() override { play(&Sound::play_winter); }
    void play_sandstorm() override { play(&Sound::play_sandstorm); }
    void play_storm() override { play(&Sound::play_storm); }
    void play_surface_raiders() override { play(&Sound::play_surface_raiders); }
    // The interceptors' sound depends on the unit; the turn's raider interception names none.
    void play_interceptors1() override {}
    void play_corps_army_movement2() override { play(&Sound::play_corps_army_movement2); }
    void play_liberation() override { play(&Sound::play_liberation); }
    void play_war() override { play(&Sound::play_war); }

    void splash_message(int32_t delay, const std::string& message, int32_t country_id, const std::string& image,
                        const std::string& sound) override {
        // The dialog is fetched from the window on each request and no pointer to it is kept here.
        // The other splash requests follow the same pattern.
        w.splash_message_dialog().activate_dialog(delay, message, country_id, image, sound);
    }
    size_t splash_summary(int32_t delay, const SummaryList& list, SummaryKind kind) override {
        SplashSummaryDialog& panel = w.splash_summary_dialog();
        // The kind travels as its numeric value, so the order of the SummaryKind enumerators is
        // part of the agreement with the panel: renumbering them changes what the panel receives.
        panel.activate_dialog(delay, list, static_cast<int32_t>(kind));
        // The count is read from the same panel after activate_dialog has returned; read earlier,
        // it could not reflect this list.
        return panel.shown_entries;
    }
    void splash_turn_summary(int32_t delay, const std::string& first, const std::string& second) override {
        w.splash_turn_summary_dialog().activate_dialog(delay, first, second);
    }
    void splash_victory_summary(int32_t delay, const std::string& message, const std::string& image,
                                const std::string& sound) override {
        w.splash_victory_summary_dialog().activate_dialog(delay, message, image, sound);
    }
    void splash_raider_summary(int32_t delay, const std::vector<std::string>& lines,
                               const std::vector<int32_t>& country_ids) override {
        w.splash_raider_summary_dialog().activate_dialog(delay, lines, country_ids);
    }
    void splash_convoy_mpp_summary(int32_t delay, const ConvoyMppSummary& summary) override {
        w.splash_convoy_mpp_summary_dialog().activate_dialog(delay, summary);
    }
    int32_t decision_box(const std::string& message, const std::string& image, const std::string& sound,
                         int32_t country_id, uint32_t text_colour, uint32_t shadow_colour) override {
        // The dialog gets local copies of both names, so no change it makes to them can reach the
        // caller's strings. The number it returns goes back to the turn unaltered.
        std::string images = image, sounds = sound;
        return w.decision_message_main_dialog().activate_dialog(w, message, images, sounds, country_id, text_colour,
                                                                shadow_colour);
    }

    // The program has no system sounds of its own: the window's flashing icon calls the player.
    void message_beep() override {}
    // The id must match the timer that start_tray_icon_timer sets, or the kill would leave that
    // timer running.
    void kill_tray_icon_timer() override { w.kill_timer(4); }
    void start_tray_icon_timer() override { w.start_tray_icon_timer(); }
    void reset_tray_icon() override {
        // Does nothing without a tray icon, and skips the update when the icon already is the
        // class icon. Only an icon that currently shows something else is modified.
        if (w.tray_icon && w.tray_icon->icon() != MainWindow::class_icon) w.tray_icon->modify(MainWindow::class_icon);
    }
    // Goes through the window's menu handler, so the turn takes the same path as the menu command
    // with this number.
    void new_units_command() override { w.on_menu_command(18); }
    bool quit_question() override { return w.ask_quit_question(); }
    void post_quit_command() override {
        // The message is posted, not sent: the call returns at once and the window handles the
        // message when its queue is next processed. The turn code that asked for the quit can
        // therefore return first.
        plat::ui::windows().post(w, MainWindow::quit_after_computer_turn_message);
    }

  private:
    // Accepts any Sound member that takes no argument and returns nothing. The dynamic_cast gives
    // null both when the window has no sound object and when that object is not a Sound; in either
    // case the request passes silently and the turn goes on.
    void play(void (Sound::*effect)()) {
        if (auto* s = dynamic_cast<Sound*>(w.sound.get())) (s->*effect)();
    }
    // Not owned: the window must outlive this object.
    MainWindow& w;
};

}  // namespace

// The caller owns the result and sees only the TurnUi interface, since the class itself is local
// to this file. The object has to be destroyed, or at least no longer used, before the window goes
// away.
std::unique_ptr<TurnUi> make_window_turn_ui(MainWindow& window) { return std::make_unique<WindowTurnUi>(window); }

}  // namespace qz7
