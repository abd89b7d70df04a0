#pragma once
// The units losses: for every major of the flag bar, its losses of each unit type, one column per
// major under its flag and a totals row. The two transport types are shown nowhere. Opened from the
// losses dialog, over which it lies; its one button goes back.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/frame/game_dialog.h"
#include "dialogs/statistics/flag_bar.h"
#include "engine/core/array.h"

namespace qz7 {

class LossesDialog;

class UnitsDialog final : public GameDialog {
  public:
    // Types 0 to 21 have a row; 22 and 23 (the transports) none.
    static constexpr int32_t kShownTypes = 22;
    static constexpr int32_t kColumns = 8;

    explicit UnitsDialog(plat::ui::Window& owner);

    std::string class_name() const override { return "units_dialog"; }
    MainWindow& guard_window() override;

    // Keeps the main window and the program folder, then runs the dialog; returns when it has closed.
    void activate_dialog(plat::ui::Window& a_main_window);

    void setup_dialog() override;
    void on_paint() override;
    void on_menu_command(int id) override;
    int32_t return_button_menu_constant(int32_t button) override;

    void initialize_major_country_list();
    void draw_flags_to_buffer();
    void draw_losses_to_buffer();
    Array<std::string> unit_type_names();

    // ---- Layout, made anew from the current sizes at every call.
    int32_t table_left() const { return x0() + 50; }
    int32_t columns_left() const { return x0() + 231; }
    int32_t table_top() const { return y0() + 87; }
    int32_t rows_top() const { return y0() + 115; }
    plat::gfx::Rect flag_rect(int32_t k) const;
    std::vector<plat::gfx::Rect> flag_rect_array() const;
    // Row i (0 to 22, 22 the totals) of the labels and of column j (1 to 8).
    plat::gfx::Rect label_rect(int32_t i) const;
    plat::gfx::Rect cell_rect(int32_t i, int32_t j) const;
    plat::gfx::Rect return_button_rect() const;
    std::vector<plat::gfx::Rect> button_rect_array() override { return {return_button_rect()}; }
    const char* button_caption_key(int32_t n) const override { return nth_key({"#BUTTON_BACK="}, n); }

    FlagBar flag_bar{FlagBar::Use::units_losses};
    MainWindow* main_window = nullptr;
    LossesDialog* parent_window = nullptr;

    List<int32_t>& major_country_list() { return flag_bar.major_country_list; }

  protected:
    void draw_buffered_contents() override;
};

}  // namespace qz7
