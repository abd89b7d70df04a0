// The command ids of the main window, from the main-screen and game-menu buttons, the keys, the unit
// context menu and the window's own handlers, each run to its end inside one call.
#include "app/failure_handling.h"
#include "app/main_window.h"
#include "app/vorn_timer.h"
#include "engine/game.h"
#include "platform/process.h"
#include "window/screens/splash_video_window.h"

namespace qz7 {

// Moves from the main screen to the credits. The flags change first so that the repaint below
// already sees the credits screen, and the timer starts last, once the text buffer and the
// positions are ready.
void MainWindow::credits_command() {
    show_main_screen = false;
    show_credits = true;
    change_cursot_to_wait();
    stop_music_timer();
    // Credits music starts before the intro, theme and load buffers are released, and each of
    // those is released only if it is present. With music off, all of them stay as they are.
    if (music && sound) {
        sound->initialize_credits_buffer();
        sound->play_credits();
        if (!sound->intro_missing()) sound->release_intro_buffer();
        if (!sound->theme_missing()) sound->release_theme_buffer();
        if (!sound->load_missing()) sound->release_load_buffer();
    }
    invalidate(true);
    // Invalidating only marks the window for painting; update has it painted now, before the wait
    // below holds up the message loop.
    update();
    change_cursor_to_default();
    VornDelay::wait_milliseconds(250);
    draw_credits_to_buffer();
    credits_y = 620;
    // The previous position starts 10 above the current one, 610 against 620, so the two differ
    // from the first timer step on.
    last_credits_y = credits_y - 10;
    start_credits_timer();
}

// Shows the trailer screen and plays the film if it opens. If it does not, show_splash_video stays
// true and the painted screen remains until it is left, for example by a character in on_char.
void MainWindow::trailer_command() {
    show_main_screen = false;
    show_splash_video = true;
    change_cursot_to_wait();
    if (music && sound) {
        sound->stop_intro();
        sound->stop_theme();
    }
    // Without a client buffer bitmap the main window's size is used for the area to paint.
    paint_trailer_screen({0, 0, client_buffer_bitmap ? client_buffer_bitmap->width() : main_window_width,
                          client_buffer_bitmap ? client_buffer_bitmap->height() : main_window_height});
    WexSplashVideoWindow& video = splash_video_window();
    video.open_video(execution_path() + "Movie\\trailer.avi");
    if (video.is_video_opened()) video.play_video();
    change_cursor_to_default();
}

// Keys, the right button and a failed network message call this directly, while a choice from a
// context popup arrives later as a posted WM_COMMAND.
void MainWindow::on_menu_command(int id) try {
    switch (id) {
        case 8:
            start_game_command();
            break;
        case 12:
            settings_command();
            break;
        case 13:
            credits_command();
            break;
        case 14:
            trailer_command();
            break;
        case 16:
            end_turn_command();
            break;
        case 17:
            purchase_unit_command();
            break;
        case 18:
            new_units_command();
            break;
        case 19:
            map_command();
            break;
        case 20:
            research_command();
            break;
        case 21:
            diplomacy_command();
            break;
        case 22:
            reports_command();
            break;
        case 27:
            manual_command();
            break;
        case 29:
            save_game_command();
            break;
        case 30:
            quit_command();
            break;
        case 31:
            main_screen_command();
            break;
        case 32:
            saved_game_notice_command();
            break;
        case 23:
            // The key G calls toggle_grid without passing through here, so only the command adds
            // the message text. Id 25 and the key N differ in the same way.
            toggle_grid();
            draw_message_text_to_screen(localized_text("#GAME_MENU_TEXT_8="));
            break;
        case 24:
            hide_show_units_command();
            break;
        case 9:
            load_game_command();
            break;
        // Buttons 3 and 4 of the main screen, the hot-seat password, the key T of a network game and
        // id 43 have no action of their own.
        case 10: case 11: case 15: case 26: case 43:
            // For T, game_char_down still returns true after this empty case, so the key counts as
            // handled.
            break;
        case 25:
            select_next_active_unit();
            draw_message_text_to_screen(localized_text("#GAME_MENU_TEXT_10="));
            break;
        case 33:
            undo_move_command();
            break;
        case 28:
            options_command();
            break;
        default:
            // Ids 34 to 109: the unit commands; anything outside 8 to 109 does nothing.
            unit_command(id);
            break;
    }
}
QZ7_WINDOW_GUARD("on_menu_command")

}  // namespace qz7
