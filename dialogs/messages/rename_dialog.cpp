/*
 * Fills a hidden editor with the selected unit's name and keeps a copy in name, which ends in one
 * underscore while the dialog waits for input. Each editor notification rebuilds name from the
 * editor and draws it again. OK strips the underscore and tests the result, then either updates
 * the build list and the unit and closes, or warns and refills the editor. The unit is looked up
 * once, in setup_dialog, and the editing and accepting methods depend on that having run.
 */
#include "dialogs/messages/rename_dialog.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/messages/message_boxes.h"
#include "engine/core/failure.h"
#include "engine/game.h"
#include "platform/ui/window_system.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

constexpr int kNameLimit = 20;
constexpr int kCaretTimer = 1;
constexpr int kCaretPeriod = 55;

// Drops the final character whatever it is, so "Tiger_" gives "Tiger"; an empty text comes back
// unchanged.
std::string without_last(const std::string& text) {
    return text.empty() ? text : text.substr(0, text.size() - 1);
}

}  // namespace

RenameDialog::RenameDialog(MainWindow& main) : GameDialog(main) {}
// Defined here because the header only forward-declares InformationMessageDialog, and destroying
// its unique_ptr needs the complete type.
RenameDialog::~RenameDialog() = default;

// parent_window is null until setup_dialog sets it. Before that the window comes from
// make_parent(); the unchecked cast rests on the constructor accepting nothing but a MainWindow.
MainWindow& RenameDialog::guard_window() {
    if (parent_window) return *parent_window;
    return static_cast<MainWindow&>(make_parent());
}

InformationMessageDialog& RenameDialog::information_message_dialog() {
    if (!information_message_dialog_) information_message_dialog_ = std::make_unique<InformationMessageDialog>(*this);
    return *information_message_dialog_;
}

// Does not return an empty reference: an unset unit and a transport without cargo both throw, so
// callers use the result unchecked.
Ref<Unit> RenameDialog::named_unit() const {
    // A transport shows, checks and takes the name of the unit it carries: that is the name the
    // player sees and edits.
    if (const Ref<Transport> transport = unit.as<Transport>()) {
        if (!transport->unit) throw RuntimeFailure("The transport to rename carries no unit");
        return transport->unit;
    }
    if (!unit) throw RuntimeFailure("There is no unit to rename");
    return unit;
}

Rect RenameDialog::name_rect() const {
    return {x0() + 20, y0() + 60, client_width() / 2 + skin_width() / 2, y0() + 77};
}

// Both buttons are 100 by 36 and stand 10 pixels either side of the centre: in a client area 800
// wide, OK spans 290 to 390 and Cancel 410 to 510.
Rect RenameDialog::okay_button_rect() const {
    const int32_t bottom = client_height() / 2 + skin_height() / 2;
    return {client_width() / 2 - 110, bottom - 58, client_width() / 2 - 10, bottom - 22};
}

Rect RenameDialog::cancel_button_rect() const {
    const int32_t bottom = client_height() / 2 + skin_height() / 2;
    return {client_width() / 2 + 10, bottom - 58, client_width() / 2 + 110, bottom - 22};
}

void RenameDialog::setup_dialog() try {
    parent_window = dynamic_cast<MainWindow*>(owner());
    MainWindow& main = guard_window();
    execution_path = main.execution_path();
    Setup setup;
    setup.over_game = true;
    setup.sets_popped_up = true;
    setup.skin = "rename_dialog.bmp";
    setup_frame(setup);
    if (!main.game) throw RuntimeFailure("There is no game with a unit to rename");
    unit = main.game->unit_at(main.last_unit_position_selected);
    // name carries the drawn underscore and the editor must not, hence the without_last below.
    name = named_unit()->name + "_";
    edit = &add_hidden_name_editor();
    // The name goes in before the limit, so a longer current name is kept whole.
    edit->set_text(without_last(name));
    edit->limit_text(kNameLimit);
    const int end = static_cast<int>(edit->get_text().size());
    edit->set_sel(end, end);
    plat::ui::windows().set_focus(edit);
    set_timer(kCaretTimer, kCaretPeriod);
}
QZ7_DIALOG_GUARD("setup_dialog")

