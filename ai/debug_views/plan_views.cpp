// The developer's views of the computer's plans: the text goes to the AI information box, and a line
// picked there is clicked on the map through the window's own mouse handlers, as the player would.
#include <optional>

#include "ai/debug_views/plan_texts.h"
#include "app/failure_handling.h"
#include "app/main_window.h"
#include "dialogs/ai/ai_dialog.h"
#include "engine/game.h"

namespace qz7 {

namespace {

// The box is up while it runs, so the window's other handlers know; gives the picked position.
std::optional<MapPosition> pick_from_ai_dialog(MainWindow& window, const std::string& text) {
    struct PoppedUp {
        MainWindow& w;
        explicit PoppedUp(MainWindow& window) : w(window) { w.dialog_popped_up = true; }
        ~PoppedUp() { w.dialog_popped_up = false; }
    } popped_up(window);
    AiDialog& dialog = window.ai_dialog();
    dialog.activate_dialog(text);
    return dialog.map_position;
}

// The picked tile comes to the middle of the view; its centre is where the clicks land. A position
// off the map has no point to click.
std::optional<plat::gfx::Point> centre_on_pick(MainWindow& window, const MapPosition& picked) {
    window.center_map_on_map_position(picked, true);
    return window.mouse_map_position(picked);
}

}  // namespace

void MainWindow::display_unit_plan_info() try {
    change_cursot_to_wait();
    if (game->options->ai) {
        if (const std::optional<MapPosition> picked =
                pick_from_ai_dialog(*this, unit_plan_info_text(*this))) {
            if (const std::optional<plat::gfx::Point> at = centre_on_pick(*this, *picked)) {
                on_left_button_down(0, at->x, at->y);
                on_left_button_up(0, at->x, at->y);
            }
        }
    }
    change_cursor_to_default();
}
QZ7_WINDOW_GUARD("display_unit_plan_info")

void MainWindow::display_position_plan_info() try {
    change_cursot_to_wait();
    const MapPosition selected = last_unit_position_selected;
    if (game->options->ai && game->has_unit(selected)) {
        const std::string text = position_plan_info_text(*this, selected);
        if (const std::optional<MapPosition> picked = pick_from_ai_dialog(*this, text)) {
            // The right click drops the selection (or opens a headquarters' menu, which the left click
            // then only closes), so the left click never moves or attacks with the selected unit.
            if (const std::optional<plat::gfx::Point> at = centre_on_pick(*this, *picked)) {
                on_right_button_down(0, at->x, at->y);
                on_left_button_down(0, at->x, at->y);
                on_left_button_up(0, at->x, at->y);
            }
        }
    }
    change_cursor_to_default();
}
QZ7_WINDOW_GUARD("display_position_plan_info")

}  // namespace qz7
