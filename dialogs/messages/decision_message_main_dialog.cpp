/*
 * Asks one campaign decision and hands the answer back as a number. activate_dialog stores the
 * event's text, colours and media names in members before it calls run, because setup_dialog and
 * on_paint take no such arguments and read them from there. setup_dialog then chooses the skin, at
 * most one picture and at most one sound. The text is drawn only when no picture was loaded. An
 * answer ends in on_menu_command, which closes the box with the result.
 */
#include "dialogs/messages/decision_message_main_dialog.h"

#include "app/failure_handling.h"
#include "app/main_window.h"
#include "app/text_file_support.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/splash/splash_dialog.h"
#include "engine/game.h"

namespace qz7 {

using plat::gfx::Rect;

int DecisionMessageMainDialog::activate_dialog(plat::ui::Window& parent, const std::string& a_message,
                                               std::string& image_names, std::string& sound_names,
                                               int32_t a_country_id, plat::gfx::ColorRef a_text_rgb,
                                               plat::gfx::ColorRef a_shadow_rgb) try {
    parent_window = dynamic_cast<MainWindow*>(&parent);
    execution_path = main_.execution_path();
    message = a_message;
    image_names = trim_white_space(image_names);
    sound_names = trim_white_space(sound_names);
    country_id = a_country_id;
    text_rgb = a_text_rgb;
    shadow_rgb = a_shadow_rgb;
    image_list = split_media_names(image_names);
    sound_list = split_media_names(sound_names);
    run();
    return result_id();
}
QZ7_DIALOG_GUARD("activate_dialog")

Rect DecisionMessageMainDialog::message_text_rect() const {
    // The band of the first text line only: 680 wide and 17 high, measured from the frame's
    // corner.
    return {x0() + 100, y0() + 114, x0() + 780, y0() + 131};
}

// Placed from the middle of the client area and half the skin's height below it. With a client of
// 1000 by 800 and a skin 400 high, x runs from 390 to 490 and y from 533 to 569.
Rect DecisionMessageMainDialog::yes_button_rect() const {
    const int32_t cw = client_width(), ch = client_height(), bh = skin_height();
    return {cw / 2 - 110, ch / 2 + bh / 2 - 67, cw / 2 - 10, ch / 2 + bh / 2 - 31};
}

Rect DecisionMessageMainDialog::no_button_rect() const {
    const int32_t cw = client_width(), ch = client_height(), bh = skin_height();
    return {cw / 2 + 10, ch / 2 + bh / 2 - 67, cw / 2 + 110, ch / 2 + bh / 2 - 31};
}

// The order matters: index 0 must stay yes and index 1 no, since the captions and
// return_button_menu_constant count the same way.
std::vector<Rect> DecisionMessageMainDialog::button_rect_array() {
    return {yes_button_rect(), no_button_rect()};
}

int32_t DecisionMessageMainDialog::return_button_menu_constant(int32_t button) try {
    // Another index gives 0, a command that on_menu_command ignores.
    return button == 0 ? 40001 : button == 1 ? 40002 : 0;
}
QZ7_DIALOG_GUARD("return_button_menu_constant")

bool DecisionMessageMainDialog::has_image_in_media_folder() try {
    return media_folder_has_all(main_.campaign_media_folder(), image_list, {".bmp"});
}
QZ7_DIALOG_GUARD("  has_image_in_media_folder")

bool DecisionMessageMainDialog::has_sound_in_media_folder() try {
    return media_folder_has_all(main_.campaign_media_folder(), sound_list, {".wav"});
}
QZ7_DIALOG_GUARD("  has_sound_in_media_folder")

int32_t DecisionMessageMainDialog::skin_major() {
    const Campaign& campaign = *main_.game->campaign;
    const Country& country = *campaign.country_array->item(country_id);
    const int32_t major = country.parent_id;
    if (main_.interface_path("decision_" + std::to_string(major) + "_dialog.bmp")) return major;
    // The search compares with the country's own alignment and the lowest id wins. If major 6 has
    // no skin and country 2 is the first of the eight on the same side, 2 is logged and returned.
    for (int32_t c = 1; c <= 8; ++c) {
        if (campaign.country_array->item(c)->alignment != country.alignment) continue;
        append_window_log_line(main_, "decision_message_dialog: no skin for major " + std::to_string(major) +
                                          ", the skin of major " + std::to_string(c) + " is shown");
        return c;
    }
    return major;  // no major of the side: the set-up reports the missing skin
}

void DecisionMessageMainDialog::setup_dialog() try {
    parent_window = &main_;
    // Asked once and used for both files, so box and buttons match and a fallback is logged a
    // single time per set-up.
    const std::string n = std::to_string(skin_major());
    Setup setup;
    setup.skin = "decision_" + n + "_dialog.bmp";
    setup.button_sheet = "small_menu_buttons_" + n + ".bmp";
    setup.list = SkinList::base;
    setup_frame(setup);
    // The test for an empty list comes first; without it the draw below could be asked for a
    // number from 1 to 0.
    if (!image_list.empty() && has_image_in_media_folder()) {
        // The draw counts from 1 and the list from 0, hence i - 1 below: of three names, a draw of
        // 3 takes element 2.
        const int32_t i = main_.game->rnd.random_integer(1, static_cast<int32_t>(image_list.size()));
        load_campaign_picture(main_, class_name() + ": setup_dialog", [&] {
            image_bitmap = load_compatible_bitmap(
                *client_dc, *main_.campaign_media_folder() + "\\" + image_list[static_cast<size_t>(i - 1)]);
        });
    }
    // The sound object may be absent, so it is tested here before the two calls through it; the
    // buffer has to be filled before it is played.
    if (!sound_list.empty() && has_sound_in_media_folder() && main_.sound_effects && main_.sound) {
        const int32_t i = main_.game->rnd.random_integer(1, static_cast<int32_t>(sound_list.size()));
        main_.sound->initialize_sound_buffer(*main_.campaign_media_folder() + "\\" +
                                             sound_list[static_cast<size_t>(i - 1)]);
        main_.sound->play_media_sound();
    }
    // Buttons count from 0, so -1 stands for none.
    last_button_down = -1;
    last_button_highlighted = -1;
}
QZ7_DIALOG_GUARD("setup_dialog")

void DecisionMessageMainDialog::on_paint() try {
    compose_and_show(*main_.client_buffer_dc);
    // The text goes straight to the screen and so has to follow compose_and_show, which would
    // otherwise cover it.
    if (!image_bitmap) draw_message_to_screen();
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_paint")

void DecisionMessageMainDialog::draw_message_to_screen() try {
    if (message.empty()) return;
    Rect r = message_text_rect();
    for (const MessageLine& line : break_message_lines(message, true)) {
        DrawingRoutines::draw_outlined_text(*client_dc, nullptr, line.text, r, TEXT_LEFT, Fonts::courier_new_14_font(),
                                            text_rgb, shadow_rgb, true, false, false);
        // Moves down by exactly one band height, so lines neither overlap nor leave gaps: their
        // tops are y0 + 114, y0 + 131, y0 + 148 and so on.
        r.top += 17;
        r.bottom += 17;
    }
}
QZ7_DIALOG_GUARD("draw_message_to_screen")

void DecisionMessageMainDialog::on_menu_command(int id) try {
    // Enter takes the same path as the yes button; the inner call has already closed the box,
    // hence the return.
    if (id == plat::ui::IDOK) {
        on_menu_command(40001);
        return;
    }
    // An unknown command becomes 0 and leaves the box open.
    const int result = id == 40001 ? 6 : id == 40002 ? 7 : id == 40003 ? 2 : 0;
    if (result != 0) close_dialog(result);
}
QZ7_DIALOG_GUARD("on_menu_command")

void DecisionMessageMainDialog::on_left_button_down(int keys, int x, int y) try {
    GameDialog::on_left_button_down(keys, x, y);
}
QZ7_DIALOG_GUARD("on_left_button_down")

void DecisionMessageMainDialog::on_left_button_up(int keys, int x, int y) try {
    GameDialog::on_left_button_up(keys, x, y);
}
QZ7_DIALOG_GUARD("on_left_button_up")

void DecisionMessageMainDialog::on_left_button_double_click(int keys, int x, int y) try {
    // Windows reports the second press of a quick pair as a double click, so it is handled as an
    // ordinary press and not lost.
    GameDialog::on_left_button_down(keys, x, y);
}
QZ7_DIALOG_GUARD("on_left_button_double_click")

void DecisionMessageMainDialog::on_mouse_move(int keys, int x, int y) try {
    GameDialog::on_mouse_move(keys, x, y);
}
QZ7_DIALOG_GUARD("on_mouse_move")

void DecisionMessageMainDialog::on_destroy() {
    // A picture left over here would make on_paint suppress the text of a later question that has
    // none.
    image_bitmap.reset();
    GameDialog::on_destroy();
}

}  // namespace qz7
