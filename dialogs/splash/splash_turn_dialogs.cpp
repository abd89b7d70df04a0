/*
 * Draws two splashes that black out the main window's game_rect: one with two lines of text, one
 * with the outcome of the game, its picture and its sound. In both, activate_dialog fills the
 * members before open, setup_dialog works between setup_splash_buffers and setup_splash, and
 * on_paint builds background, black area and text in the back buffer before one copy to the
 * screen. The outcome text is cut by break_message_lines and set line under line.
 */
#include "dialogs/splash/splash_turn_dialogs.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "engine/game.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

void blacken(plat::gfx::Dc& dc, const Rect& g) {
    // BLACKNESS fills without reading a source, so none is given.
    plat::gfx::bit_blt(dc, g.left, g.top, g.width(), g.height(), nullptr, 0, 0, plat::gfx::BLACKNESS);
}

}  // namespace

// ---- Turns remaining

int SplashTurnSummaryDialog::activate_dialog(int32_t a_delay, const std::string& a_message_1,
                                             const std::string& a_message_2) try {
    message_1 = a_message_1;
    message_2 = a_message_2;
    open(a_delay);
    return result_id();
}
QZ7_DIALOG_GUARD("activate_dialog")

void SplashTurnSummaryDialog::setup_dialog() try {
    setup_splash_buffers();
    const Rect g = guard_window().game_rect;
    // The two rectangles overlap and their centres lie 50 apart: for a game_rect from 0 to 600
    // they run from 0 to 550 and from 50 to 600, with centres at 275 and 325.
    rect_1 = {g.left, g.top, g.right, g.bottom - 50};
    rect_2 = {g.left, g.top + 50, g.right, g.bottom};
    setup_splash();
}
QZ7_DIALOG_GUARD("setup_dialog")

void SplashTurnSummaryDialog::on_paint() try {
    cover_main_window();
    blacken(*client_buffer_dc, guard_window().game_rect);
    // The pairs hold pointers to the messages, so the texts are not copied at each paint.
    for (const auto& [text, r] : {std::pair{&message_1, rect_1}, std::pair{&message_2, rect_2}})
        DrawingRoutines::draw_outlined_text(*client_buffer_dc, nullptr, *text, r, TEXT_CENTRED_ONE_LINE,
                                            Fonts::arial_36_bold_font(), white, dark_grey_font_color, true, false,
                                            false);
    show_buffer();
}
QZ7_DIALOG_GUARD("on_paint")

// ---- The outcome of the game

int SplashVictorySummaryDialog::activate_dialog(int32_t a_delay, const std::string& a_message,
                                                const std::string& image_names, const std::string& sound_names) try {
    message = a_message;
    image_list = split_media_names(image_names);
    sound_list = split_media_names(sound_names);
    open(a_delay);
    return result_id();
}
QZ7_DIALOG_GUARD("activate_dialog")

bool SplashVictorySummaryDialog::has_image_in_media_folder() try {
    // The picture is loaded as a gdip image, hence .png and .jpg besides .bmp. One missing name
    // rules out the whole list.
    return media_folder_has_all(guard_window().campaign_media_folder(), image_list, {".bmp", ".png", ".jpg"});
}
QZ7_DIALOG_GUARD("  has_image_in_media_folder")

bool SplashVictorySummaryDialog::has_sound_in_media_folder() try {
    return media_folder_has_all(guard_window().campaign_media_folder(), sound_list, {".wav"});
}
QZ7_DIALOG_GUARD("  has_sound_in_media_folder")

