// The map composed at full size into map_surface, layer by layer, and the chat lines over it.
#include "app/failure_handling.h"
#include "window/map_layer.h"

namespace qz7 {

void MainWindow::draw_map_layers_on_background() try {
}
QZ7_WINDOW_GUARD("draw_map_layers_on_background")

bool MainWindow::chat_lines_shown() const { return false; }

void MainWindow::draw_chat_text_to_screen(const std::string& text, plat::gfx::ColorRef color) try {
    (void)text, (void)color;
}
QZ7_WINDOW_GUARD("draw_chat_text_to_screen")

}  // namespace qz7
