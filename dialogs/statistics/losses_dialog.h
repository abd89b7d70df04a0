#pragma once
// The losses dialog: the units every listed major has lost, as three groups of bars (land, air,
// naval) on a fixed scale of 150 and a pie of their shares with a legend. The pointer over a bar or
// a slice shows the figure behind it, found by the colour under the pointer. Opened from the reports
// dialog, over which it lies; its buttons close it or open the units losses and the production
// statistics over it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/frame/game_dialog.h"
#include "dialogs/statistics/flag_bar.h"
#include "engine/core/array.h"
#include "engine/core/list.h"

namespace qz7 {

class LossesStruct;
class MppsDialog;
class ReportsDialog;
class UnitsDialog;

class LossesDialog final : public GameDialog {
  public:
    static constexpr int32_t kLegendRows = 8;
    // One unit lost is 3 pixels; a bar tops out at 150.
    static constexpr int32_t kScale = 150;

    explicit LossesDialog(plat::ui::Window& owner);
    ~LossesDialog() override;

    std::string class_name() const override { return "losses_dialog"; }
    MainWindow& guard_window() override;

    // Keeps the main window and the program folder, then runs the dialog; returns when it has closed.
    void activate_dialog(plat::ui::Window& a_main_window);

    void setup_dialog() override;
    void on_paint() override;
    void on_menu_command(int id) override;
    void on_mouse_move(int keys, int x, int y) override;
    void on_destroy() override;
    int32_t return_button_menu_constant(int32_t button) override;

    void initialize_major_country_list();
    void draw_losses_graphs_to_buffer();
    void copy_losses_graphs_to_buffer();
    void draw_losses_graphs_to_screen();

    UnitsDialog& units_dialog();
    MppsDialog& mpps_dialog();
    Array<std::string> country_names();
    static constexpr int32_t graph_height() { return 3 * kScale; }
    // The colour of major `id` on the counter sheet: its bars, slice and legend box.
    plat::gfx::ColorRef country_color(int32_t id) const;

    // ---- Layout, made anew from the current sizes at every call.
    int32_t graph_origin_x() const { return x0() + 65; }
    int32_t graph_origin_y() const { return y0() + 557; }
    int32_t land_bars_x() const { return x0() + 75; }
    int32_t air_bars_x() const { return x0() + 235; }
    int32_t naval_bars_x() const { return x0() + 395; }
    int32_t bar_labels_y() const { return y0() + 77; }
    plat::gfx::Rect graph_rect() const;
    plat::gfx::Rect pie_rect() const;
    plat::gfx::Rect legend_rect(int32_t k) const;
    std::vector<plat::gfx::Rect> legend_rect_array() const;
    plat::gfx::Rect return_button_rect() const;
    plat::gfx::Rect units_button_rect() const;
    plat::gfx::Rect mpps_button_rect() const;
    std::vector<plat::gfx::Rect> button_rect_array() override {
        return {return_button_rect(), units_button_rect(), mpps_button_rect()};
    }
    const char* button_caption_key(int32_t n) const override {
        return nth_key({"#BUTTON_CLOSE=", "#BUTTON_UNITS_LOST=", "#BUTTON_PRODUCTION="}, n);
    }

    FlagBar flag_bar{FlagBar::Use::losses};
    plat::gfx::DcRef losses_buffer_dc;
    plat::gfx::DcRef losses_pie_buffer_dc;
    // The counter sheet, from which the country colours are read.
    plat::gfx::DcRef dc;
    plat::gfx::BitmapRef losses_buffer_bitmap;
    plat::gfx::BitmapRef losses_pie_buffer_bitmap;
    plat::gfx::BitmapRef bitmap;
    MainWindow* main_window = nullptr;
    ReportsDialog* parent_window = nullptr;

    List<int32_t>& major_country_list() { return flag_bar.major_country_list; }

  protected:
    void draw_buffered_contents() override;

  private:
    LossesStruct& losses_of(int32_t id);
    std::vector<plat::gfx::ColorRef> country_colors();
    bool child_showing() const;
    // The child over this dialog's current picture.
    void open_child(GameDialog& child);
    void release_resources();
    std::unique_ptr<UnitsDialog> units_dialog_;
    std::unique_ptr<MppsDialog> mpps_dialog_;
};

}  // namespace qz7
