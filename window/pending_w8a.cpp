// PENDING-W8A: removed when the zoomed composition is merged.
#include "app/main_window.h"
namespace qz7 {
void MainWindow::draw_national_morale_to_buffer() {}
void MainWindow::draw_activation_sprites_to_buffer(bool) {}
}  // namespace qz7
