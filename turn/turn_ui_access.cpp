// The turn seam of the main window and the guard of the turn's window routines.
#include "app/failure_handling.h"
#include "app/main_window.h"
#include "engine/core/failure.h"
#include "turn/turn_guard.h"
#include "window/screens/window_turn_ui.h"

namespace qz7 {

void turn_routine_failure(MainWindow& window, std::string_view routine) {
    const std::exception_ptr failure = std::current_exception();
    try {
        append_window_log_line(window, "FAILED(" + std::string(routine) + "):  " + failure_message(failure));
    } catch (...) {
        // The failure in flight matters more than its log line.
    }
    std::rethrow_exception(failure);
}

TurnUi& MainWindow::turn_ui() {
    if (!installed_turn_ui) installed_turn_ui = make_window_turn_ui(*this);
    return *installed_turn_ui;
}

void MainWindow::set_turn_ui(std::unique_ptr<TurnUi> ui) {
    installed_turn_ui = std::move(ui);
}

}  // namespace qz7
