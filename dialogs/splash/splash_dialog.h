#pragma once
// The pop-up panels through which the turn, the event scripts and the computer report to the player.
// A splash covers the main window, draws itself through a back buffer over the main window's picture,
// has no buttons and closes itself after its delay, or at once on a click, a double click or a key.
#include <cstdint>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "dialogs/frame/game_dialog.h"

namespace qz7 {

class SplashDialog : public GameDialog {
  public:
    static constexpr int kDelayTimer = 1;
    static constexpr int32_t kTick = 55;

    // make: the dialog for template 104 over the main window.
    explicit SplashDialog(MainWindow& main) : GameDialog(main), main_(main) {}

    MainWindow& guard_window() override { return main_; }
    std::vector<plat::gfx::Rect> button_rect_array() override { return {}; }

    void on_left_button_down(int keys, int x, int y) override;
    void on_left_button_double_click(int keys, int x, int y) override;
    void on_left_button_up(int, int, int) override {}
    void on_mouse_move(int, int, int) override {}
    void on_key_down(int vk, int data) override;
    void on_timer(int id) override;
    void on_menu_command(int id) override;
    void on_set_focus() override {}

    MainWindow* parent_window = nullptr;
    int32_t delay = 0;
    int32_t delay_ticks = 0;

  protected:
    // The first steps of every splash's set-up: the window shrunk over the main window, its screen
    // and a back buffer of the main window's client size.
    void setup_splash_buffers();
    // The common end of every set-up: the main window's buffer refreshed from its screen, the
    // popped-up mark, the focus and the delay count.
    void setup_splash();
    // Every opening: the main window, the program folder and the delay, then the modal run.
    void open(int32_t a_delay);
    // The start of every paint: the window made as large as the main window's client area and the
    // main window's buffer copied into the splash's own.
    void cover_main_window();
    // The splash's buffer to its screen in one copy.
    void show_buffer();
    // True when the count has passed the delay and the splash may close.
    virtual bool may_close_after_delay() { return true; }
    // The main window's client size.
    int32_t main_width() const;
    int32_t main_height() const;
    // Copies a whole bitmap, opaque, to (x, y) of the target.
    void draw_bitmap(plat::gfx::Dc& target, const plat::gfx::BitmapRef& bitmap, int32_t x, int32_t y);
    // The flag of country `id` with its top-left corner at (x, y), opaque; nothing without the sheet.
    void draw_flag(plat::gfx::Dc& target, int32_t id, int32_t x, int32_t y);

  private:
    MainWindow& main_;
};

// A comma-separated list of media file names: the whole text and every name trimmed of white space,
// an empty text giving no names; empty names between commas are kept.
std::vector<std::string> split_media_names(std::string_view text);
// True when every name is the full name of an entry of the folder that ends in one of the extensions,
// both compared exactly; false when the folder is unknown or missing.
bool media_folder_has_all(const std::optional<std::string>& folder, const std::vector<std::string>& names,
                          const std::vector<std::string>& extensions);

// A long message cut into lines: at the first "%N" of each 95-character window (the line ends two
// characters before the "%", so the character just before the mark is not shown), else at the
// window's last blank, else after 95 characters; the last window is taken whole. A line that ended at
// a mark is `marked`. With `keep_last_character` false a single character left at the end is not a
// line, as the victory splash draws it.
struct MessageLine {
    std::string text;
    bool marked = false;
    friend bool operator==(const MessageLine&, const MessageLine&) = default;
};
std::vector<MessageLine> break_message_lines(const std::string& message, bool keep_last_character);

}  // namespace qz7
