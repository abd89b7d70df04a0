/*
 * Shows a one-line message in a panel and lets a campaign add a randomly chosen picture and sound.
 * activate_dialog stores the text and the lists and opens the run; setup_dialog loads the panel
 * and the media, and whether image_bitmap was loaded decides the layout in on_paint and
 * panel_rect. The panels and the picture go through the back buffer, while flags and text are
 * drawn on the screen afterwards. A media sound still playing holds back the timed close.
 */
#include "dialogs/splash/splash_message_dialog.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/skins.h"
#include "engine/game.h"

namespace qz7 {

using plat::gfx::Rect;

int SplashMessageDialog::activate_dialog(int32_t a_delay, const std::string& a_message, int32_t a_country_id,
                                         const std::string& image_names, const std::string& sound_names) try {
    // The members are filled before open, which returns when the splash has closed; setup_dialog
    // and on_paint read them in the meantime.
    message = a_message;
    country_id = a_country_id;
    image_list = split_media_names(image_names);
    sound_list = split_media_names(sound_names);
    open(a_delay);
    return result_id();
}
QZ7_DIALOG_GUARD("activate_dialog")

bool SplashMessageDialog::has_image_in_media_folder() try {
    // The whole list must be present, though one picture is shown, so a single missing file drops
    // the pictures altogether.
    return media_folder_has_all(guard_window().campaign_media_folder(), image_list, {".bmp"});
}
QZ7_DIALOG_GUARD("  has_image_in_media_folder")

bool SplashMessageDialog::has_sound_in_media_folder() try {
    return media_folder_has_all(guard_window().campaign_media_folder(), sound_list, {".wav"});
}
QZ7_DIALOG_GUARD("  has_sound_in_media_folder")

void SplashMessageDialog::setup_dialog() try {
    MainWindow& main = guard_window();
    setup_splash_buffers();
    dialog_bitmap = load_skin(main, execution_path, *client_dc, "splash_message_dialog.bmp");
    if (!image_list.empty() && has_image_in_media_folder()) {
        // The number is drawn from 1 to the list's size, hence the i - 1 below: of three names, 3
        // takes element 2. The test for an empty list keeps the range from becoming 1 to 0.
        const int32_t i = main.game->rnd.random_integer(1, static_cast<int32_t>(image_list.size()));
        // A damaged picture leaves the message as it is without one.
        if (load_campaign_picture(main, class_name() + ": setup_dialog", [&] {
                image_bitmap = load_compatible_bitmap(*client_dc, *main.campaign_media_folder() + "\\" +
                                                                      image_list[static_cast<size_t>(i - 1)]);
            })) {
            // The extra time is added before setup_splash looks at delay, so a message opened with
            // 0 still gets a timer when it has a picture. open sets delay afresh, so nothing piles
            // up from one message to the next.
            delay += kPictureDelay;
            dialog_media_bitmap = load_skin(main, execution_path, *client_dc, "splash_media_dialog.bmp");
        }
    }
    if (!sound_list.empty() && has_sound_in_media_folder() && main.sound_effects && main.sound) {
        const int32_t i = main.game->rnd.random_integer(1, static_cast<int32_t>(sound_list.size()));
        main.sound->initialize_sound_buffer(*main.campaign_media_folder() + "\\" +
                                            sound_list[static_cast<size_t>(i - 1)]);
        main.sound->play_media_sound();
    }
    setup_splash();
}
QZ7_DIALOG_GUARD("setup_dialog")

bool SplashMessageDialog::may_close_after_delay() {
    const MainWindow& main = *parent_window;
    return !main.sound || !main.sound->media_sound_playing();
}

Rect SplashMessageDialog::panel_rect() const {
    const int32_t w = client_width(), h = client_height(), bw = skin_width(), bh = skin_height();
    const int32_t top = image_bitmap ? h / 2 - 272 : h / 2 - bh / 2;
    // Adding bw - bw / 2 keeps the full width when it is odd: 301 goes 150 to the left of the
    // centre and 151 to the right.
    return {w / 2 - bw / 2, top, w / 2 + bw - bw / 2, top + bh};
}

void SplashMessageDialog::on_paint() try {
    MainWindow& main = guard_window();
    place_over_cover({main_width(), main_height()});
    // This work on the main window's buffer has to precede cover_main_window, which copies that
    // buffer.
    if (!main.unit_position_selected && !main.ai_turn && !main.playing_replay) {
        main.draw_reset_buffer_dc();
        main.draw_logo_to_buffer_dc();
    }
    cover_main_window();
    const int32_t w = main_width(), h = main_height(), bw = skin_width(), bh = skin_height();
    if (!image_bitmap) {
        draw_bitmap(*client_buffer_dc, dialog_bitmap, w / 2 - bw / 2, h / 2 - bh / 2);
    } else {
        // With a picture the stack starts 272 above the middle: the message panel, the media panel
        // right below it, and the picture 98 under the stack's top.
        draw_bitmap(*client_buffer_dc, dialog_bitmap, w / 2 - bw / 2, h / 2 - 272);
        const int32_t mw = dialog_media_bitmap ? dialog_media_bitmap->width() : 0;
        draw_bitmap(*client_buffer_dc, dialog_media_bitmap, w / 2 - mw / 2, h / 2 - 272 + bh);
        draw_bitmap(*client_buffer_dc, image_bitmap, w / 2 - bw / 2 + 35, h / 2 - 174);
    }
    show_buffer();
    // Text and flags go straight to the screen, so a later show_buffer would wipe them out.
    draw_splash_message_text();
}
QZ7_DIALOG_GUARD("on_paint")

void SplashMessageDialog::draw_splash_message_text() try {
    // Country 0 is turned into 9, and 9 gets no flags.
    const int32_t flag = country_id == 0 ? 9 : country_id;
    const Rect r = panel_rect();
    if (flag != 9) {
        draw_flag(*client_dc, flag, r.left + 25, r.top + 26);
        draw_flag(*client_dc, flag, r.right - 60, r.top + 26);
    }
    DrawingRoutines::draw_outlined_text(*client_dc, nullptr, message, r, TEXT_CENTRED_ONE_LINE,
                                        Fonts::arial_14_semibold_font(), black, pale_grey_font_color, true, false,
                                        false);
}
QZ7_DIALOG_GUARD(" draw_splash_message_text")

void SplashMessageDialog::on_destroy() {
    // The object serves later messages too, and a picture left here would give the next plain
    // message the picture layout.
    dialog_media_bitmap.reset();
    image_bitmap.reset();
    if (parent_window && parent_window->sound) parent_window->sound->release_media_sound();
    SplashDialog::on_destroy();
}

}  // namespace qz7
