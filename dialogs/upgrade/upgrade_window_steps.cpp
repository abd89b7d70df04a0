// The main window's upgrade dialog and in-game production queue, made on first use and kept.
#include "app/main_window.h"
#include "dialogs/production/production_dialog.h"
#include "dialogs/upgrade/upgrade_dialog.h"

namespace qz7 {

UpgradeDialog& MainWindow::upgrade_dialog() {
    if (!upgrade_dialog_) upgrade_dialog_ = std::make_shared<UpgradeDialog>(*this);
    return *upgrade_dialog_;
}

GameProductionDialog& MainWindow::game_production_dialog() {
    if (!game_production_dialog_) game_production_dialog_ = std::make_shared<GameProductionDialog>(*this);
    return *game_production_dialog_;
}

}  // namespace qz7
