#pragma once
// The settings: four switches (sound effects, music, tool tips, quick animation of multiplayer games)
// written to "qz7.ini" and applied the moment they are clicked, and the list of window sizes, six
// rows with two arrows, whose choice is written at once and applied by the opener after the dialog.
// Two of these exist: the main window's, over the main screen, and the options dialog's.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/front_end/front_end_dialog.h"
#include "dialogs/kit/switches.h"
#include "engine/core/list.h"

namespace qz7 {

class SettingsDialog : public FrontEndDialog {
  public:
    static constexpr int32_t kRows = 6;
    static constexpr int32_t kRowHeight = 17;
    enum Switch : int32_t { sound_effects = 0, music, tool_tips, quick_animation };

    SettingsDialog(MainWindow& main, plat::ui::Window& parent) : FrontEndDialog(main, parent) {}
    std::string class_name() const override { return "settings_dialog"; }

    // Runs the dialog; `window` is kept as main_window when it is the main window.
    void activate_dialog(plat::ui::Window& window);

    void setup_dialog() override;
    void on_paint() override;
    void on_mouse_move(int keys, int x, int y) override;
    void on_left_button_down(int keys, int x, int y) override;
    void on_left_button_up(int keys, int x, int y) override;
    void on_menu_command(int id) override;
    void on_destroy() override;

    void draw_switches_to_buffer();
    void draw_switches_to_screen();
    void draw_text_to_screen();
    void set_sound_mode();
    void set_music_mode();
    void set_tool_tips_mode();
    void set_quick_animation();

    // The window size list.
    void draw_video_mode_text_to_buffer();
    void draw_video_mode_text_to_screen();
    void draw_highlight_box_to_buffer(int32_t row);
    void erase_highlight_box_on_buffer(int32_t row);

    plat::gfx::Rect close_button_rect() const override;
    plat::gfx::Rect switch_rect(int32_t n) const;
    plat::gfx::Rect text_rect(int32_t n) const;
    plat::gfx::Rect video_mode_anchor_rect() const;
    plat::gfx::Rect video_mode_item_rect(int32_t row) const;
    plat::gfx::Rect video_mode_box_rect() const;
    plat::gfx::Rect highlight_box_rect() const;
    plat::gfx::Rect up_arrow_rect() const;
    plat::gfx::Rect down_arrow_rect() const;

    SwitchPictures switches;
    GameDialog* parent_window = nullptr;
    List<std::string> video_mode_list;
    plat::gfx::BitmapRef down_arrowa_bitmap, down_arrowb_bitmap;
    plat::gfx::DcRef video_mode_box_buffer_dc;
    plat::gfx::BitmapRef video_mode_box_buffer_bitmap;
    bool enabled[4] = {false, false, false, false};
    bool checked[4] = {false, false, false, false};
    // An arrow pressed and not yet released over it; kept from one opening to the next.
    bool up_arrow_down = false, down_arrow_down = false;
    bool run_once = false;
    int32_t video_mode_offset = 0, last_item_selected = 1, max_items_listable = kRows;

  private:
    std::string settings_path() const { return execution_path + "qz7.ini"; }
    void build_video_mode_list();
    void write_video_mode();
    // The entry shown in `row`, none when that position holds no entry.
    bool row_has_entry(int32_t row) const;
    void draw_rows_to_buffer();
    void draw_label(int32_t n);
    // Writes the switch's new state when its line stands in the file in the plain form.
    void write_switch(int32_t n);
    void press_list(int x, int y);
    void press_switch(int x, int y);
    void release_arrows(int x, int y);
    void step_selection(int32_t by);
};

}  // namespace qz7
