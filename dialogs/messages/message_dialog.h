#pragma once
// The skinned message boxes: a title, up to three centred lines and one (OK) or two (yes, no)
// buttons. A box is two-line when message_1 and message_2 are both set; the skin's size follows
// those two lines only. The "main" boxes open over the main window, their twins over another dialog.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/frame/game_dialog.h"
#include "platform/gfx/color.h"

namespace qz7 {

class MessageDialog : public GameDialog {
  public:
    using GameDialog::GameDialog;

    // Stores the texts and runs the box; returns when it is closed (result_id holds the answer).
    void activate_dialog(plat::ui::Window& main_window, plat::gfx::ColorRef text_color, const std::string& title,
                         const std::string& message_1, const std::string& message_2,
                         const std::string& message_3);

    // 1, 2 or 3: the size of the skin for these lines.
    static int32_t skin_size(const std::string& message_1, const std::string& message_2);

    plat::gfx::Rect title_rect() const { return band(20, 40); }
    plat::gfx::Rect message_1_rect() const { return band(55, 75); }
    plat::gfx::Rect message_2_rect() const { return band(81, 101); }
    plat::gfx::Rect message_3_rect() const { return band(70, 90); }

    KeyCommands key_commands() const override { return KeyCommands::enter_and_escape; }
    void setup_dialog() override;
    void on_paint() override;
    void on_menu_command(int id) override;

    std::string title, message_1, message_2, message_3;
    plat::gfx::ColorRef text_color = 0;

  protected:
    // "okay_message_dialog_" or "yes_no_message_dialog_".
    virtual std::string skin_prefix() const = 0;
    // The result of button n.
    virtual int button_result(int32_t button) const = 0;
    // Main boxes refresh the main window's buffer over a game and set its dialog_popped_up; twins
    // take their owner from the window's parent.
    virtual bool is_main_box() const = 0;
    // The back buffer the box copies as its background.
    virtual plat::gfx::Dc& background_dc() = 0;
    // activate_dialog's first argument, the main window or none.
    virtual void keep_main_window(MainWindow* window) = 0;
    std::string skin_name() const;

  private:
    plat::gfx::Rect band(int32_t top, int32_t bottom) const {
        return {x0(), y0() + top, client_width() / 2 + skin_width() / 2, y0() + bottom};
    }
};

// Button rectangles: one OK button centred on the client area, or yes and no 20 pixels apart.
std::vector<plat::gfx::Rect> okay_button_rects(int32_t w, int32_t y0);
std::vector<plat::gfx::Rect> yes_no_button_rects(int32_t w, int32_t y0);

}  // namespace qz7
