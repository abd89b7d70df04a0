#pragma once
// The main window's side of the turn sequence's seam: what a turn asks of the window, done on the
// window itself.
#include <memory>

#include "turn/turn_ui.h"

namespace qz7 {

class MainWindow;

std::unique_ptr<TurnUi> make_window_turn_ui(MainWindow& window);

}  // namespace qz7
