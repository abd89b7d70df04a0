/*
 * Tells each kind of box where its main window and its background come from, preferring the
 * pointer kept at activation or set-up.
 */
#include "dialogs/messages/message_boxes.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "engine/core/failure.h"

namespace qz7 {

MainMessageDialog::MainMessageDialog(MainWindow& main) : MessageDialog(main) {}

MainWindow& MainMessageDialog::guard_window() {
    if (parent_window) return *parent_window;
    return static_cast<MainWindow&>(make_parent());
}

plat::gfx::Dc& MainMessageDialog::background_dc() {
    MainWindow& main = guard_window();
    if (!main.client_buffer_dc) throw RuntimeFailure("The main window has no back buffer");
    return *main.client_buffer_dc;
}

// Until a main window has been kept, the dialog that made the box is asked for its own.
MainWindow& OwnedMessageDialog::guard_window() {
    if (main_window) return *main_window;
    return static_cast<GameDialog&>(make_parent()).guard_window();
}

plat::gfx::Dc& OwnedMessageDialog::background_dc() {
    if (!parent_window || !parent_window->client_buffer_dc)
        throw RuntimeFailure("The box has no owning dialog with a back buffer");
    return *parent_window->client_buffer_dc;
}

void OwnedMessageDialog::setup_dialog() try {
    // The cast gives null for an owner that is no GameDialog, and background_dc then throws.
    parent_window = dynamic_cast<GameDialog*>(owner());
    MessageDialog::setup_dialog();
}
QZ7_DIALOG_GUARD("setup_dialog")

}  // namespace qz7
