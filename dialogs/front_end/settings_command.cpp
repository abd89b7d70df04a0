// The main window's settings dialog and the main screen's settings command.
#include "app/main_window.h"
#include "dialogs/front_end/settings_dialog.h"

namespace qz7 {

SettingsDialog& MainWindow::settings_dialog() {
    if (!settings_dialog_) settings_dialog_ = std::make_unique<SettingsDialog>(*this, *this);
    return *settings_dialog_;
}

void MainWindow::settings_command() {
    change_cursot_to_wait();
    settings_dialog().activate_dialog(*this);
    change_cursor_to_default();
    change_cursot_to_wait();
    change_cooperative_level();
    change_cursor_to_default();
}

}  // namespace qz7