void SplashVictorySummaryDialog::setup_dialog() try {
    MainWindow& main = guard_window();
    setup_splash_buffers();
    if (!image_list.empty() && has_image_in_media_folder()) {
        const int32_t i = main.game->rnd.random_integer(1, static_cast<int32_t>(image_list.size()));
        // The result is not used here: on_paint tests image_bitmap, and without a picture the
        // outcome stands on plain black.
        load_campaign_picture(main, class_name() + ": setup_dialog", [&] {
            image_bitmap = plat::gdip::Image::from_file(*main.campaign_media_folder() + "\\" +
                                                        image_list[static_cast<size_t>(i - 1)]);
        });
    } else if (message == main.localized_text("#STALEMATE=")) {
        // The campaign's pictures come first; this one is used when they are absent or incomplete
        // and the message equals the localized text exactly.
        image_bitmap = plat::gdip::Image::from_file(execution_path + "Interface\\stalemate.png");
    }
    // A complete campaign sound list rules out the game-over sound below, even with sound effects
    // switched off, when neither plays.
    if (!sound_list.empty() && has_sound_in_media_folder()) {
        if (main.sound_effects && main.sound) {
            const int32_t i = main.game->rnd.random_integer(1, static_cast<int32_t>(sound_list.size()));
            main.sound->initialize_sound_buffer(*main.campaign_media_folder() + "\\" +
                                                sound_list[static_cast<size_t>(i - 1)]);
            main.sound->play_media_sound();
        }
    } else if (main.sound_effects && main.sound) {
        main.sound->play_game_over();
    }
    setup_splash();
}
QZ7_DIALOG_GUARD("setup_dialog")

Rect SplashVictorySummaryDialog::upper_message_rect() const {
    const Rect g = parent_window->game_rect;
    const int32_t gh = g.height();
    // For a game_rect from 0 to 600 this is 220 to 260, a strip 40 high that starts above the
    // middle to leave room for the lines that follow.
    return {g.left, g.top + gh / 2 - 80, g.right, g.top + gh / 2 - 40};
}

Rect SplashVictorySummaryDialog::middle_message_rect() const {
    const Rect g = parent_window->game_rect;
    const int32_t gh = g.height();
    // For a game_rect from 0 to 600 this is 280 to 320, centred on the middle.
    return {g.left, g.top + gh / 2 - 20, g.right, g.top + gh / 2 + 20};
}

void SplashVictorySummaryDialog::on_paint() try {
    cover_main_window();
    const Rect g = guard_window().game_rect;
    blacken(*client_buffer_dc, g);
    if (image_bitmap) {
        DrawingRoutines::Fading fading;
        fading.fade_in = true;
        fading.fade_in_step = 50;
        // The picture keeps its size and is centred in game_rect; drawn before the text, it lies
        // beneath it.
        DrawingRoutines::draw_image_fading_in(*image_bitmap, *client_buffer_dc,
                                              g.left + g.width() / 2 - image_bitmap->width() / 2,
                                              g.top + g.height() / 2 - image_bitmap->height() / 2, fading);
    }
    // Despite its name this method writes to client_buffer_dc, so it must come before show_buffer.
    draw_message_to_screen();
    show_buffer();
}
QZ7_DIALOG_GUARD("on_paint")

void SplashVictorySummaryDialog::draw_message_to_screen() try {
    if (message.empty()) return;
    // A "%N" means more than one line may follow, so the text starts higher. A long text without a
    // mark starts in the middle even when it is cut at blanks, and grows downwards from there.
    Rect r = message.find("%N") != std::string::npos ? upper_message_rect() : middle_message_rect();
    bool first = true;
    for (const MessageLine& line : break_message_lines(message, false)) {
        DrawingRoutines::draw_outlined_text(*client_buffer_dc, nullptr, line.text, r, TEXT_CENTRED_ONE_LINE,
                                            first ? Fonts::arial_36_bold_font() : Fonts::arial_36_font(), white,
                                            line.marked ? black : dark_grey_font_color, !line.marked, false,
                                            line.marked);
        first = false;
        // The step equals the strip's height, so lines follow without overlap, with tops at 220,
        // 260 and 300 in a game_rect from 0 to 600. An empty line, as two marks in a row give,
        // still moves the next one down by 40.
        r.top += 40;
        r.bottom += 40;
    }
}
QZ7_DIALOG_GUARD("draw_message_to_screen")

void SplashVictorySummaryDialog::on_destroy() {
    // setup_dialog sets a picture only when it has one to load, so one left from an earlier
    // outcome would be painted again.
    image_bitmap.reset();
    SplashDialog::on_destroy();
}

}  // namespace qz7
