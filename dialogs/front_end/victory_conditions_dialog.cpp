/*
 * Checks a picture file, then shows it as a dialog painted over its opener's buffer.
 * activate_dialog stores the path that setup_dialog loads into dialog_bitmap, so it has to be the
 * way in. The result of the run is dropped, so both closing commands mean the same to the opener.
 */
#include "dialogs/front_end/victory_conditions_dialog.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "window/graphics_services.h"

namespace qz7 {

using plat::gfx::Rect;

// The cast picks the constructor that takes a parent window; a plain GameDialog& would match the
// copy constructor better. The opener is held by reference and must outlive this dialog.
VictoryConditionsDialog::VictoryConditionsDialog(GameDialog& opener) : GameDialog(static_cast<plat::ui::Window&>(opener)), opener_(opener) {}

// Uses the opener's window until activate_dialog has set main_window, and also when the window
// given there is no MainWindow and the cast yields null.
MainWindow& VictoryConditionsDialog::guard_window() {
    return main_window ? *main_window : opener_.guard_window();
}

Rect VictoryConditionsDialog::close_button_rect() const {
    const int32_t cx = client_width() / 2, bottom = client_height() / 2 + skin_height() / 2;
    return {cx - 50, bottom - 58, cx + 50, bottom - 22};
}

void VictoryConditionsDialog::activate_dialog(plat::ui::Window& main, const std::string& picture_path) try {
    main_window = dynamic_cast<MainWindow*>(&main);
    execution_path = guard_window().execution_path();
    path = picture_path;
    // The picture comes with a campaign: a damaged one is said in one line and the opener stays.
    if (const std::optional<std::string> fault = picture_fault(path)) {
        // A path under execution_path is shown without that prefix: "C:/g/maps/a.bmp" with "C:/g/"
        // becomes "maps/a.bmp".
        const bool inside = path.compare(0, execution_path.size(), execution_path) == 0;
        guard_window().message_box().show_information(
            (inside ? path.substr(execution_path.size()) : path) + ":  " + *fault,
            guard_window().localized_text("#ERROR="));
        return;
    }
    run();
}
QZ7_DIALOG_GUARD("activate_dialog")

void VictoryConditionsDialog::setup_dialog() try {
    parent_window = &opener_;
    Setup setup;
    setup.list = SkinList::base;
    setup_frame(setup);
    dialog_bitmap = load_compatible_bitmap(*client_dc, path);
}
QZ7_DIALOG_GUARD("setup_dialog")

void VictoryConditionsDialog::on_paint() try {
    if (!has_skin_resources() || !opener_.client_buffer_dc) return;
    compose_and_show(*opener_.client_buffer_dc);
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_paint")

void VictoryConditionsDialog::on_menu_command(int id) try {
    // IDOK counts as a press of the first button; ids other than the two below leave the dialog
    // open.
    const int command = id == plat::ui::IDOK ? kFirstButtonCommand : id;
    if (command == 40001 || command == 40002) close_dialog(command == 40001 ? 1 : 2);
}
QZ7_DIALOG_GUARD("on_menu_command")

}  // namespace qz7
