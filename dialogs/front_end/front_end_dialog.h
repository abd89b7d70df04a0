#pragma once
// A menu dialog of the main screen that the game's options open as well (the settings, the event
// scripts): one close button, and on the main screen the help line under the menu, which names the
// close button while the pointer is on it.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/frame/game_dialog.h"

namespace qz7 {

class FrontEndDialog : public GameDialog {
  public:
    FrontEndDialog(MainWindow& main, plat::ui::Window& parent) : GameDialog(parent), main_(main) {}
    MainWindow& guard_window() override { return main_; }

    std::vector<plat::gfx::Rect> button_rect_array() override { return {close_button_rect()}; }
    const char* button_caption_key(int32_t n) const override { return nth_key({"#BUTTON_CLOSE="}, n); }
    virtual plat::gfx::Rect close_button_rect() const = 0;

    // The opener, when it is the main window.
    MainWindow* main_window = nullptr;

  protected:
    // Keeps the opener and the program folder before the dialog runs.
    void keep_opener(plat::ui::Window& window);
    // `key`'s text on the help line, over the back buffer's picture.
    void draw_help_text(const std::string& key);
    // The close button's hover: lit with `hover_key` on the help line while the pointer is on it,
    // back at rest with `rest_key` once it leaves. The help line shows on the main screen only.
    void hover_close_button(int x, int y, const std::string& hover_key, const std::string& rest_key);

    MainWindow& main_;
};

}  // namespace qz7
