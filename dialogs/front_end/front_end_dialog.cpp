// The main-screen menu dialogs' common close button and help line.
#include "dialogs/front_end/front_end_dialog.h"

#include "app/main_window.h"

namespace qz7 {

// main_window ends up null when the opener is some other kind of window, so test it before use.
// The folder comes from main_, not from the opener, so it is filled in either way.
void FrontEndDialog::keep_opener(plat::ui::Window& window) {
    main_window = dynamic_cast<MainWindow*>(&window);
    execution_path = main_.execution_path();
}

void FrontEndDialog::draw_help_text(const std::string& key) {
    DrawingRoutines::draw_outlined_text(*client_dc, client_buffer_dc.get(), main_.localized_text(key),
                                        main_.main_menu_help_text_rect(), TEXT_CENTRED, Fonts::courier_new_16_font(),
                                        white, black, true, true, false);
}

void FrontEndDialog::hover_close_button(int x, int y, const std::string& hover_key, const std::string& rest_key) {
    const plat::gfx::Rect close = close_button_rect();
    // -1 means not lit, so drawing happens only on the move that enters or leaves the button.
    if (last_button_highlighted == -1 && mouse_on_rect(close, x, y)) {
        draw_button_to_screen(0, 2);
        last_button_highlighted = 0;
        if (main_.show_main_screen) draw_help_text(hover_key);
    }
    if (last_button_highlighted != -1 && !mouse_on_rect(close, x, y)) {
        draw_button_to_screen(0, 1);
        // Leaving also forgets a press that began on the button.
        last_button_down = -1;
        last_button_highlighted = -1;
        if (main_.show_main_screen) draw_help_text(rest_key);
    }
}

}  // namespace qz7