void RenameDialog::draw_name() { draw_edited_name(name, name_rect()); }

void RenameDialog::on_paint() try {
    // Nothing while the warning box is up: it paints over this dialog's picture.
    InformationMessageDialog& warning = information_message_dialog();
    if (warning.exists() && warning.is_visible()) return;
    MainWindow& main = guard_window();
    if (!main.client_buffer_dc) throw RuntimeFailure("The main window has no back buffer");
    compose_and_show(*main.client_buffer_dc);
    draw_name();
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_paint")

void RenameDialog::on_timer(int id) try {
    if (id != kCaretTimer || !edit || !guard_window().show_game) return;
    // A negative key state means the key is held, as in Win32. While Left is down the caret is
    // pushed back to the end, where the drawn underscore stands.
    if (plat::ui::windows().key_state(plat::ui::VK_LEFT) >= 0) return;
    const int end = static_cast<int>(edit->get_text().size());
    if (edit->get_sel().second != end) edit->set_sel(end, end);
}
QZ7_DIALOG_GUARD("on_timer")

void RenameDialog::notify(plat::ui::Control& control, int) try {
    // The editor speaks while the dialog is still 1 x 1 (set-up, closing): that is not typing.
    const Rect r = window_rect();
    if (r.width() == 1 || r.height() == 1 || &control != edit) return;
    const std::string typed = edit->get_text();
    // A final asterisk is taken out of the editor: "Ace*" becomes "Ace". The text is then read
    // again, so name becomes "Ace_".
    if (!typed.empty() && typed.back() == '*') edit->set_text(without_last(typed));
    name = edit->get_text() + "_";
    const int end = static_cast<int>(edit->get_text().size());
    edit->set_sel(end, end);
    draw_name();
}
QZ7_DIALOG_GUARD("notify")

void RenameDialog::restore_current_name() {
    name = named_unit()->name + "_";
    edit->set_text(without_last(name));
    edit->limit_text(kNameLimit);
    const int end = static_cast<int>(edit->get_text().size());
    edit->set_sel(end, end);
    plat::ui::windows().set_focus(edit);
}

void RenameDialog::accept_or_refuse() {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    name = without_last(name);
    const Ref<Unit> named = named_unit();
    const int32_t country = named->country_id;
    const int32_t type = named->id;
    const std::string current = named->name;
    // The current name passes at once, because a search of the units in play could find this very
    // unit holding it.
    const bool accepted = name == current || (!game.has_unit_name(country, type, name) &&
                                               !game.build_list_has_unit_name(country, type, name));
    if (!accepted) {
        // The call returns once the box is closed, so the editor is refilled and focused
        // afterwards. With the first two lines empty, the text goes in the third.
        information_message_dialog().activate_dialog(main, white, main.localized_text("#WARNING="), "", "",
                                                      main.localized_text("#RENAME_WARNING="));
        restore_current_name();
        return;
    }
    // An entry under the old name is renamed in place. Without one, the new name is added, unless
    // the unit had no name before; then the build list stays as it is.
    if (game.build_list_has_unit_name(country, type, current))
        game.replace_build_list_name(country, type, current, name);
    else if (!current.empty())
        game.add_build_list_name(country, type, name);
    named->set_name(name);
    close_dialog(plat::ui::IDOK);
}

void RenameDialog::on_menu_command(int id) try {
    if (id == plat::ui::IDOK || id == kFirstButtonCommand)
        accept_or_refuse();
    else if (id == kFirstButtonCommand + 1)
        close_dialog(plat::ui::IDOK);
}
QZ7_DIALOG_GUARD("on_menu_command")

void RenameDialog::on_destroy() {
    GameDialog::on_destroy();
    // The pointer does not own the control. Once it is null, on_timer returns early and notify
    // matches no control.
    edit = nullptr;
}

}  // namespace qz7
