// The one way a message leaves for the other player of a network game; a message that cannot be
// written ends the game for the main screen with the reason.
#include "app/main_window.h"
#include "dialogs/messages/message_boxes.h"
#include "engine/core/failure.h"

namespace qz7 {

void MainWindow::send_network_message(const std::string& message, plat::gfx::ColorRef colour, bool echo) {
    std::string reason;
    try {
        if (!connection) throw RuntimeFailure("There is no connection to the other player");
        connection->write(message);
        if (echo) draw_chat_text_to_screen(message, colour);
        return;
    } catch (...) {
        reason = failure_message(std::current_exception());
    }
    if (exists()) {
        change_cursot_to_wait();
        if (client_dc && client_buffer_dc) {
            const plat::gfx::Rect c = client_rect();
            plat::gfx::bit_blt(*client_dc, 0, 0, c.width(), c.height(), client_buffer_dc.get(), 0, 0,
                               plat::gfx::SRCCOPY);
            backing_changed();
        }
        information_message_main_dialog().activate_dialog(*this, white, localized_text("#NETWORK_ERROR_4="), "", "",
                                                          reason);
        change_cursor_to_default();
    }
    on_menu_command(31);
}

}  // namespace qz7
