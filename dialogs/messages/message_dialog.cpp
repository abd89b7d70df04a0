/*
 * Shows a title and up to three messages over a background that the derived class supplies.
 * activate_dialog stores the texts and then calls run; the set-up picks a skin by text length, and
 * on_paint draws the texts over the finished frame. A command is turned into a button index, and
 * the derived class gives the result for it.
 */
#include "dialogs/messages/message_dialog.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"

namespace qz7 {

using plat::gfx::Rect;

// One message alone gives 1 whatever its length. Two of 40 characters give 2, and 40 with 65 give
// 3; message_3 plays no part.
int32_t MessageDialog::skin_size(const std::string& message_1, const std::string& message_2) {
    if (message_1.empty() || message_2.empty()) return 1;
    return message_1.size() >= 65 || message_2.size() >= 65 ? 3 : 2;
}

std::string MessageDialog::skin_name() const {
    return skin_prefix() + std::to_string(skin_size(message_1, message_2)) + ".bmp";
}

std::vector<Rect> okay_button_rects(int32_t w, int32_t y0) {
    return {{w / 2 - 50, y0 + 123, w / 2 + 50, y0 + 159}};
}

// Both buttons are 100 by 36 with a gap of 20 about the middle: for w = 800 they span 290 to 390
// and 410 to 510.
std::vector<Rect> yes_no_button_rects(int32_t w, int32_t y0) {
    return {{w / 2 - 110, y0 + 123, w / 2 - 10, y0 + 159}, {w / 2 + 10, y0 + 123, w / 2 + 110, y0 + 159}};
}

void MessageDialog::activate_dialog(plat::ui::Window& main_window, plat::gfx::ColorRef color,
                                    const std::string& a_title, const std::string& a_message_1,
                                    const std::string& a_message_2, const std::string& a_message_3) try {
    // Has to come before guard_window, which reads the kept pointer; a window of another type is
    // kept as null.
    keep_main_window(dynamic_cast<MainWindow*>(&main_window));
    execution_path = guard_window().execution_path();
    title = a_title;
    message_1 = a_message_1;
    message_2 = a_message_2;
    message_3 = a_message_3;
    text_color = color;
    run();
}
QZ7_DIALOG_GUARD("activate_dialog")

void MessageDialog::setup_dialog() try {
    const bool main_box = is_main_box();
    Setup setup;
    setup.over_game = main_box && guard_window().show_game;
    setup.sets_popped_up = main_box;
    setup.skin = skin_name();
    setup_frame(setup);
}
QZ7_DIALOG_GUARD("setup_dialog")

void MessageDialog::on_paint() try {
    compose_and_show(background_dc());
    // The texts go to the screen only, each over its band restored from the buffer.
    const struct {
        const std::string& text;
        Rect rect;
        bool heading;
    } lines[] = {{title, title_rect(), true},
                 {message_1, message_1_rect(), false},
                 {message_2, message_2_rect(), false},
                 {message_3, message_3_rect(), false}};
    for (const auto& line : lines) {
        if (line.text.empty()) continue;
        DrawingRoutines::draw_outlined_text(
            *client_dc, client_buffer_dc.get(), line.text, line.rect, TEXT_CENTRED,
            line.heading ? Fonts::arial_16_semibold_font() : Fonts::arial_14_semibold_font(), text_color, black,
            true, true, false);
    }
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_paint")

void MessageDialog::on_menu_command(int id) try {
    // Enter arrives as command 1 and answers like the first button.
    const int command = id == plat::ui::IDOK ? kFirstButtonCommand : id;
    // The rectangles set the valid range: index 1 answers a question box but is ignored by an
    // information box, which has one button.
    const int32_t button = command - kFirstButtonCommand;
    if (button >= 0 && button < static_cast<int32_t>(button_rect_array().size())) close_dialog(button_result(button));
}
QZ7_DIALOG_GUARD("on_menu_command")

}  // namespace qz7
