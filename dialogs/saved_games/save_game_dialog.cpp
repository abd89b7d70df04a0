/*
 * Runs the name prompt of a save as one modal round: activate_dialog stores the offered name,
 * setup_dialog puts it in the hidden editor, and OK either settles the name or hands it back to be
 * corrected. The editor holds the real text, while the name member mirrors it with an underscore
 * at its end and is what gets drawn and judged. The warning and question boxes are children of
 * this dialog, and painting stops while one of them is visible. The caller reads chosen_name after
 * the run, so it is filled just before the dialog closes with IDOK.
 */
#include "dialogs/saved_games/save_game_dialog.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/messages/message_boxes.h"
#include "engine/core/failure.h"
#include "engine/store/saved_games.h"
#include "platform/ui/window_system.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

constexpr int kSaveCaretTimer = 1;
constexpr int kSaveCaretPeriod = 55;

// Drops the last character without looking at it, so the text must still carry the underscore that
// put_in_editor and notify append: "Alpha_" gives "Alpha", and "_" gives an empty name.
std::string without_caret(const std::string& text) {
    return text.empty() ? text : text.substr(0, text.size() - 1);
}

}  // namespace

SaveGameDialog::SaveGameDialog(MainWindow& main) : GameDialog(main), main_(main) {}
SaveGameDialog::~SaveGameDialog() = default;

// Made on first use and then kept; child_visible tests the pointer itself, so that asking about
// the box does not create it.
InformationMessageDialog& SaveGameDialog::information_message_dialog() {
    if (!information_message_dialog_) information_message_dialog_ = std::make_unique<InformationMessageDialog>(*this);
    return *information_message_dialog_;
}

QuestionMessageDialog& SaveGameDialog::question_message_dialog() {
    if (!question_message_dialog_) question_message_dialog_ = std::make_unique<QuestionMessageDialog>(*this);
    return *question_message_dialog_;
}

bool SaveGameDialog::child_visible() const {
    return (information_message_dialog_ && information_message_dialog_->exists() &&
            information_message_dialog_->is_visible()) ||
           (question_message_dialog_ && question_message_dialog_->exists() && question_message_dialog_->is_visible());
}

Rect SaveGameDialog::label_rect() const {
    return {x0() + 20, y0() + 48, x0() + skin_width() - 20, y0() + 65};
}

Rect SaveGameDialog::name_rect() const {
    return {x0() + 20, y0() + 72, x0() + skin_width() - 20, y0() + 89};
}

Rect SaveGameDialog::okay_button_rect() const {
    const int32_t bottom = client_height() / 2 + skin_height() / 2;
    // Both buttons are 100 wide and 36 high, 10 to each side of the centre: in a client area 800
    // wide, OK spans 290 to 390 and Cancel 410 to 510.
    return {client_width() / 2 - 110, bottom - 58, client_width() / 2 - 10, bottom - 22};
}

Rect SaveGameDialog::cancel_button_rect() const {
    const int32_t bottom = client_height() / 2 + skin_height() / 2;
    return {client_width() / 2 + 10, bottom - 58, client_width() / 2 + 110, bottom - 22};
}

int SaveGameDialog::activate_dialog(const std::string& offered) {
    offered_name = offered;
    // The same dialog object serves save after save, so a name from an earlier run must not
    // survive into one that is cancelled.
    chosen_name.clear();
    return run();
}

void SaveGameDialog::put_in_editor(const std::string& text) {
    // The text goes in before the limit, so that a longer offered name is kept whole.
    edit->set_text(text);
    edit->limit_text(kNameLimit);
    // Read back from the editor and not taken from the argument, so that the drawn name is what
    // the editor really holds.
    name = edit->get_text() + "_";
    const int end = static_cast<int>(edit->get_text().size());
    // The underscore is drawn behind the last character, so the real caret has to stand there too.
    edit->set_sel(end, end);
    plat::ui::windows().set_focus(edit);
}

