// The main window's research dialog, made once, and its command.
#include "app/failure_handling.h"
#include "app/main_window.h"
#include "dialogs/research/research_dialog.h"
#include "engine/game.h"

namespace qz7 {

ResearchDialog& MainWindow::research_dialog() {
    if (!research_dialog_) research_dialog_ = std::make_shared<ResearchDialog>(*this);
    return *research_dialog_;
}

void MainWindow::research_command() try {
    run_game_menu_dialog(research_dialog());
}
QZ7_WINDOW_GUARD("research_command")

}  // namespace qz7
