// Saving and loading a game against the computer.
#include "app/main_window.h"
#include "engine/core/failure.h"
#include "engine/game.h"

namespace qz7 {

namespace {
[[noreturn]] void not_ready(const char* what) { throw RuntimeFailure(std::string(what) + ": not available yet"); }
}  // namespace

std::string MainWindow::save_folder() { not_ready("save_folder"); }
std::string MainWindow::autosave_path() { not_ready("autosave_path"); }
std::string MainWindow::save_path(const std::string&) { not_ready("save_path"); }
std::string MainWindow::default_save_name() { not_ready("default_save_name"); }
bool MainWindow::save_exists(const std::string&) { not_ready("save_exists"); }
Ref<SavedGame> MainWindow::make_saved_game() { not_ready("make_saved_game"); }
std::string MainWindow::save_game_as(const std::string&) { not_ready("save_game_as"); }
void MainWindow::autosave_game() { not_ready("autosave_game"); }
std::vector<SavedGameListing> MainWindow::saved_game_listings() { not_ready("saved_game_listings"); }
SavedGameRead MainWindow::read_saved_game_for_loading(const std::string&) { not_ready("read_saved_game_for_loading"); }
void MainWindow::start_game_from_saved_state(const Ref<SavedGame>&, const GameStartSettings&) {
    not_ready("start_game_from_saved_state");
}
void MainWindow::start_game_from_saved(const Ref<SavedGame>&) { not_ready("start_game_from_saved"); }

}  // namespace qz7