void SaveGameDialog::setup_dialog() try {
    execution_path = main_.execution_path();
    Setup setup;
    setup.over_game = true;
    setup.sets_popped_up = true;
    setup.skin = "saved_game_dialog_1.bmp";
    setup_frame(setup);
    // The editor must exist before put_in_editor uses it, and on_timer and notify do nothing
    // useful until this pointer is set.
    edit = &add_hidden_name_editor();
    put_in_editor(offered_name);
    set_timer(kSaveCaretTimer, kSaveCaretPeriod);
}
QZ7_DIALOG_GUARD("setup_dialog")

void SaveGameDialog::draw_name() { draw_edited_name(name, name_rect()); }

void SaveGameDialog::on_paint() try {
    // Nothing while a box is up over this dialog: it paints over this dialog's picture.
    if (child_visible() || !has_skin_resources()) return;
    if (!main_.client_buffer_dc) throw RuntimeFailure("The main window has no back buffer");
    compose_and_show(*main_.client_buffer_dc);
    // The label and the name go on after the picture is composed, or it would cover them.
    DrawingRoutines::draw_outlined_text(*client_dc, client_buffer_dc.get(), " " + main_.localized_text("#SAVE_GAME_NAME="),
                                        label_rect(), TEXT_LEFT, Fonts::arial_14_semibold_font(), white, black, true,
                                        true, false);
    draw_name();
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_paint")

void SaveGameDialog::on_timer(int id) try {
    if (id != kSaveCaretTimer || !edit) return;
    // A negative key state means that the key is down. Left would move the hidden caret into the
    // text while the drawn one stays at the end, so while it is held the caret is put back.
    if (plat::ui::windows().key_state(plat::ui::VK_LEFT) >= 0) return;
    const int end = static_cast<int>(edit->get_text().size());
    if (edit->get_sel().second != end) edit->set_sel(end, end);
}
QZ7_DIALOG_GUARD("on_timer")

void SaveGameDialog::notify(plat::ui::Control& control, int) try {
    // The editor speaks while the dialog is still 1 x 1 (set-up, closing): that is not typing.
    const Rect r = window_rect();
    if (r.width() == 1 || r.height() == 1 || &control != edit) return;
    name = edit->get_text() + "_";
    draw_name();
}
QZ7_DIALOG_GUARD("notify")

void SaveGameDialog::accept_or_refuse() {
    const std::string typed = without_caret(name);
    // Nothing typed (or blanks only) needs a name, not a lesson on file names.
    const bool blank = typed.find_first_not_of(' ') == std::string::npos;
    // The first test that fails picks the sentence, so a name of three blanks is reported as empty
    // and never reaches the file name test.
    const char* refused = blank                              ? "#SAVE_GAME_NAME_EMPTY="
                          : !is_plain_file_name(typed)       ? "#SAVE_GAME_NAME_REFUSED="
                          : main_.is_autosave_name(typed)    ? "#SAVE_GAME_NAME_RESERVED="
                                                             : nullptr;
    if (refused) {
        information_message_dialog().activate_dialog(main_, white, main_.localized_text("#WARNING="), "", "",
                                                      main_.localized_text(refused));
        // The refused text returns to the editor with the focus, so the player can correct it
        // instead of typing it anew.
        put_in_editor(typed);
        return;
    }
    if (main_.save_exists(typed)) {
        QuestionMessageDialog& box = question_message_dialog();
        box.activate_dialog(main_, white, main_.localized_text("#SAVE_GAME_REPLACE="), typed, "",
                            main_.localized_text("#SAVE_GAME_REPLACE_TEXT="));
        // Any answer but Yes keeps the prompt open with the name still in it, and the existing
        // save is not chosen for replacement.
        if (box.result_id() != plat::ui::IDYES) {
            put_in_editor(typed);
            return;
        }
    }
    chosen_name = typed;
    close_dialog(plat::ui::IDOK);
}

void SaveGameDialog::on_menu_command(int id) try {
    if (id == plat::ui::IDOK || id == kFirstButtonCommand)
        accept_or_refuse();
    else if (id == kFirstButtonCommand + 1 || id == plat::ui::IDCANCEL)
        close_dialog(2);
}
QZ7_DIALOG_GUARD("on_menu_command")

void SaveGameDialog::on_destroy() {
    GameDialog::on_destroy();
    // The pointer is cleared with the window, which on_timer relies on when it tests it.
    edit = nullptr;
}

}  // namespace qz7
