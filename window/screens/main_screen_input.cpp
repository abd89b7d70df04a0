// The main window outside a game: painting the splash images, the main screen, the credits and the
// closing splash; the mouse and keys on those screens; the timers that run without a game; and the
// commands of the main-screen buttons.
#include <cctype>

#include "app/execution_path.h"
#include "app/failure_handling.h"
#include "app/main_window.h"
#include "app/vorn_timer.h"
#include "engine/game.h"
#include "platform/process.h"
#include "platform/ui/cursor.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_system.h"
#include "window/screens/splash_video_window.h"

namespace qz7 {
namespace {

using namespace plat::gfx;


// The table counts from zero and the buttons from one, so button 1 reads keys[0] and button 6
// reads keys[5]. Button 7 and the "no button" values 0 and -1 get a null pointer, which
// on_mouse_move turns into an empty help text.
const char* help_text_key(int32_t button) {
    static constexpr const char* keys[] = {"#MAIN_MENU_TEXT_1=", "#MAIN_MENU_TEXT_2=", "#MAIN_MENU_TEXT_3=",
                                           "#MAIN_MENU_TEXT_4=", "#MAIN_MENU_TEXT_5=", "#MAIN_MENU_TEXT_6="};
    return button >= 1 && button <= 6 ? keys[button - 1] : nullptr;
}

// Mode 4 marks a disabled button. The range test comes first so that 0, -1 or 7 never indexes the
// mode array, which also means that button 7 can never count as disabled.
bool button_disabled(int32_t button) {
    return button >= 1 && button <= 6 && MainWindow::main_screen_button_modes()[button] == 4;
}

}  // namespace

// Passes an address to the desktop only if it starts with one of the two web schemes and holds no
// spaces or control characters. A true result means that the address was handed over, not that a
// page opened.
bool MainWindow::open_web_address(const std::string& address) {
    const std::string text = trim_white_space(address);
    auto starts_with = [&](std::string_view prefix) {
        // The text must be longer than the prefix, so a bare scheme with nothing after it is
        // refused. Only the text is lowered for the comparison, so the prefixes passed in must be
        // lower case.
        if (text.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
        return true;
    };
    if (!starts_with("http://") && !starts_with("https://")) return false;
    for (unsigned char c : text)
        if (c <= ' ' || c == 0x7F) return false;
    plat::open_url(text);
    return true;
}

// The rectangles are indexed from 1, like the buttons, which leaves 0 free to mean that the point
// is on no button. Where two rectangles overlap, the lower number wins.
int32_t MainWindow::main_screen_button_at(int x, int y) const {
    const RectArray rects = main_screen_button_rects();
    for (int32_t i = 1; i <= 7; ++i)
        if (mouse_on_rect(rects[i], x, y)) return i;
    return 0;
}

void MainWindow::paint_opening_splash(const std::shared_ptr<plat::gdip::Image>& image, bool first) {
    const Rect c = client_rect();
    // The black buffer goes to the screen before the fade, because the picture is then drawn
    // straight onto the client device context, centred, and not into the buffer.
    fill_rect(*client_buffer_dc, {0, 0, main_window_width, main_window_height}, Brush{BS_SOLID, black});
    const Rect d = debug_list_rect();
    // The debug list's own buffer first takes the piece of the client buffer that lies beneath it,
    // so the list is drawn over the current background and not over what an earlier paint left
    // there.
    bit_blt(*debug_list_buffer_dc, 0, 0, d.width(), d.height(), client_buffer_dc.get(), d.left, d.top, SRCCOPY);
    draw_debug_list_to_buffer();
    draw_client_buffer_to_screen();
    if (first) VornDelay::wait_milliseconds(50);
    if (image) {
        DrawingRoutines::Fading fading{true, true, true, 10, first ? 15 : 20, first ? 4000 : 6000, 700, 5, 5};
        DrawingRoutines::draw_image_fading_in(*image, *client_dc, c.width() / 2 - image->width() / 2,
                                              c.height() / 2 - image->height() / 2, fading);
        backing_changed();
    }
}

void MainWindow::paint_main_screen() {
    const Rect c = client_rect();
    // The fade runs on the first paint of this screen. Later paints find main_screen_shown set and
    // go straight to the buffered drawing below, which would otherwise be delayed by the fade at
    // every repaint.
    if (!main_screen_shown && main_screen_image) {
        DrawingRoutines::Fading fading{true, true, false, 0, 0, 0, 0, 50, 0};
        DrawingRoutines::draw_image_fading_in(*main_screen_image, *client_dc,
                                              c.width() / 2 - main_screen_image->width() / 2,
                                              c.height() / 2 - main_screen_image->height() / 2, fading);
        backing_changed();
    }
    main_screen_shown = true;
    // The cursor is shown only while its count is negative, so that repeated paints do not keep
    // raising the count.
    if (plat::ui::windows().cursor_show_count() < 0) plat::ui::show_cursor(true);
    fill_rect(*client_buffer_dc, {0, 0, main_window_width, main_window_height}, Brush{BS_SOLID, black});
    if (main_screen_image)
        client_buffer_gdip->draw_image(*main_screen_image, c.width() / 2 - main_screen_image->width() / 2,
                                       c.height() / 2 - main_screen_image->height() / 2);
    draw_all_main_screen_buttons_to_buffer();
    DrawingRoutines::draw_outlined_text(*client_buffer_dc, nullptr, version_text, version_text_rect(), TEXT_RIGHT,
                                        Fonts::courier_new_14_font(), grey, black, false, false, true);
    const Rect d = debug_list_rect();
    bit_blt(*debug_list_buffer_dc, 0, 0, d.width(), d.height(), client_buffer_dc.get(), d.left, d.top, SRCCOPY);
    draw_debug_list_to_buffer();
    draw_client_buffer_to_screen();
    draw_main_menu_help_text(localized_text("#MAIN_MENU="));
    // With music on and the intro still playing, neither branch runs and the timer is left as it
    // is. A missing sound object or a missing intro counts as nothing to wait for.
    if (music && (!sound || sound->intro_missing() || !sound->intro_playing()))
        start_music_timer();
    else if (!music)
        stop_music_timer();
}

void MainWindow::paint_trailer_screen(const Rect& area) {
    // The trailer can be asked for before the client buffer exists, and then nothing is drawn.
    if (!client_buffer_dc) return;
    fill_rect(*client_buffer_dc, area, Brush{BS_SOLID, black});
    if (trailer_bitmap) {
        DcRef trailer = create_compatible_dc(client_dc.get());
        trailer->select(trailer_bitmap);
        // The picture is centred on the whole buffer rather than on the area being filled. A
        // buffer 1024 wide and a picture 800 wide give a left edge of 512 - 400 = 112.
        const int width = client_buffer_bitmap ? client_buffer_bitmap->width() : area.width();
        const int height = client_buffer_bitmap ? client_buffer_bitmap->height() : area.height();
        bit_blt(*client_buffer_dc, width / 2 - trailer_bitmap->width() / 2, height / 2 - trailer_bitmap->height() / 2,
                trailer_bitmap->width(), trailer_bitmap->height(), trailer.get(), 0, 0, SRCCOPY);
    }
    draw_client_buffer_to_screen();
}

// Paints whichever screen the show flags select, the first match winning. The two opening splashes
// also move the flags on and request another paint, so splash 1 leads to splash 2 and then to the
// main screen. Without visibility and focus nothing advances, and the sequence waits for a later
// paint.
void MainWindow::on_paint() try {
    if (!is_visible() || !has_focus()) {
        // While the video plays in its own window, the main window behind it shows the trailer picture.
        if (show_splash_video) paint_trailer_screen(client_rect());
        return;
    }
    if (show_splash_1 && !splash_1_shown) {
        // The shown flag is set before the slow fade, so a paint that arrives during it does not
        // start the same splash again.
        splash_1_shown = true;
        paint_opening_splash(splash_1_image, true);
        show_splash_1 = false;
        show_splash_2 = true;
        invalidate(true);
        update();
    } else if (show_splash_2 && !splash_2_shown) {
        splash_2_shown = true;
        paint_opening_splash(splash_2_image, false);
        show_splash_2 = false;
        show_main_screen = true;
        invalidate(true);
        update();
    } else if (show_demo_splash) {
        const Rect c = client_rect();
        fill_rect(*client_buffer_dc, {0, 0, main_window_width, main_window_height}, Brush{BS_SOLID, black});
        if (demo_splash_bitmap) {
            DcRef splash = create_compatible_dc(client_dc.get());
            splash->select(demo_splash_bitmap);
            bit_blt(*client_buffer_dc, c.width() / 2 - demo_splash_bitmap->width() / 2,
                    c.height() / 2 - demo_splash_bitmap->height() / 2, demo_splash_bitmap->width(),
                    demo_splash_bitmap->height(), splash.get(), 0, 0, SRCCOPY);
        }
        draw_client_buffer_to_screen();
    } else if (show_main_screen) {
        paint_main_screen();
    } else if (show_credits) {
        const Rect c = client_rect();
        fill_rect(*client_buffer_dc, {0, 0, main_window_width, main_window_height}, Brush{BS_SOLID, black});
        if (credits_image)
            client_buffer_gdip->draw_image(*credits_image, c.width() / 2 - credits_image->width() / 2,
                                           c.height() / 2 - credits_image->height() / 2);
        // The credits text is copied here only once the scroll has ended at exactly 0. Until then
        // timer 7 draws it straight to the screen. Black pixels of the text buffer are left out,
        // so the picture shows through.
        if (credits_y == 0) {
            const Rect r = credits_rect();
            DrawingRoutines::draw_transparent_bitmap(*client_buffer_dc, r.left, r.top, r.width(), r.height(),
                                                     *credits_buffer_dc, 0, 0, black);
        }
        draw_client_buffer_to_screen();
    } else if (show_game) {
        paint_game();
    }
}
QZ7_WINDOW_GUARD("on_paint")

void MainWindow::on_timer(int id) try {
    // Timer 6 starts the theme once the intro has ended or was never there. The missing buffers
    // are made before play_theme, and the intro's buffer is released only after the theme has been
    // started.
    if (id == 6 && music && show_main_screen && sound && (sound->intro_missing() || !sound->intro_playing()) &&
        !sound->theme_playing()) {
        if (sound->theme_missing()) sound->initialize_theme_buffer();
        if (sound->load_missing()) sound->initialize_load_buffer();
        sound->play_theme();
        if (!sound->intro_missing()) sound->release_intro_buffer();
    }
    // A minimized window still counts as shown to the window system, not to the player.
    const bool focused = has_focus() && is_visible() && !is_minimized();
    // Timer 5 repairs lost surfaces, but only when the cooperative level is back to 0, since
    // DirectDraw surfaces cannot be restored before that. The drawable test below comes afterwards
    // and so sees the repaired state.
    if (id == 5 && initialized && has_focus() && !die_error_raised && dd && dd->test_cooperative_level() == 0 &&
        lost_surfaces())
        restore_and_repaint();
    const bool drawable = initialized && !die_error_raised && !lost_surfaces();
    // In a replay the map scrolls only for a network game, and the units do not flash at all.
    if (id == 1 && drawable && focused && (!playing_replay || game->options->network)) animate_scroll(true);
    if (!playing_replay) {
        if (drawable && focused) {
            if (id == 1 && !(game->options->network && !network_started)) animate_unit_flashing();
        } else if (drawable) {
            // Away from the window the active units stop flashing until a command starts them again.
            unit_flash_timer.stop();
            active_units_flashing = false;
        }
    }
    if (id == 3) expire_chat_lines();
    if (id == 4 && initialized && !die_error_raised && tray_icon) {
        // The tray icon alternates between the two icons at each tick of timer 4 while the window
        // is away from the player and the game is not a replay or an unstarted network game.
        // Otherwise it is put back to the normal icon once.
        const bool players_moment = !playing_replay && (!game || !game->options->network || network_started);
        if (!focused && players_moment)
            tray_icon->modify(tray_icon->icon() == class_icon ? class_icon_green : class_icon);
        else if (tray_icon->icon() != class_icon)
            tray_icon->modify(class_icon);
    }
    if (id == 7) {
        // Each tick moves the text up by 10. From credits_y 20 and last_credits_y 10 it draws (20,
        // 10), then (10, 0), after which credits_y is 0 and the timer stops. A start that is not a
        // multiple of 10 would step past 0, and on_paint would then leave the text out.
        draw_credits_to_screen(credits_y, last_credits_y);
        credits_y = last_credits_y;
        last_credits_y = credits_y - 10;
        if (credits_y < 1) kill_timer(7);
    }
    if (initialized && !die_error_raised && has_focus() && is_visible() && dialog_popped_up)
        dialog_popped_up = false;
    // The desktop's document handler says late, if at all, that it could not show the manual.
    if (plat::document_handler_failed()) report_manual_not_opened();
    // The end of the video is noticed by polling, on a tick of any timer. The main window is shown
    // again here because the video ran in a window of its own.
    if (show_splash_video && !splash_video_window().is_video_playing()) {
        splash_video_window().close_video_splash();
        show_splash_video = false;
        show_main_screen = true;
        show(plat::ui::SW_SHOW);
        invalidate(true);
    }
    handle_pending_end_of_turn();
}
QZ7_WINDOW_GUARD("on_timer")

void MainWindow::on_mouse_move(int keys, int x, int y) try {
    if (show_demo_splash) {
        if (mouse_on_rect(website_link_rect(), x, y))
            change_cursor_to_hand();
        else if (cursor && *cursor == plat::ui::IDC_HAND)
            change_cursor_to_default();
        return;
    }
    if (!show_main_screen) {
        if (show_game) game_mouse_move(keys, x, y);
        return;
    }
    const int32_t n = main_screen_button_at(x, y);
    // Leaving a button also forgets a press on it, so dragging off and back does not trigger its
    // command. The next block runs in the same event: moving from button 2 to button 3 draws 2 in
    // mode 1, then 3 in mode 2.
    if (last_button_highlighted > 0 && n != last_button_highlighted) {
        const int32_t left = last_button_highlighted;
        if (left != 7 && !button_disabled(left)) draw_main_screen_button_to_screen(left, 1);
        last_button_highlighted = -1;
        last_button_down = -1;
        if (mouse_on_rect(main_screen_buttons_area_rect(), x, y) || mouse_on_rect(main_screen_button_7_rect(), x, y))
            draw_main_menu_help_text("");
        else
            draw_main_menu_help_text(localized_text("#MAIN_MENU="));
    }
    if (last_button_highlighted <= 0 && n > 0) {
        // A disabled button is not redrawn, but it still becomes the highlighted one and shows its
        // help text.
        if (n != 7 && !button_disabled(n)) draw_main_screen_button_to_screen(n, 2);
        last_button_highlighted = n;
        const char* key = help_text_key(n);
        draw_main_menu_help_text(key ? localized_text(key) : std::string());
    }
}
QZ7_WINDOW_GUARD("on_mouse_move")

void MainWindow::on_left_button_down(int, int x, int y) try {
    if (show_main_screen) {
        const RectArray rects = main_screen_button_rects();
        for (int32_t i = 1; i <= 7; ++i) {
            // A disabled button is passed over, so it never becomes last_button_down and releasing
            // the mouse on it runs no command.
            if (!mouse_on_rect(rects[i], x, y) || button_disabled(i)) continue;
            if (i != 7) draw_main_screen_button_to_screen(i, 3);
            last_button_down = i;
            if (sound_effects && sound) sound->play_button_click();
        }
        return;
    }
    // On the screens between games a left click does the same as a right click.
    if (show_splash_video || show_credits || show_demo_splash) on_right_button_down(0, x, y);
    else if (show_game) game_left_button_down(x, y);
}
QZ7_WINDOW_GUARD("on_left_button_down")

bool MainWindow::leave_screen_between_games() {
    // Moves one screen on: from the video to the main screen, or from the credits to the demo
    // splash. Only leaving the demo splash returns true, which tells the caller that the program
    // is to end.
    if (show_splash_video) {
        splash_video_window().close_video_splash();
        show_splash_video = false;
        show_main_screen = true;
        invalidate(true);
        update();
    } else if (show_credits) {
        show_credits = false;
        show_demo_splash = true;
        kill_timer(7);
        invalidate(true);
    } else if (show_demo_splash) {
        show_demo_splash = false;
        if (sound_effects && sound) sound->release_credits_buffer();
        VornDelay::wait_milliseconds(500);
        return true;
    }
    return false;
}

void MainWindow::on_right_button_down(int keys, int x, int y) try {
    if (show_splash_video || show_credits || show_demo_splash) {
        // The flag is read before the call, because leaving the credits sets show_demo_splash and
        // leaving the demo splash clears it.
        const bool closing = show_demo_splash;
        if (leave_screen_between_games() && closing) {
            if (mouse_on_rect(website_link_rect(), x, y)) open_web_address(localized_text("#WEBSITE="));
            plat::ui::windows().post_quit(0);
        }
    } else if (show_game && game) {
        game_right_button_down(keys, x, y);
    }
}
QZ7_WINDOW_GUARD("on_right_button_down")

void MainWindow::on_left_button_up(int, int x, int y) try {
    if (show_main_screen) {
        if (last_button_down <= 0) return;
        const int32_t b = last_button_down;
        if (b != 7) draw_main_screen_button_to_screen(b, 1);
        // The command runs only if the mouse is released over the button that was pressed.
        if (mouse_on_rect(main_screen_button_rects()[b], x, y)) on_menu_command(main_menu_command_id(b));
        last_button_down = -1;
        last_button_highlighted = -1;
    } else if (show_game) {
        const int32_t k = last_button_down;
        // The command may end the game; the press is forgotten before it runs.
        last_button_down = -1;
        last_button_highlighted = -1;
        // The range test guards the array index, since k is -1 when no press is pending.
        if (k > 0 && k <= 84 && mouse_on_rect(game_menu_button_rectangles()[k], x, y))
            on_menu_command(game_menu_command_id(k));
    }
}
QZ7_WINDOW_GUARD("on_left_button_up")

void MainWindow::on_left_button_double_click(int keys, int x, int y) try {
    // Windows sends a double click in place of the second press, so it is treated as a press to
    // keep fast clicking working.
    on_left_button_down(keys, x, y);
}
QZ7_WINDOW_GUARD("on_left_button_double_click")


}  // namespace qz7
